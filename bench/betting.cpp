// The betting games' per-message work: a snapshot parsed by the delegate, and the road map
// rebuilt from a full history, which every snapshot and every round result does.
#include "BJL/BJLGameDelegate.h"
#include "BJL/BJLRoadMapGrid.h"
#include "base/ccLog.h"
#include "common/CocosNet/CCMessage.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

// Repeats a fixed cycle of eight two-character codes, so the text is the same in every run and
// twice as long as the entry count: 60 entries give 120 characters, seven full cycles and then e0,
// a1, e2, i3.
std::string history(int entries)
{
    const char* codes[] = {"e0", "a1", "e2", "i3", "b0", "f0", "e0", "a0"};
    std::string text;
    for (int i = 0; i < entries; ++i)
        text += codes[i % 8];
    return text;
}

void RoadMapRebuild(benchmark::State& state)
{
    std::string text = history(static_cast<int>(state.range(0)));
    // One grid serves all iterations, so from the second on, setHistory works on a grid that
    // already holds the previous history.
    BJLRoadMapGrid grid;
    for (auto _ : state) {
        grid.setHistory(text);
        benchmark::DoNotOptimize(grid.statistics());
    }
}
BENCHMARK(RoadMapRebuild)->Arg(60)->Arg(400);

void SnapshotParse(benchmark::State& state)
{
    cocos2d::setLogHook([](const std::string&) {});
    std::string text = "5@0&20&9&7731&room#0#0#0#0#0#0#10,50,100,500,1000,5000#1000000#100000#100000#0#3000#3000&"
                       "-9#1000000#0#0&1,2,3,4,5,6,7&0,0,0,0,0,0,0&" +
                       std::string(120, '5') + "&" + history(60) +
                       "&1,2,3,4,5,6,7&1,2,3,4,5,6;1,2,3,4,5,6;1,2,3,4,5,6;1,2,3,4,5,6;1,2,3,4,5,6;1,2,3,4,5,6;1,2,3,4,5,6&"
                       "1,17,5;34,13;100;0;-100;0;4900;0";
    cocos2d::CCMessage message;
    // Parsed once before the loop: splitting the text is not part of the measured time.
    message.parse(text.c_str(), '@', '&');
    for (auto _ : state) {
        // A new delegate for each iteration keeps one snapshot's state from reaching the next;
        // making and destroying it is timed too.
        BJLGameDelegate delegate(nullptr);
        delegate.onMessageReceived(&message);
        benchmark::DoNotOptimize(delegate.getRoomInfo().getHistoryCapacity());
    }
    cocos2d::setLogHook(nullptr);
}
BENCHMARK(SnapshotParse);

} // namespace
