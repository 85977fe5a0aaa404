// The roulette table's costs: one frame of its busiest state (the ring turning, the wheel moving,
// six areas blinking, the chip light turning) updated and drawn, beside the same frame's list drawn
// with bare SDL calls; a room state's made-up history of 100 numbers; one number added to a full
// panel.
#include "BenchScenes.h"
#include "support/BareDrawList.h"

#include "UP/IUPUISceneCallback.h"
#include "UP/UPGameDelegate.h"
#include "UP/UPGameLayer.h"
#include "UP/UPHistoryNode.h"
#include "2d/Scene.h"
#include "actions/ActionManager.h"
#include "base/Scheduler.h"
#include "base/ccLog.h"
#include "platform/HeadlessHarness.h"
#include "ui/Button.h"

using namespace cocos2d;

namespace {

class SilentScene : public IUPUISceneCallback {
public:
    void onLogin() override {}
    void onRoomState() override {}
    void onPlayResult() override {}
    void onGoldUpdate() override {}
    void showWarning(const std::string&) override {}
    void showWarningAndExit(const std::string&) override {}
    void onPlayRefused(const std::string&) override {}
};

// A board in the middle of a spin with its six winning areas blinking and a chip chosen.
struct BusyBoard {
    HeadlessHarness harness;
    SilentScene scene;
    UPGameDelegate delegate{&scene};
    UPGameLayer* board = nullptr;

    BusyBoard()
    {
        setLogHook([](const std::string&) {});
        benchscenes::useResources();
        Scene* s = Scene::create();
        board = UPGameLayer::create(nullptr, &delegate);
        s->addChild(board);
        harness.runScene(s);
        harness.step();
        delegate.getRoomInfo()->setChipValue(0, 10);
        delegate.getPlayerInfo()->setGold(1000);
        board->setState(Betting);
        board->selectChip(0, board->getButton(1101));
        restart();
    }
    ~BusyBoard() { setLogHook(nullptr); }
    void restart()
    {
        delegate.classifyResult(32);
        board->spin();
        board->blinkWinningAreas();
    }
};

// Tiny steps keep every action in its busy middle for many frames; the board starts over now and
// then outside the timing.
constexpr float kStep = 1e-5f;
constexpr int kRestartEvery = 50000;

void RouletteBusyUpdate(benchmark::State& state)
{
    BusyBoard busy;
    benchscenes::busyFrames(state, kStep, kRestartEvery, nullptr, false, [&busy] { busy.restart(); });
}
BENCHMARK(RouletteBusyUpdate)->Unit(benchmark::kMicrosecond);

void RouletteBusyFrameDrawn(benchmark::State& state)
{
    BusyBoard busy;
    Renderer* renderer = Renderer::createSoftware(1136, 640);
    benchscenes::busyFrames(state, kStep, kRestartEvery, renderer, false, [&busy] { busy.restart(); });
    delete renderer;
}
BENCHMARK(RouletteBusyFrameDrawn)->Unit(benchmark::kMillisecond);

void RouletteBusyFrameBare(benchmark::State& state)
{
    BusyBoard busy;
    Renderer* renderer = Renderer::createSoftware(1136, 640);
    benchbare::bareFrames(state, renderer, Director::getInstance()->getRunningScene(), false);
    delete renderer;
}
BENCHMARK(RouletteBusyFrameBare)->Unit(benchmark::kMillisecond);

void RouletteBusyFrameStill(benchmark::State& state)
{
    BusyBoard busy;
    Renderer* renderer = Renderer::createSoftware(1136, 640);
    benchbare::stillFrames(state, renderer, Director::getInstance()->getRunningScene());
    delete renderer;
}
BENCHMARK(RouletteBusyFrameStill)->Unit(benchmark::kMillisecond);

void RouletteRoomStateHistory(benchmark::State& state)
{
    BusyBoard busy;
    busy.delegate.getRoomInfo()->setHistoryCount(100);
    for (auto _ : state)
        busy.board->createHistory();
}
BENCHMARK(RouletteRoomStateHistory)->Unit(benchmark::kMillisecond);

void RouletteAddNumberToFullPanel(benchmark::State& state)
{
    BusyBoard busy;
    busy.delegate.getRoomInfo()->setHistoryCount(100);
    busy.board->createHistory();
    UPHistoryNode* panel = busy.board->getHistoryPanel();
    int n = 0;
    for (auto _ : state) {
        panel->addNumber(n);
        busy.board->pushRecentNumber(n);
        n = (n + 7) % 37;
    }
}
BENCHMARK(RouletteAddNumberToFullPanel)->Unit(benchmark::kMicrosecond);

} // namespace
