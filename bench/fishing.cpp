// The fishing table at its busiest, at the fishing design size, in the physics world: fish of
// mixed kinds, bullets bouncing (robot seats firing), the backdrop, the water, the labels and four
// cannons; at 60 fish and 40 bullets and at 200 fish and 100 bullets.
//  - UpdateOnly: the frame without drawing (scheduler, actions, the physics step, the hits and
//    their nets); the physics step is also timed on its own (physics_ms). Fish and bullets that
//    were caught, used up or swam off are topped up between frames, outside the timing. A fixed
//    number of frames, so every run (and every build compared) plays the same 20 seconds.
//  - Drawn (the headless software renderer) and OnWindow (a real window; skipped without a
//    display, run it under xvfb-run): one fixed state drawn again and again, so the figure does not
//    depend on the run's length: the sea after two seconds of play, then held still with a fixed
//    number of nets (as many as bullets) spread over it. The counters give the frame's primitives
//    (quads) and its blended pixels in screens.
//  - Bare and OnWindowBare: the same still frame's list drawn with bare SDL calls on the same
//    renderer, the reference of the two above.
#include "support/BareDrawList.h"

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
#include <cmath>
#include <cstdlib>
#include <string>

using namespace cocos2d;

namespace {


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

void topUpFish(FISHFishesLayer* fishes, int wanted)
{
    static const int kinds[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 1, 2, 3};
    int i = static_cast<int>(fishes->getFishes().size());
    while (static_cast<int>(fishes->getFishes().size()) < wanted)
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

void topUpBullets(FISHBulletLayer* layer, int wanted)
{
    static int next = 0;
    for (int n = bulletCount(layer); n < wanted; ++n, ++next)
        layer->addBullet(1 + next % 10, next % 4, static_cast<float>(next * 37 % 360),
                         Vec2(100.0f + 15.0f * (next % 40), 40.0f + 9.0f * (next % 40)));
}

// The sea held still: nothing moves, `nets` nets lie over it where bullets would burst.
void holdStill(FISHGameScene* table, int nets)
{
    for (FISHFishes* fish : table->getFishesLayer()->getFishes())
        fish->stopAllActions();
    FISHBulletLayer* bullets = table->getBulletLayer();
    for (Node* child : bullets->getChildren())
        child->stopAllActions();
    for (int i = 0; i < nets; ++i) {
        bullets->showNet(Vec2(40.0f + static_cast<float>(i * 53 % 720), 40.0f + static_cast<float>(i * 31 % 370)));
        bullets->getChildren().back()->stopAllActions();
    }
}

// The recorded list's quads and blended pixels (in screens of the target).
void countDrawn(benchmark::State& state, Renderer* renderer, Scene* scene)
{
    std::vector<DrawRecord> list;
    renderer->setRecorder(&list);
    renderer->beginFrame();
    scene->visit(renderer, AffineTransform::IDENTITY, 0);
    renderer->endFrame();
    renderer->setRecorder(nullptr);
    double quads = 0, blended = 0;
    for (const DrawRecord& d : list) {
        const bool blends = d.blend != SDL_BLENDMODE_NONE;
        if (d.kind == DrawRecord::Kind::COPY || d.kind == DrawRecord::Kind::FILL) {
            quads += 1;
            blended += blends ? static_cast<double>(d.dst.w) * d.dst.h : 0;
        } else if (d.kind == DrawRecord::Kind::GEOMETRY) {
            quads += static_cast<double>(d.indices.size()) / 6;
            for (size_t i = 0; blends && i + 2 < d.indices.size(); i += 3) {
                const SDL_FPoint& a = d.vertices[static_cast<size_t>(d.indices[i])].position;
                const SDL_FPoint& b = d.vertices[static_cast<size_t>(d.indices[i + 1])].position;
                const SDL_FPoint& c = d.vertices[static_cast<size_t>(d.indices[i + 2])].position;
                blended += std::fabs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) / 2;
            }
        }
    }
    state.counters["quads"] = quads;
    state.counters["blended_screens"] = blended / (800.0 * 450.0);
}

// draw: the headless software surface; window: the given window renderer instead; neither: the
// update alone. bare: the drawn frame's list drawn with bare SDL calls instead.
void busiestSea(benchmark::State& state, bool draw, Renderer* window = nullptr, bool bare = false)
{
    const int fishWanted = static_cast<int>(state.range(0));
    const int bulletsWanted = static_cast<int>(state.range(1));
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
    topUpFish(table->getFishesLayer(), fishWanted);
    topUpBullets(table->getBulletLayer(), bulletsWanted);
    harness.advance(2.0f);
    topUpFish(table->getFishesLayer(), fishWanted);
    topUpBullets(table->getBulletLayer(), bulletsWanted);
    Renderer* renderer = window ? window : harness.renderer();
    if (renderer) {
        holdStill(table, bulletsWanted);
        if (const char* frame = std::getenv("QIX_BENCH_FRAME"); frame && draw) {
            harness.step(0.0f);
            harness.saveFrame(frame);
        }
        countDrawn(state, renderer, scene);
        if (bare)
            benchbare::bareFrames(state, renderer, scene, window != nullptr);
        else
            for (auto _ : state)
                benchbare::clientFrame(renderer, scene);
    } else {
        scene->physicsSeconds = 0.0;
        double fishSeen = 0.0, bulletsSeen = 0.0;
        for (auto _ : state) {
            harness.step();
            state.PauseTiming();
            fishSeen += static_cast<double>(table->getFishesLayer()->getFishes().size());
            bulletsSeen += bulletCount(table->getBulletLayer());
            topUpFish(table->getFishesLayer(), fishWanted);
            topUpBullets(table->getBulletLayer(), bulletsWanted);
            state.ResumeTiming();
        }
        double frames = static_cast<double>(state.iterations());
        state.counters["physics_ms"] = 1000.0 * scene->physicsSeconds / frames;
        state.counters["fish"] = fishSeen / frames;
        state.counters["bullets"] = bulletsSeen / frames;
    }
    setLogHook(nullptr);
    PlatformInfo::destroyInstance();
    if (window) {
        scene->removeAllChildren(); // the table's nodes let go of the window's textures first
        harness.step();
        Director::getInstance()->setRenderer(nullptr);
    }
}

void BusiestSeaFrameDrawn(benchmark::State& state) { busiestSea(state, true); }
void BusiestSeaFrameBare(benchmark::State& state) { busiestSea(state, true, nullptr, true); }
void BusiestSeaFrameUpdateOnly(benchmark::State& state) { busiestSea(state, false); }

void seaOnWindow(benchmark::State& state, bool bare)
{
    benchscenes::BenchWindow window(state, 800, 450);
    if (window.ready())
        busiestSea(state, false, window.renderer(), bare);
}
void BusiestSeaFrameOnWindow(benchmark::State& state) { seaOnWindow(state, false); }
void BusiestSeaFrameOnWindowBare(benchmark::State& state) { seaOnWindow(state, true); }

BENCHMARK(BusiestSeaFrameDrawn)->Args({60, 40})->Args({200, 100})->Unit(benchmark::kMillisecond);
BENCHMARK(BusiestSeaFrameBare)->Args({60, 40})->Args({200, 100})->Unit(benchmark::kMillisecond);
BENCHMARK(BusiestSeaFrameOnWindow)->Args({60, 40})->Args({200, 100})->Unit(benchmark::kMillisecond);
BENCHMARK(BusiestSeaFrameOnWindowBare)->Args({60, 40})->Args({200, 100})->Unit(benchmark::kMillisecond);
BENCHMARK(BusiestSeaFrameUpdateOnly)
    ->Args({60, 40})
    ->Args({200, 100})
    ->Iterations(1200)
    ->Unit(benchmark::kMillisecond);

} // namespace
