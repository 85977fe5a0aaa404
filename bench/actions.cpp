// Speed of the action manager: one frame of many nodes that each run a fish-like path (a curve
// and a turn side by side, forever) and a sequence of short steps with a callback, and the cost
// of starting and finishing short one-shot sequences every frame.

#include "2d/Node.h"
#include "actions/Actions.h"
#include "base/AutoreleasePool.h"
#include "base/Director.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

using namespace cocos2d;

FiniteTimeAction* swimPath()
{
    ccBezierConfig curve;
    curve.controlPoint_1 = Vec2(100.0f, 300.0f);
    curve.controlPoint_2 = Vec2(500.0f, -200.0f);
    curve.endPosition = Vec2(800.0f, 100.0f);
    return Spawn::create(BezierBy::create(15.0f, curve), RotateBy::create(15.0f, 360.0f), nullptr);
}

void BM_FrameOfRunningNodes(benchmark::State& state)
{
    Director::reset();
    ActionManager* manager = Director::getInstance()->getActionManager();
    std::vector<Node*> nodes;
    int calls = 0;
    for (int i = 0; i < state.range(0); ++i) {
        Node* node = Node::create();
        node->retain();
        nodes.push_back(node);
        manager->addAction(RepeatForever::create(static_cast<ActionInterval*>(swimPath())), node, false);
        manager->addAction(RepeatForever::create(Sequence::create(FadeIn::create(0.1f), DelayTime::create(0.2f),
                                                                  FadeOut::create(0.5f),
                                                                  CallFunc::create([&calls] { ++calls; }), nullptr)),
                           node, false);
    }
    PoolManager::getInstance()->getCurrentPool()->clear();
    for (auto _ : state)
        manager->update(1.0f / 60.0f);
    benchmark::DoNotOptimize(calls);
    state.SetItemsProcessed(state.iterations() * state.range(0));
    for (Node* node : nodes)
        node->release();
    Director::reset();
}
BENCHMARK(BM_FrameOfRunningNodes)->Arg(100)->Arg(1000);

// Each frame 50 nodes start a move-then-remove sequence that ends in that frame.
void BM_OneShotSequences(benchmark::State& state)
{
    Director::reset();
    ActionManager* manager = Director::getInstance()->getActionManager();
    std::vector<Node*> nodes;
    for (int i = 0; i < 50; ++i) {
        Node* node = Node::create();
        node->retain();
        nodes.push_back(node);
    }
    for (auto _ : state) {
        for (Node* node : nodes)
            manager->addAction(Sequence::create(MoveTo::create(0.0f, Vec2(1.0f, 2.0f)), Hide::create(),
                                                CallFuncN::create([](Node* n) { n->setVisible(true); }), nullptr),
                               node, false);
        manager->update(1.0f / 60.0f);
        PoolManager::getInstance()->getCurrentPool()->clear();
    }
    state.SetItemsProcessed(state.iterations() * 50);
    for (Node* node : nodes)
        node->release();
    Director::reset();
}
BENCHMARK(BM_OneShotSequences);

} // namespace
