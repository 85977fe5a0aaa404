// The show-hand table's costs: decoding its busiest messages (a table state of five seats with
// five cards each, a showdown of five, a result list of five), and one frame of the table at its
// busiest (five seats with five cards each, a clock running, the deal's flights, the result list
// open over the dimmed table) updated alone and updated and drawn, beside the same frame's list
// drawn with bare SDL calls.
#include "BenchDecode.h"
#include "BenchScenes.h"
#include "BenchTable.h"
#include "support/BareDrawList.h"

#include "SH/SHGameDelegate.h"
#include "SH/SHGameScene.h"
#include "SH/SHQuietSceneCallback.h"
#include "common/CocosNet/CCSocketServer.h"
#include "common/PublicUI/UIWarning.h"
#include "platform/HeadlessHarness.h"

#include <cstdlib>
#include <string>

using namespace cocos2d;

namespace {

const char* const kLogin = "1@--&Me&--&5000&Bench&0.05&5&500";
const char* const kTableState =
    "10@--&--&2&5000&11&1001#robotA#500#1#0,2,3,4,5#5#40#Beijing;1002#robotB#800#1#0,15,16,17,18#5#40#"
    "Shanghai;1003#Me#1000#1#27,28,29,30,31#5#40#Guangzhou;1004#robotC#900#1#0,41,42,43,44#5#40#Shenzhen;"
    "1005#robotD#700#1#0,6,7,8,9#5#40#Chengdu";
const char* const kFifthCard = "15@1&0,2,3,4,5;1,15,16,17,18;2,28,29,30,31;3,41,42,43,44;4,6,7,8,9";
const char* const kShowdown =
    "22@--&8&0#1,2,3,4,5#0#0#0;1#14,15,16,17,18#0#0#0;2#27,28,29,30,31#0#0#200;3#40,41,42,43,44#0#0#0;"
    "4#10,6,7,8,9#0#0#0";
const char* const kResult = "60@2#1003#200;0#1001#-50;1#1002#-50;3#1004#-50;4#1005#-50";

void decode(benchmark::State& state, const char* text)
{
    SHQuietSceneCallback scene;
    SHGameDelegate delegate(&scene);
    benchscenes::decodeLoop(state, delegate, {kLogin, kTableState}, text,
                            [&] { return delegate.getPlayerInfo(2).getGold(); });
}

void ShowhandDecodeTableState(benchmark::State& state) { decode(state, kTableState); }
void ShowhandDecodeShowdown(benchmark::State& state) { decode(state, kShowdown); }
void ShowhandDecodeResult(benchmark::State& state) { decode(state, kResult); }
BENCHMARK(ShowhandDecodeTableState)->Unit(benchmark::kMicrosecond);
BENCHMARK(ShowhandDecodeShowdown)->Unit(benchmark::kMicrosecond);
BENCHMARK(ShowhandDecodeResult)->Unit(benchmark::kMicrosecond);

using benchscenes::receive;

// QIX_FRAME_DIR set: the harness draws, so the busy table can be saved and looked at.
HeadlessHarness::Options drawOptions()
{
    HeadlessHarness::Options options;
    options.draw = std::getenv("QIX_FRAME_DIR") != nullptr;
    return options;
}

// The table in a hand of five with five cards each: the fifth card flying to every seat, a
// seat's clock running and the result list open over the dimmed table.
struct BusyTable {
    HeadlessHarness harness{drawOptions()};
    SHGameScene* table = nullptr;

    BusyTable()
    {
        table = benchscenes::runQuietTable<SHGameScene>(harness, 1);
        harness.step();
        // No server listens: the table hears nothing more of its socket, and the failed
        // connection's warning leaves the screen.
        CCSocketServer::getInstance()->setDelegate(nullptr);
        while (Node* warning = table->getChildByTag(UIWarning::kTopTag))
            warning->removeFromParent();
        receive(table, kLogin);
        restart();
        if (const char* folder = std::getenv("QIX_FRAME_DIR")) {
            harness.step();
            harness.saveFrame(std::string(folder) + "/showhand-busy.png");
        }
    }
    ~BusyTable()
    {
        setLogHook(nullptr);
        setLogFile("");
    }
    void restart()
    {
        table->resetTableView();
        receive(table, kTableState);
        receive(table, kFifthCard);
        receive(table, "16@15&1&0&0&500&500&1");
        receive(table, kResult);
        // The result list is in and its rows shown; the flights are under way.
        harness.advance(0.9f);
        receive(table, kFifthCard);
    }
};

constexpr float kStep = 1e-5f;
constexpr int kRestartEvery = 50000;

void ShowhandBusyUpdate(benchmark::State& state)
{
    BusyTable busy;
    benchscenes::busyFrames(state, kStep, kRestartEvery, nullptr, false, [&] { busy.restart(); });
}
BENCHMARK(ShowhandBusyUpdate)->Unit(benchmark::kMicrosecond);

void ShowhandBusyFrameDrawn(benchmark::State& state)
{
    BusyTable busy;
    Renderer* renderer = Renderer::createSoftware(1136, 640);
    benchscenes::busyFrames(state, kStep, kRestartEvery, renderer, false, [&] { busy.restart(); });
    delete renderer;
}
BENCHMARK(ShowhandBusyFrameDrawn)->Unit(benchmark::kMillisecond);

void ShowhandBusyFrameBare(benchmark::State& state)
{
    BusyTable busy;
    Renderer* renderer = Renderer::createSoftware(1136, 640);
    benchbare::bareFrames(state, renderer, Director::getInstance()->getRunningScene(), false);
    delete renderer;
}
BENCHMARK(ShowhandBusyFrameBare)->Unit(benchmark::kMillisecond);

void ShowhandBusyFrameStill(benchmark::State& state)
{
    BusyTable busy;
    Renderer* renderer = Renderer::createSoftware(1136, 640);
    benchbare::stillFrames(state, renderer, Director::getInstance()->getRunningScene());
    delete renderer;
}
BENCHMARK(ShowhandBusyFrameStill)->Unit(benchmark::kMillisecond);

} // namespace
