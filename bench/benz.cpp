// The Benz board's costs: the hover test over the eight masks for one mouse move, the handling of
// a room state and of a play reply (delegate alone, and with the board's reaction), and one frame
// of the board during a car run (one car move, the lamps fading, the frame animation), without
// and with drawing in the software renderer, beside the same frame's list drawn with bare SDL
// calls.
#include "BenchDecode.h"
#include "BenchScenes.h"
#include "support/BareDrawList.h"

#include "Benz/BenzDelegate.h"
#include "Benz/BenzGameLayer.h"
#include "Benz/UI/BenzNodes.h"
#include "2d/Scene.h"
#include "2d/Sprite.h"
#include "base/ccLog.h"
#include "common/CocosNet/CCMessage.h"
#include "platform/HeadlessHarness.h"

#include <benchmark/benchmark.h>

#include <memory>

using namespace cocos2d;
using namespace Benz;

namespace {

// Serves two kinds of benchmark. With `board` left null the room state and play result are
// ignored, so only the delegate's own work is measured; with it set, both are passed on to the
// board from the delegate's data.
class QuietScene : public IBenzSceneCallback {
public:
    BenzGameLayer* board = nullptr;
    BenzDelegate* delegate = nullptr;
    void onLogin() override {}
    void onRoomState() override
    {
        if (!board)
            return;
        BenzData& data = delegate->getData();
        for (int chip = 0; chip < kChips; ++chip)
            board->setChipValue(chip, data.getChipValue(chip));
        board->setChipsEnabled(true);
        board->setRoomInfo(data.getRoomName(), data.getServiceRate(), data.getTotalLimit(), data.getAreaLimit());
        board->setHistoryCount(data.getHistoryCount());
        board->unlockBets();
    }
    void onPlayResult() override
    {
        if (board)
            board->startRun(delegate->getData().getResult());
    }
    void showWarning(const std::string&) override {}
    void showWarningAndExit(const std::string&) override {}
    void onPlayRefused() override {}
};

using benchscenes::receive;

const char* kRoomState = "5@t&r&0&0&10,50,100,500,1000,5000&2000&1000&20&3";
const char* kPlayReply = "10@1&5&80&-80&4920";

// The scene's `board` and `delegate` both stay null here; onRoomState returns before it would use
// the delegate.
void receiveAlone(benchmark::State& state, const char* text)
{
    QuietScene scene;
    BenzDelegate delegate(&scene);
    benchscenes::receiveAgain(state, delegate, text);
}
void roomState(benchmark::State& state) { receiveAlone(state, kRoomState); }
void playReply(benchmark::State& state) { receiveAlone(state, kPlayReply); }
BENCHMARK(roomState);
BENCHMARK(playReply);

// A running board with its delegate, ready for play replies once constructed. `scene` is declared
// first so that it is destroyed last, after the delegate that was given its address.
struct Board {
    explicit Board(bool draw)
    {
        setLogFile("/dev/null");
        HeadlessHarness::Options options;
        options.draw = draw;
        harness = std::make_unique<HeadlessHarness>(options);
        benchscenes::useResources();
        delegate = std::make_unique<BenzDelegate>(&scene);
        Scene* s = Scene::create();
        board = BenzGameLayer::create(nullptr, delegate.get());
        s->addChild(board);
        harness->runScene(s);
        harness->step();
        // Both pointers must be set before the room state is received: with a null board
        // onRoomState would return early and leave the chips and limits unset.
        scene.board = board;
        scene.delegate = delegate.get();
        receive(*delegate, kRoomState);
    }
    QuietScene scene;
    std::unique_ptr<HeadlessHarness> harness;
    std::unique_ptr<BenzDelegate> delegate;
    BenzGameLayer* board = nullptr;
};

void hoverOverMasks(benchmark::State& state)
{
    Board b(false);
    b.harness->tap(b.board->getChips().box(0)->convertToWorldSpaceAR(Vec2::ZERO)); // a chip is chosen
    Vec2 over = b.board->mask(6)->convertToWorldSpaceAR(Vec2::ZERO);
    int i = 0;
    for (auto _ : state) {
        // Odd counts hover at the centre of mask 6, even ones at a fixed point, so each iteration
        // moves the pointer instead of repeating the last position.
        b.board->hoverAt(++i % 2 ? over : Vec2(600, 600));
    }
}
BENCHMARK(hoverOverMasks);

// receive parses the text on every call, so this figure includes the parsing, while roomState
// parses once before its loop.
void roomStateOnBoard(benchmark::State& state)
{
    Board b(false);
    for (auto _ : state)
        receive(*b.delegate, kRoomState);
}
void playReplyOnBoard(benchmark::State& state)
{
    Board b(false);
    for (auto _ : state) {
        receive(*b.delegate, kPlayReply);
        // Each reply starts a run, so the car is stopped and the round reset outside the timing;
        // the next iteration then starts from a reset board too.
        state.PauseTiming();
        b.board->getCar()->stopAllActions();
        b.board->resetRound();
        state.ResumeTiming();
    }
}
BENCHMARK(roomStateOnBoard)->Unit(benchmark::kMicrosecond);
BENCHMARK(playReplyOnBoard)->Unit(benchmark::kMicrosecond);

// The argument turns drawing off (0) or on (1); the rest of the frame's work is the same in both.
void runFrame(benchmark::State& state)
{
    Board b(state.range(0) != 0);
    receive(*b.delegate, kPlayReply);
    b.harness->advance(1.5f); // into the fast middle of the run
    for (auto _ : state) {
        // When the run has ended, a new one is started and advanced 1.5 s with the clock stopped,
        // so the timed steps measure a moving car and not an idle board.
        if (!b.board->isCarRunning()) {
            state.PauseTiming();
            b.board->resetRound();
            receive(*b.delegate, kPlayReply);
            b.harness->advance(1.5f);
            state.ResumeTiming();
        }
        b.harness->step();
    }
}
BENCHMARK(runFrame)->Arg(0)->Arg(1)->ArgName("draw")->Unit(benchmark::kMicrosecond);

// Starts from the same 1.5 s point as runFrame so that the two figures can be compared. The board
// is made with drawing on because the harness's renderer is handed to the helper.
void runFrameBare(benchmark::State& state)
{
    Board b(true);
    receive(*b.delegate, kPlayReply);
    b.harness->advance(1.5f);
    benchbare::bareFrames(state, b.harness->renderer(), b.harness->runningScene(), false);
}
BENCHMARK(runFrameBare)->Unit(benchmark::kMicrosecond);

// Same preparation as runFrameBare, but the scene goes to stillFrames. No new run is started from
// here, unlike in runFrame.
void runFrameStill(benchmark::State& state)
{
    Board b(true);
    receive(*b.delegate, kPlayReply);
    b.harness->advance(1.5f);
    benchbare::stillFrames(state, b.harness->renderer(), b.harness->runningScene());
}
BENCHMARK(runFrameStill)->Unit(benchmark::kMicrosecond);

} // namespace
