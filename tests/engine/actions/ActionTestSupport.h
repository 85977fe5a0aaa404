#pragma once
#include "2d/Node.h"
#include "2d/Scene.h"
#include "platform/HeadlessHarness.h"
#include "actions/ActionManager.h"
#include "actions/Actions.h"
#include "base/AutoreleasePool.h"
#include "base/Director.h"
#include <gtest/gtest.h>
#include <vector>

namespace actiontest {

using namespace cocos2d;

// Runs actions through the director's action manager, on nodes that count as running, and
// drives the frames by hand.
class ActionTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        for (Node* kept : _kept)
            kept->release();
        _kept.clear();
        Director::reset();
    }

    static ActionManager* manager() { return Director::getInstance()->getActionManager(); }
    static void drain() { PoolManager::getInstance()->getCurrentPool()->clear(); }

    template <typename A>
    static A* run(A* action, Node* node)
    {
        manager()->addAction(action, node, false);
        return action;
    }
    // Steps the action manager `count` frames of `dt` seconds.
    static void frames(int count, float dt)
    {
        for (int i = 0; i < count; ++i)
            manager()->update(dt);
    }
    // A node the test keeps alive until its end.
    template <typename N = Node>
    N* keep(N* node)
    {
        node->retain();
        _kept.push_back(node);
        return node;
    }
    Node* node() { return keep(Node::create()); }

private:
    std::vector<Node*> _kept;
};

} // namespace actiontest
