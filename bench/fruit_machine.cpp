// The fruit machine board's costs: one frame of its busiest state (all 24 lamps blinking after a
// code-99 hit while a collect ticks and the history shifts) updated and drawn at 768 x 1136,
// beside the same frame's list drawn with bare SDL calls.
#include "BenchScenes.h"
#include "support/BareDrawList.h"

#include "SSGoo/SSGooDelegate.h"
#include "SSGoo/SSGooGameLayer.h"
#include "2d/Scene.h"
#include "actions/ActionManager.h"
#include "base/Scheduler.h"
#include "base/ccLog.h"
#include "platform/HeadlessHarness.h"
#include "ui/Button.h"

using namespace cocos2d;
using namespace SSGoo;

namespace {

class SilentScene : public ISSGooSceneCallback {
public:
    void onLogin() override {}
    void onRoomState() override {}
    void onPlayResult() override {}
    void onDoubleUpResult() override {}
    void showWarning(const std::string&) override {}
    void showWarningAndExit(const std::string&) override {}
    void onJackpot() override {}
    void onPlayRefused(const std::string&) override {}
    void onDoubleUpRefused(const std::string&) override {}
};

struct BusyBoard {
    HeadlessHarness harness{[] {
        HeadlessHarness::Options o;
        o.designSize = Size(768, 1136);
        o.frameSize = Size(768, 1136);
        return o;
    }()};
    SilentScene scene;
    SSGooDelegate delegate{&scene};
    SSGooGameLayer* board = nullptr;

    BusyBoard()
    {
        setLogHook([](const std::string&) {});
        benchscenes::useResources();
        Scene* s = Scene::create();
        board = SSGooGameLayer::create(nullptr, &delegate);
        s->addChild(board);
        harness.runScene(s);
        harness.step();
        delegate.getData()->resultLamps = {ALL_LAMPS};
        restart();
    }
    ~BusyBoard() { setLogHook(nullptr); }
    // Every lamp blinking, a win being collected.
    void restart()
    {
        board->stopLampActions();
        board->blinkResultLamps();
        delegate.getData()->setWinAmount(1e9f);
        board->setGameState(STATE_WIN);
        board->onButtonTouched(board->getButton(1107), ui::Widget::TouchEventType::ENDED);
    }
};

constexpr float kStep = 1.0f / 60;
// A collect of 50 ticks of 0.01 s lasts 30 frames: the board starts over before it ends, so every
// timed frame has the collect ticking.
constexpr int kRestartEvery = 25;
// Fruits pushed in a cycle of 7, so that the one entering the strip of ten is never the one
// leaving it.
constexpr int kFruitCycle = 7;

template <bool Draw> void frame(benchmark::State& state)
{
    BusyBoard busy;
    Renderer* renderer = Draw ? Renderer::createSoftware(768, 1136) : nullptr;
    Scheduler* scheduler = Director::getInstance()->getScheduler();
    ActionManager* actions = Director::getInstance()->getActionManager();
    Node* scene = Director::getInstance()->getRunningScene();
    int frames = 0;
    for (auto _ : state) {
        scheduler->update(kStep);
        actions->update(kStep);
        busy.board->pushHistory(frames % kFruitCycle, frames % 3 == 0);
        if (renderer) {
            renderer->beginFrame();
            scene->visit(renderer, AffineTransform::IDENTITY, 0);
            renderer->endFrame();
        }
        if (++frames % kRestartEvery == 0) {
            state.PauseTiming();
            busy.restart();
            state.ResumeTiming();
        }
    }
    delete renderer;
}

void FruitBusyUpdate(benchmark::State& state) { frame<false>(state); }
BENCHMARK(FruitBusyUpdate)->Unit(benchmark::kMicrosecond);
void FruitBusyFrameDrawn(benchmark::State& state) { frame<true>(state); }
BENCHMARK(FruitBusyFrameDrawn)->Unit(benchmark::kMillisecond);

void FruitBusyFrameBare(benchmark::State& state)
{
    BusyBoard busy;
    Renderer* renderer = Renderer::createSoftware(768, 1136);
    benchbare::bareFrames(state, renderer, Director::getInstance()->getRunningScene(), false);
    delete renderer;
}
BENCHMARK(FruitBusyFrameBare)->Unit(benchmark::kMillisecond);

void FruitBusyFrameStill(benchmark::State& state)
{
    BusyBoard busy;
    Renderer* renderer = Renderer::createSoftware(768, 1136);
    benchbare::stillFrames(state, renderer, Director::getInstance()->getRunningScene());
    delete renderer;
}
BENCHMARK(FruitBusyFrameStill)->Unit(benchmark::kMillisecond);

} // namespace
