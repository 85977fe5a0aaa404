// One frame of the fishing table at its busiest: about 60 fish of mixed kinds on their paths and
// 40 bullets bouncing (robot seats firing), with the backdrop, the water, the labels and four
// cannons, at the fishing design size, in the physics world; drawn in the headless software
// renderer, on a real window (skipped without a display; run it under xvfb-run), and without
// drawing (scheduler, actions and the physics step alone). The physics step
// (bodies taking their nodes' places, pairs found, contacts handled) is timed on its own inside
// each frame and reported as the counter physics_ms. Fish and bullets that were caught, used up or
// swam off are topped up between frames, outside the timing.
#include "2d/Scene.h"
#include "BenchDecode.h"
#include "BenchScenes.h"
#include "FISH/FISHBullet.h"
#include "FISH/FISHFishes.h"
#include "FISH/FISHFishesLayer.h"
#include "FISH/FISHGameDelegate.h"
#include "FISH/FISHGameScene.h"
#include "GameHall/PlatformInfo.h"
#include "base/Director.h"
#include "base/Random.h"
#include "base/ccLog.h"
#include "common/CocosNet/CCMessage.h"
#include "physics/PhysicsWorld.h"
#include "platform/HeadlessHarness.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <string>

using namespace cocos2d;

namespace {

constexpr int kFish = 60;
constexpr int kBullets = 40;

// The table's scene as the game makes it (a physics world without gravity), with its physics
// step timed.
class TimedPhysicsScene : public Scene {
public:
    static TimedPhysicsScene* create()
    {
        auto* scene = new TimedPhysicsScene();
        if (!scene->initWithPhysics()) {
            delete scene;
            return nullptr;
        }
        scene->autorelease();
        scene->getPhysicsWorld()->setGravity(Vec2(0.0f, 0.0f));
        return scene;
    }
    void stepPhysics(float dt) override
    {
        auto start = std::chrono::steady_clock::now();
        Scene::stepPhysics(dt);
        physicsSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    double physicsSeconds = 0.0;
};

using benchscenes::receive;

void topUpFish(FISHFishesLayer* fishes)
{
    static const int kinds[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 1, 2, 3};
    int i = static_cast<int>(fishes->getFishes().size());
    while (static_cast<int>(fishes->getFishes().size()) < kFish)
        if (FISHFishes* fish = fishes->addFish(kinds[i++ % 20]))
            fish->choosePath();
}

int bulletCount(FISHBulletLayer* layer)
{
    int count = 0;
    for (Node* child : layer->getChildren())
        count += child->getTag() == FISHBullet::kTag;
    return count;
}

void topUpBullets(FISHBulletLayer* layer)
{
    static int next = 0;
    for (int n = bulletCount(layer); n < kBullets; ++n, ++next)
        layer->addBullet(1 + next % 10, next % 4, static_cast<float>(next * 37 % 360),
                         Vec2(100.0f + 15.0f * (next % 40), 40.0f + 9.0f * (next % 40)));
}

// draw: the headless software surface; window: the given window renderer instead; neither: no
// drawing.
void busiestSea(benchmark::State& state, bool draw, Renderer* window = nullptr)
{
    setLogHook([](const std::string&) {});
    seedRandom(18);
    HeadlessHarness::Options options;
    options.designSize = Size(800, 450);
    options.frameSize = Size(800, 450);
    options.draw = draw;
    HeadlessHarness harness(options);
    if (window)
        Director::getInstance()->setRenderer(window);
    benchscenes::useResources();
    PlatformInfo::getInstance()->setIp("127.0.0.1");
    PlatformInfo::getInstance()->setPort(1); // nothing listens: the sea runs on its own
    TimedPhysicsScene* scene = TimedPhysicsScene::create();
    auto* table = FISHGameScene::create();
    scene->addChild(table);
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
    topUpBullets(table->getBulletLayer());
    harness.advance(2.0f);
    if (const char* frame = std::getenv("QIX_BENCH_FRAME"); frame && draw)
        harness.saveFrame(frame);
    scene->physicsSeconds = 0.0;
    double fishSeen = 0.0, bulletsSeen = 0.0;
    for (auto _ : state) {
        harness.step();
        state.PauseTiming();
        fishSeen += static_cast<double>(table->getFishesLayer()->getFishes().size());
        bulletsSeen += bulletCount(table->getBulletLayer());
        topUpFish(table->getFishesLayer());
        topUpBullets(table->getBulletLayer());
        state.ResumeTiming();
    }
    double frames = static_cast<double>(state.iterations());
    state.counters["physics_ms"] = 1000.0 * scene->physicsSeconds / frames;
    state.counters["fish"] = fishSeen / frames;
    state.counters["bullets"] = bulletsSeen / frames;
    setLogHook(nullptr);
    PlatformInfo::destroyInstance();
    if (window) {
        scene->removeAllChildren(); // the table's nodes let go of the window's textures first
        harness.step();
        Director::getInstance()->setRenderer(nullptr);
    }
}

void BusiestSeaFrameDrawn(benchmark::State& state) { busiestSea(state, true); }
void BusiestSeaFrameUpdateOnly(benchmark::State& state) { busiestSea(state, false); }

void BusiestSeaFrameOnWindow(benchmark::State& state)
{
    benchscenes::BenchWindow window(state, 800, 450);
    if (window.ready())
        busiestSea(state, false, window.renderer());
}

BENCHMARK(BusiestSeaFrameDrawn)->Unit(benchmark::kMillisecond);
BENCHMARK(BusiestSeaFrameOnWindow)->Unit(benchmark::kMillisecond);
BENCHMARK(BusiestSeaFrameUpdateOnly)->Unit(benchmark::kMillisecond);

} // namespace
