// The Shuihu slot's costs: the line evaluator on random grids and on grids with many winning lines
// (run with the standard output discarded: every evaluation prints its lines), one frame of the
// slot at its busiest (fifteen reels rolling, the drum and flag animations, the panel and a
// scrolling notice), updated and drawn apart, the drawing beside the same frame's list drawn with
// bare SDL calls, and the longest frame of a whole first round (the slot built, a winning spin,
// its lines, the score taken) beside the same round played again with every picture already made.
//   build/bench/bench_shuihu --benchmark_out=/dev/stderr --benchmark_out_format=console >/dev/null
#include "BenchScenes.h"
#include "support/BareDrawList.h"

#include "Shuihu/SHuGameDelegate.h"
#include "Shuihu/ShuihuLayer.h"
#include "Shuihu/ShuihuLineEvaluator.h"
#include "Shuihu/ShuihuTables.h"
#include "2d/Scene.h"
#include "actions/ActionManager.h"
#include "base/Scheduler.h"
#include "base/ccLog.h"
#include "common/CocosNet/CCMessage.h"
#include "platform/HeadlessHarness.h"
#include "renderer/SlotFaces.h"

#include <algorithm>
#include <chrono>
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

void ShuihuBusyDrawBare(benchmark::State& state)
{
    BusySlot busy;
    Renderer* renderer = Renderer::createSoftware(1136, 640);
    for (int frame = 0; frame < 10; ++frame) { // into the roll, as the drawn frames are
        Director::getInstance()->getScheduler()->update(kFrame);
        Director::getInstance()->getActionManager()->update(kFrame);
    }
    benchbare::bareFrames(state, renderer, Director::getInstance()->getRunningScene(), false);
    delete renderer;
}
BENCHMARK(ShuihuBusyDrawBare)->Unit(benchmark::kMillisecond);

void ShuihuBusyDrawStill(benchmark::State& state)
{
    BusySlot busy;
    Renderer* renderer = Renderer::createSoftware(1136, 640);
    for (int frame = 0; frame < 10; ++frame) { // into the roll, as the drawn frames are
        Director::getInstance()->getScheduler()->update(kFrame);
        Director::getInstance()->getActionManager()->update(kFrame);
    }
    benchbare::stillFrames(state, renderer, Director::getInstance()->getRunningScene());
    delete renderer;
}
BENCHMARK(ShuihuBusyDrawStill)->Unit(benchmark::kMillisecond);

// One stand-in picture painted: a reel strip, an icon's act frame, a line over the grid.
void ShuihuPaintStandIn(benchmark::State& state)
{
    const char* names[] = {"Shuihu/Public/Common/Roll_05.png", "Shuihu/Animation/Icon/8/Act_8_03.png",
                           "Shuihu/Line/Line_4.png"};
    const char* name = names[state.range(0)];
    for (auto _ : state) {
        Image image;
        benchmark::DoNotOptimize(slotfaces::drawSlotImage(name, image));
    }
    state.SetLabel(name);
}
BENCHMARK(ShuihuPaintStandIn)->DenseRange(0, 2)->Unit(benchmark::kMicrosecond);

// Tells the slot of the spin result, as the scene does.
class RoundScene : public SilentScene {
public:
    ShuihuLayer* slot = nullptr;
    void onPlayResult() override
    {
        if (slot)
            slot->startSpin();
    }
};

void feed(SHuGameDelegate& delegate, const char* text)
{
    CCMessage message;
    if (message.parse(text, '@', '&'))
        delegate.onMessageReceived(&message);
}

struct RoundTimes {
    double buildMs = 0;
    double longestMs = 0;
    int frames = 0;
};

// One round from a fresh engine (no picture made yet): the slot is built, a spin with two winning
// lines comes, the reels roll and stop, the lines are shown one by one and then framed together,
// and the score is taken; every frame is stepped and drawn.  With `again`, the same round is played
// once first, outside the figures.
RoundTimes playRound(bool again)
{
    using Clock = std::chrono::steady_clock;
    auto ms = [](Clock::time_point from) { return std::chrono::duration<double, std::milli>(Clock::now() - from).count(); };
    HeadlessHarness::Options options;
    options.draw = true;
    HeadlessHarness harness(options);
    benchscenes::useResources();
    RoundScene scene;
    SHuGameDelegate delegate{&scene};
    feed(delegate, "5@801&room&1");
    RoundTimes times;
    for (int round = again ? 0 : 1; round < 2; ++round) {
        const bool timed = round == 1;
        const Clock::time_point built = Clock::now();
        Scene* s = Scene::create();
        scene.slot = ShuihuLayer::create(nullptr, &delegate);
        s->addChild(scene.slot);
        harness.runScene(s);
        harness.step();
        if (timed)
            times.buildMs = ms(built);
        feed(delegate, "10@8,8,8,8,1,5,5,5,2,3,7,2,7,1,6&12&4993&0");
        bool shown = false;
        for (int frame = 0; frame < 60 * 12; ++frame) {
            const Clock::time_point start = Clock::now();
            harness.step();
            if (timed) {
                times.longestMs = std::max(times.longestMs, ms(start));
                ++times.frames;
            }
            shown = shown || scene.slot->getState() == ShuihuLayer::kShowingWin;
            if (shown && scene.slot->getState() == ShuihuLayer::kIdle)
                break;
        }
        const Clock::time_point take = Clock::now();
        scene.slot->finishWin();
        harness.step();
        if (timed)
            times.longestMs = std::max(times.longestMs, ms(take));
    }
    return times;
}

// Arg 0: the first round; arg 1: the same round played again (the reference).
void ShuihuFirstRoundLongestFrame(benchmark::State& state)
{
    setLogHook([](const std::string&) {});
    RoundTimes worst;
    for (auto _ : state) {
        const RoundTimes times = playRound(state.range(0) == 1);
        worst.buildMs = std::max(worst.buildMs, times.buildMs);
        worst.longestMs = std::max(worst.longestMs, times.longestMs);
        worst.frames = times.frames;
    }
    setLogHook(nullptr);
    state.counters["build_ms"] = worst.buildMs;
    state.counters["longest_frame_ms"] = worst.longestMs;
    state.counters["frames"] = worst.frames;
}
BENCHMARK(ShuihuFirstRoundLongestFrame)->Arg(0)->Arg(1)->Iterations(3)->Unit(benchmark::kMillisecond);

} // namespace
