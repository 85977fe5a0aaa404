// Per-frame costs of the engine core: timers, touch dispatch through a populated scene, tree visits.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <deque>
#include <vector>

#include "2d/Node.h"
#include "2d/Scene.h"
#include "base/Director.h"
#include "base/EventDispatcher.h"
#include "base/Scheduler.h"
#include "platform/HeadlessHarness.h"

using namespace cocos2d;

namespace {

// A scene with `count` nodes in rows of ten, each with one touch listener that does not claim.
Scene* populatedScene(HeadlessHarness& h, int count)
{
    Scene* scene = Scene::create();
    h.runScene(scene);
    EventDispatcher* dispatcher = Director::getInstance()->getEventDispatcher();
    Node* row = nullptr;
    for (int i = 0; i < count; ++i) {
        if (i % 10 == 0) {
            row = Node::create();
            scene->addChild(row, i % 3);
        }
        Node* n = Node::create();
        n->setContentSize(Size(10, 10));
        row->addChild(n, i % 5);
        auto* l = EventListenerTouchOneByOne::create();
        l->onTouchBegan = [](Touch*, Event*) { return false; };
        dispatcher->addEventListenerWithSceneGraphPriority(l, n);
    }
    h.step();
    return scene;
}

void BM_SchedulerTimers(benchmark::State& state)
{
    HeadlessHarness h;
    Scene* scene = Scene::create();
    h.runScene(scene);
    int fired = 0;
    for (int i = 0; i < state.range(0); ++i) {
        Node* n = Node::create();
        scene->addChild(n);
        n->schedule([&fired](float) { ++fired; }, 0.01f * static_cast<float>(i % 7), "t");
    }
    h.step();
    Scheduler* s = Director::getInstance()->getScheduler();
    for (auto _ : state)
        s->update(1.0f / 60.0f);
    benchmark::DoNotOptimize(fired);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_SchedulerTimers)->Arg(10)->Arg(100)->Arg(1000);

void BM_TouchDispatch(benchmark::State& state)
{
    HeadlessHarness h;
    populatedScene(h, static_cast<int>(state.range(0)));
    for (auto _ : state)
        h.tap(Vec2(5, 5));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_TouchDispatch)->Arg(10)->Arg(100)->Arg(1000)->Arg(10000);

// Builds `count` nodes, each with a touch listener and a timer, runs one frame and tears them
// down: the life of a fish school or a wall of lamps.
void BM_NodeLifecycle(benchmark::State& state)
{
    HeadlessHarness h;
    Scene* scene = Scene::create();
    h.runScene(scene);
    h.step();
    EventDispatcher* dispatcher = Director::getInstance()->getEventDispatcher();
    const int count = static_cast<int>(state.range(0));
    for (auto _ : state) {
        Node* layer = Node::create();
        scene->addChild(layer);
        for (int i = 0; i < count; ++i) {
            Node* n = Node::create();
            layer->addChild(n, i % 5);
            auto* l = EventListenerTouchOneByOne::create();
            l->onTouchBegan = [](Touch*, Event*) { return false; };
            dispatcher->addEventListenerWithSceneGraphPriority(l, n);
            n->schedule([](float) {}, 0.5f, "t");
        }
        h.step();
        layer->removeFromParent();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_NodeLifecycle)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

// The memory traffic of BM_NodeLifecycle without the engine, as its same-run reference: `count`
// blocks of the size of a node, its listener and its timer, reached through an array of pointers
// like a node's children, are written whole (build), then walked in five more passes that each
// touch the cache lines one pass of the life cycle touches (frame, exit, cleanup, destruction),
// about 40 line visits a node in all. At 1,000 blocks they fit in a core's cache, at 10,000 not.
void BM_NodeLifecycleMemoryFloor(benchmark::State& state)
{
    constexpr size_t kBlockBytes = 768; // a node, a touch listener and a timer
    constexpr size_t kLines = kBlockBytes / 64;
    const size_t count = static_cast<size_t>(state.range(0));
    std::vector<unsigned char> memory(count * kBlockBytes);
    std::vector<unsigned char*> blocks(count);
    for (size_t i = 0; i < count; ++i)
        blocks[i] = memory.data() + i * kBlockBytes;
    // Lines each pass after the build touches: frame, exit notice, exit, cleanup, destruction.
    const size_t passLines[] = {3, 2, 4, 9, 10};
    unsigned long sum = 0;
    for (auto _ : state) {
        for (unsigned char* b : blocks)
            for (size_t line = 0; line < kLines; ++line)
                b[line * 64] = static_cast<unsigned char>(line);
        for (size_t lines : passLines)
            for (unsigned char* b : blocks)
                for (size_t line = 0; line < lines; ++line)
                    sum += ++b[(line * 64 * 7) % kBlockBytes];
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_NodeLifecycleMemoryFloor)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

// Bullets leaving a layer of `count`: each iteration one bullet, picked at random, hits and is
// removed, and one is fired (added at the end; bullets come from a pool, so neither making nor
// destroying one is measured); every eight iterations the layer is drawn, as a frame would.
constexpr int kShotsPerFrame = 8;

void BM_BulletLayerRemoval(benchmark::State& state)
{
    HeadlessHarness h;
    Scene* scene = Scene::create();
    h.runScene(scene);
    Node* layer = Node::create();
    scene->addChild(layer);
    const int count = static_cast<int>(state.range(0));
    Vector<Node*> pool; // keeps every bullet alive
    std::deque<Node*> ready;
    for (int i = 0; i < count * 2; ++i) {
        Node* bullet = Node::create();
        pool.pushBack(bullet);
        if (i < count)
            layer->addChild(bullet);
        else
            ready.push_back(bullet);
    }
    h.step();
    layer->visit(nullptr, AffineTransform::IDENTITY, 0);
    unsigned seed = 12345;
    int shots = 0;
    for (auto _ : state) {
        seed = seed * 1103515245u + 12345u;
        Node* hit = layer->getChildren().at(static_cast<ssize_t>((seed >> 8) % static_cast<unsigned>(count)));
        layer->removeChild(hit, false);
        ready.push_back(hit);
        layer->addChild(ready.front());
        ready.pop_front();
        if (++shots % kShotsPerFrame == 0)
            layer->visit(nullptr, AffineTransform::IDENTITY, 0);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_BulletLayerRemoval)->Arg(400)->Arg(4000);

// The same traffic through the layer's children without the removal's lookups: the bullet is
// taken off by its place, which removal has to find.
void BM_BulletLayerRemovalKnownPlace(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    std::vector<Node*> pool(static_cast<size_t>(count) * 2);
    for (auto& p : pool)
        p = reinterpret_cast<Node*>(&p);
    std::vector<Node*> layer(pool.begin(), pool.begin() + count);
    size_t next = static_cast<size_t>(count);
    unsigned seed = 12345;
    for (auto _ : state) {
        seed = seed * 1103515245u + 12345u;
        layer.erase(layer.begin() + (seed >> 8) % static_cast<unsigned>(count));
        layer.push_back(pool[next++ % pool.size()]);
        benchmark::DoNotOptimize(layer.data());
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_BulletLayerRemovalKnownPlace)->Arg(400)->Arg(4000);

void BM_VisitTree(benchmark::State& state)
{
    HeadlessHarness h;
    Scene* scene = populatedScene(h, static_cast<int>(state.range(0)));
    for (auto _ : state)
        scene->visit(nullptr, AffineTransform::IDENTITY, 0);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_VisitTree)->Arg(100)->Arg(1000);

} // namespace
