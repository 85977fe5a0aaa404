// The hold'em table's busiest work: decoding a table state with five seats and a board, a
// showdown with five records and a result list of five; and one frame of the table at its busiest
// (five seats in the hand with their cards, the board, a clock running, the result list open over
// the dimmed table) drawn every frame in the headless software renderer and without drawing, and
// the same frame's list drawn with bare SDL calls.
#include "BenchDecode.h"
#include "BenchScenes.h"
#include "support/BareDrawList.h"

#include "2d/Scene.h"
#include "DZ/DZGameDelegate.h"
#include "DZ/DZQuietSceneCallback.h"
#include "DZ/DZGameScene.h"
#include "GameHall/PlatformInfo.h"
#include "base/ccLog.h"
#include "common/CocosNet/CCMessage.h"
#include "platform/FileUtils.h"
#include "platform/HeadlessHarness.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

using namespace cocos2d;

namespace {

const char* const kTableState =
    "10@0&0&0&0&0&1&0&4&0&1&12,25,38,51,3&0&1001#阿强#100#1#0#2#900#上海;1002#小美#100#1#0#4#900#广州;"
    "1003#老王#100#1#0#6#900#北京;1004#阿花#100#1#0#8#900#深圳;1005#大李#100#1#0#10#900#成都";
const char* const kShowdown = "22@0&0&8&0&1,1,1,0,0&0#40,52#1,1#0#1#22;1#5,18#0,0#0#0#0;2#9,10#1,0#0#0#0;"
                              "3#11,24#0,1#0#0#0;4#2,15#0,0#0#0#0";
const char* const kResult = "25@0#1001#30;1#1002#-5;2#1003#-10;3#1004#-7;4#1005#-8";


using benchscenes::receive;

void decode(benchmark::State& state, const char* text)
{
    // The log's own writes (one a line) are not the decoding's: they go nowhere here.
    setLogFile("/dev/null");
    setLogHook([](const std::string&) {});
    DZQuietSceneCallback scene;
    DZGameDelegate delegate(&scene);
    receive(delegate, kTableState);
    CCMessage message;
    message.parse(text, '@', '&');
    for (auto _ : state) {
        delegate.onMessageReceived(&message);
        benchmark::DoNotOptimize(delegate.getRoomInfo()->getPot());
    }
    setLogHook(nullptr);
}

void DecodeTableState(benchmark::State& state) { decode(state, kTableState); }
void DecodeShowdown(benchmark::State& state) { decode(state, kShowdown); }
void DecodeResultList(benchmark::State& state) { decode(state, kResult); }
BENCHMARK(DecodeTableState)->Unit(benchmark::kMicrosecond);
BENCHMARK(DecodeShowdown)->Unit(benchmark::kMicrosecond);
BENCHMARK(DecodeResultList)->Unit(benchmark::kMicrosecond);

void hideNamed(Node* node, const std::string& name)
{
    if (node->getName() == name)
        node->setVisible(false);
    for (Node* child : node->getChildren())
        hideNamed(child, name);
}

enum class Frame { DRAWN, NOT_DRAWN, BARE, STILL };

void busiestTable(benchmark::State& state, Frame frame)
{
    const bool draw = frame != Frame::NOT_DRAWN;
    setLogHook([](const std::string&) {});
    HeadlessHarness::Options options;
    options.draw = draw;
    HeadlessHarness harness(options);
    benchscenes::useResources();
    PlatformInfo::getInstance()->setIp("127.0.0.1");
    PlatformInfo::getInstance()->setPort(1); // nothing listens: the table only shows what it is fed
    Scene* scene = DZGameScene::createScene();
    auto* table = dynamic_cast<DZGameScene*>(scene->getChildren().at(0));
    harness.runScene(scene);
    harness.step();
    table->getDelegate()->setLeaving(); // the refused connection warns no one
    for (int tag = 50000; tag > 49990; --tag)
        if (Node* warning = table->getChildByTag(tag))
            warning->removeFromParent();
    DZGameDelegate& delegate = *table->getDelegate();
    receive(delegate, "1@5000&hi&0&德州一号&0.05");
    receive(delegate, kTableState);
    receive(delegate, "30@40,52");
    receive(delegate, "13@12,25,38");
    receive(delegate, "14@51");
    receive(delegate, "16@100000&2&2&0&100&0");
    receive(delegate, kResult);
    harness.advance(1.0f);
    if (const char* file = std::getenv("QIX_BENCH_FRAME"); file && draw)
        harness.saveFrame(file);
    if (const char* hide = std::getenv("QIX_BENCH_HIDE"))
        for (const char* name : {"Sprite_bg", "Sprite_table", "Panel_back", "Sprite_guang", "Panel_bg", "Panel_gongpai"})
            if (std::string(hide).find(name) != std::string::npos)
                hideNamed(table, name);
    if (frame == Frame::BARE) {
        benchbare::bareFrames(state, harness.renderer(), scene, false);
    } else if (frame == Frame::STILL) {
        benchbare::stillFrames(state, harness.renderer(), scene);
    } else {
        // The table changes little from frame to frame (a clock's second): drawn, every frame is
        // drawn, not left resting as the loop would.
        Director* director = Director::getInstance();
        director->setSkipUnchangedFrames(!draw);
        const unsigned drawnBefore = director->getDrawnFrames();
        for (auto _ : state)
            harness.step();
        state.counters["drawn_per_frame"] =
            static_cast<double>(director->getDrawnFrames() - drawnBefore) / static_cast<double>(state.iterations());
        director->setSkipUnchangedFrames(true);
    }
    setLogHook(nullptr);
    PlatformInfo::destroyInstance();
}

void BusiestTableFrameDrawn(benchmark::State& state) { busiestTable(state, Frame::DRAWN); }
void BusiestTableFrameNotDrawn(benchmark::State& state) { busiestTable(state, Frame::NOT_DRAWN); }
void BusiestTableFrameBare(benchmark::State& state) { busiestTable(state, Frame::BARE); }
void BusiestTableFrameStill(benchmark::State& state) { busiestTable(state, Frame::STILL); }
BENCHMARK(BusiestTableFrameDrawn)->Unit(benchmark::kMillisecond);
BENCHMARK(BusiestTableFrameNotDrawn)->Unit(benchmark::kMillisecond);
BENCHMARK(BusiestTableFrameBare)->Unit(benchmark::kMillisecond);
BENCHMARK(BusiestTableFrameStill)->Unit(benchmark::kMillisecond);

} // namespace
