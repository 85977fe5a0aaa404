// The Shuihu slot's costs: the line evaluator on random grids and on grids with many winning lines
// (run with the standard output discarded: every evaluation prints its lines), and one frame of the
// slot at its busiest (fifteen reels rolling, the drum and flag animations, the panel and a
// scrolling notice), updated and drawn apart, against busyFrame/1 in the same run.
//   build/bench/bench_shuihu --benchmark_out=/dev/stderr --benchmark_out_format=console >/dev/null
#include "BenchScenes.h"

#include "Shuihu/SHuGameDelegate.h"
#include "Shuihu/ShuihuLayer.h"
#include "Shuihu/ShuihuLineEvaluator.h"
#include "Shuihu/ShuihuTables.h"
#include "2d/Scene.h"
#include "actions/ActionManager.h"
#include "base/Scheduler.h"
#include "base/ccLog.h"
#include "platform/HeadlessHarness.h"

#include <random>

using namespace cocos2d;

namespace {

ShuihuLineEvaluator loadedEvaluator()
{
    ShuihuLineEvaluator evaluator;
    evaluator.loadLines(shuihu::SHUIHU_LINES);
    evaluator.loadPrizeTables(shuihu::SHUIHU_LINE_ODDS, shuihu::SHUIHU_FULL_SCREEN_PRIZES,
                              shuihu::SHUIHU_SPECIAL_MULTIPLES);
    evaluator.loadSpecialSets(shuihu::SHUIHU_ARMS_ICONS, shuihu::SHUIHU_MEN_ICONS, shuihu::kWildIcon);
    return evaluator;
}

// 1024 grids of icons drawn from the first `kinds` icons (9: any grid; 2: wild and one icon, so
// most lines win).
std::vector<std::array<int, 15>> grids(int kinds)
{
    std::mt19937 random(99);
    std::uniform_int_distribution<int> icon(0, kinds - 1);
    std::vector<std::array<int, 15>> all(1024);
    for (auto& grid : all)
        for (int& cell : grid)
            cell = icon(random) == 0 ? 0 : 8 - icon(random) % 2;
    if (kinds == 9)
        for (auto& grid : all)
            for (int& cell : grid)
                cell = icon(random);
    return all;
}

void evaluateGrids(benchmark::State& state, int kinds)
{
    ShuihuLineEvaluator evaluator = loadedEvaluator();
    const auto all = grids(kinds);
    size_t next = 0;
    size_t lines = 0;
    for (auto _ : state) {
        const auto& grid = all[next++ % all.size()];
        for (int cell = 0; cell < 15; ++cell)
            evaluator.setCell(cell, grid[static_cast<size_t>(cell)]);
        evaluator.evaluate();
        lines += evaluator.getLines().size();
    }
    state.counters["lines_per_grid"] = static_cast<double>(lines) / static_cast<double>(state.iterations());
}

void ShuihuEvaluateRandomGrids(benchmark::State& state) { evaluateGrids(state, 9); }
BENCHMARK(ShuihuEvaluateRandomGrids);
void ShuihuEvaluateManyLines(benchmark::State& state) { evaluateGrids(state, 2); }
BENCHMARK(ShuihuEvaluateManyLines);

class SilentScene : public IShuihuSceneCallback {
public:
    void onLogin() override {}
    void onRoomState() override {}
    void onPlayResult() override {}
    void onDiceResult() override {}
    void onMaliResult() override {}
    void onMaliStart() override {}
    void onPartSwitch() override {}
    void showWarning(const std::string&) override {}
    void onNotice(const std::string&, int) override {}
    void showWarningAndExit(const std::string&) override {}
};

// The slot with every reel rolling; the spin starts again outside the timing before it ends.
struct BusySlot {
    HeadlessHarness harness;
    SilentScene scene;
    SHuGameDelegate delegate{&scene};
    ShuihuLayer* slot = nullptr;

    BusySlot()
    {
        setLogHook([](const std::string&) {});
        benchscenes::useResources();
        Scene* s = Scene::create();
        slot = ShuihuLayer::create(nullptr, &delegate);
        s->addChild(slot);
        harness.runScene(s);
        harness.step();
        slot->showNotice("Welcome to the slot: the biggest prizes of the day are on the ranking", 1000);
        restart();
    }
    ~BusySlot() { setLogHook(nullptr); }
    void restart() { slot->startSpin(); }
};

constexpr float kFrame = 1.0f / 60;
constexpr int kRestartEvery = 80; // frames, well inside the 1.5 s of the first reel

void ShuihuBusyUpdate(benchmark::State& state)
{
    BusySlot busy;
    benchscenes::busyFrames(state, kFrame, kRestartEvery, nullptr, false, [&busy] { busy.restart(); });
}
BENCHMARK(ShuihuBusyUpdate)->Unit(benchmark::kMicrosecond);

void ShuihuBusyDraw(benchmark::State& state)
{
    BusySlot busy;
    Renderer* renderer = Renderer::createSoftware(1136, 640);
    benchscenes::busyFrames(state, kFrame, kRestartEvery, renderer, true, [&busy] { busy.restart(); });
    state.counters["draw_calls"] = renderer->getDrawCalls();
    delete renderer;
}
BENCHMARK(ShuihuBusyDraw)->Unit(benchmark::kMillisecond);

} // namespace

using benchscenes::busyFrame;
BENCHMARK(busyFrame)->Arg(1)->Unit(benchmark::kMillisecond);
