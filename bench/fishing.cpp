// One frame of the fishing table at its busiest: about 60 fish of mixed kinds on their paths and
// 40 bullets bouncing, with the backdrop, the water, the labels and four cannons, at the fishing
// design size; drawn in the headless software renderer, and without drawing (scheduler, actions
// and the table's own work alone).
#include "2d/Scene.h"
#include "FISH/FISHBullet.h"
#include "FISH/FISHFishes.h"
#include "FISH/FISHFishesLayer.h"
#include "FISH/FISHGameDelegate.h"
#include "FISH/FISHGameScene.h"
#include "GameHall/PlatformInfo.h"
#include "base/Random.h"
#include "base/ccLog.h"
#include "common/CocosNet/CCMessage.h"
#include "platform/FileUtils.h"
#include "platform/HeadlessHarness.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

using namespace cocos2d;

namespace {

constexpr int kFish = 60;
constexpr int kBullets = 40;

void receive(FISHGameDelegate& delegate, const char* text)
{
    CCMessage message;
    message.parse(text, '@', '&');
    delegate.onMessageReceived(&message);
}

void topUpFish(FISHFishesLayer* fishes)
{
    static const int kinds[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 1, 2, 3};
    int i = static_cast<int>(fishes->getFishes().size());
    while (static_cast<int>(fishes->getFishes().size()) < kFish)
        if (FISHFishes* fish = fishes->addFish(kinds[i++ % 20]))
            fish->choosePath();
}

void busiestSea(benchmark::State& state, bool draw)
{
    setLogHook([](const std::string&) {});
    seedRandom(18);
    HeadlessHarness::Options options;
    options.designSize = Size(800, 450);
    options.frameSize = Size(800, 450);
    options.draw = draw;
    HeadlessHarness harness(options);
    const char* over = std::getenv("QIX_RESOURCES");
    std::string root = over && *over ? over : std::string(__FILE__);
    if (!(over && *over))
        root = root.substr(0, root.rfind("/bench/")) + "/Resources";
    FileUtils::getInstance()->setResourceRoot(root);
    FileUtils::getInstance()->setSearchPaths({"Csb", "Fnt", "Public"});
    PlatformInfo::getInstance()->setIp("127.0.0.1");
    PlatformInfo::getInstance()->setPort(1); // nothing listens: the sea runs on its own
    Scene* scene = FISHGameScene::createScene();
    auto* table = dynamic_cast<FISHGameScene*>(scene->getChildren().at(0));
    harness.runScene(scene);
    harness.step();
    for (int tag = 50000; tag > 49990; --tag)
        if (Node* warning = table->getChildByTag(tag))
            warning->removeFromParent();
    receive(*table->getDelegate(), "1@0&100000&hi&0&room&1");
    receive(*table->getDelegate(), "5@1&room&1&10&0.3");
    table->getFishesLayer()->stopSpawn();
    for (int seat = 0; seat < 4; ++seat)
        table->addSeat(seat);
    topUpFish(table->getFishesLayer());
    for (int i = 0; i < kBullets; ++i)
        table->getBulletLayer()->addBullet(1 + i % 10, i % 4, static_cast<float>(i * 37 % 360),
                                           Vec2(100.0f + 15.0f * i, 40.0f + 9.0f * i));
    harness.advance(2.0f);
    if (const char* frame = std::getenv("QIX_BENCH_FRAME"); frame && draw)
        harness.saveFrame(frame);
    int frames = 0;
    for (auto _ : state) {
        harness.step();
        if (++frames % 60 == 0)
            topUpFish(table->getFishesLayer());
    }
    state.counters["fish"] = static_cast<double>(table->getFishesLayer()->getFishes().size());
    state.counters["bullets"] = static_cast<double>(table->getBulletLayer()->getChildrenCount());
    setLogHook(nullptr);
    PlatformInfo::destroyInstance();
}

void BusiestSeaFrameDrawn(benchmark::State& state) { busiestSea(state, true); }
void BusiestSeaFrameUpdateOnly(benchmark::State& state) { busiestSea(state, false); }
BENCHMARK(BusiestSeaFrameDrawn)->Unit(benchmark::kMillisecond);
BENCHMARK(BusiestSeaFrameUpdateOnly)->Unit(benchmark::kMillisecond);

} // namespace
