// Cost of the public widgets' per-use work: wrapping an announcement (one measurement per byte
// once a line reaches 40 bytes) and building a warning box from its layout.
#include "2d/Scene.h"
#include "common/PublicUI/UIGonggao.h"
#include "common/PublicUI/UIWarning.h"
#include "platform/FileUtils.h"
#include "platform/HeadlessHarness.h"

#include "BenchScenes.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

using namespace cocos2d;

namespace {

// Each sentence is 15 three-byte UTF-8 characters, 45 bytes, with no line break between repeats,
// so 10 sentences make 450 bytes; a count of zero gives an empty string.
std::string announcement(int sentences)
{
    std::string s;
    for (int i = 0; i < sentences; ++i)
        s += "\xE4\xBA\xB2\xE7\x88\xB1\xE7\x9A\x84\xE7\x8E\xA9\xE5\xAE\xB6\xEF\xBC\x8C"
             "\xE6\xAC\xA2\xE8\xBF\x8E\xE6\x9D\xA5\xE5\x88\xB0\xE6\xB8\xB8\xE6\x88\x8F\xE5\xA4\xA7\xE5\x8E\x85\xE3\x80\x82";
    return s;
}

using benchscenes::useResources;

void BM_WrapAnnouncement(benchmark::State& state)
{
    HeadlessHarness harness;
    useResources();
    const std::string text = announcement(static_cast<int>(state.range(0)));
    // The wrapped result is otherwise unused; DoNotOptimize keeps the compiler from dropping it.
    for (auto _ : state)
        benchmark::DoNotOptimize(UIGonggao::wrap(text, 22, 700));
    // Set after the loop, when the iteration count is final; widening both factors first keeps the
    // product in 64 bits.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_WrapAnnouncement)->Arg(10)->Arg(100);

void BM_OpenAndCloseWarning(benchmark::State& state)
{
    HeadlessHarness harness;
    useResources();
    Scene* scene = Scene::create();
    harness.runScene(scene);
    harness.step();
    for (auto _ : state) {
        UIWarning* warning = UIWarning::create("message", scene);
        // Removing the box on every pass keeps boxes from piling up in the scene and slowing later
        // iterations.
        warning->removeFromParent();
    }
    // The loop steps no frame, so whatever the engine puts off until the next one runs here,
    // outside the timing.
    harness.step();
}
BENCHMARK(BM_OpenAndCloseWarning);

} // namespace
