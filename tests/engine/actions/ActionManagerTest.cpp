#include "ActionTestSupport.h"
#include <cmath>
#include <ostream>
#include <string>
#include <vector>

namespace actiontest {
namespace {

TEST_F(ActionTest, PausedTargetDoesNotAdvance)
{
    Node* n = node();
    manager()->addAction(MoveBy::create(1.0f, Vec2(10.0f, 0.0f)), n, true);
    frames(5, 0.25f);
    EXPECT_EQ(n->getPosition(), Vec2::ZERO);
    manager()->resumeTarget(n);
    frames(3, 0.25f);
    EXPECT_EQ(n->getPositionX(), 5.0f);
    manager()->pauseTarget(n);
    frames(5, 0.25f);
    EXPECT_EQ(n->getPositionX(), 5.0f);
    manager()->resumeTarget(n);
    frames(2, 0.25f);
    EXPECT_EQ(n->getPositionX(), 10.0f);
}

TEST_F(ActionTest, TagsFindAndStopActions)
{
    Node* n = node();
    auto tagged = [](FiniteTimeAction* action, int tag) {
        action->setTag(tag);
        return action;
    };
    Action* first = run(tagged(MoveBy::create(1.0f, Vec2(10.0f, 0.0f)), 123), n);
    run(tagged(RotateBy::create(1.0f, 90.0f), 123), n);
    run(tagged(FadeOut::create(1.0f), 7), n);
    EXPECT_EQ(manager()->getActionByTag(123, n), first);
    EXPECT_EQ(manager()->getActionByTag(5, n), nullptr);
    EXPECT_EQ(manager()->getNumberOfRunningActionsInTarget(n), 3);

    n->stopActionByTag(123); // the first of that tag only
    EXPECT_EQ(manager()->getNumberOfRunningActionsInTarget(n), 2);
    frames(5, 0.25f);
    EXPECT_EQ(n->getPositionX(), 0.0f);
    EXPECT_EQ(n->getRotation(), 90.0f);
    EXPECT_EQ(n->getOpacity(), 0);

    run(tagged(DelayTime::create(1.0f), 9), n);
    run(tagged(DelayTime::create(1.0f), 9), n);
    manager()->removeAllActionsByTag(9, n);
    EXPECT_EQ(manager()->getNumberOfRunningActionsInTarget(n), 0);
    manager()->removeActionByTag(9, n); // nothing left: harmless
}

// What a callback may do to the actions around it while the manager is stepping them.
struct RemovalCase {
    std::string name;
    std::function<void(Node* self, Node* other, Action* later)> duringCallback;
    bool laterRuns;   // the other action of the same node, added after the sequence
    bool secondCall;  // the sequence's step after the callback
    bool otherRuns;   // the action of another node
};
void PrintTo(const RemovalCase& c, std::ostream* os) { *os << c.name; }

class RemovalDuringUpdateTest : public ActionTest, public ::testing::WithParamInterface<RemovalCase> {};

TEST_P(RemovalDuringUpdateTest, IsSafe)
{
    const RemovalCase& c = GetParam();
    Node* n = node();
    Node* other = node();
    run(MoveBy::create(1.0f, Vec2(1.0f, 0.0f)), other);
    Action* later = nullptr;
    bool secondCalled = false;
    auto* sequence = Sequence::create(CallFunc::create([&] { c.duringCallback(n, other, later); }),
                                      CallFunc::create([&] { secondCalled = true; }), nullptr);
    sequence->setTag(1);
    run(sequence, n);
    later = run(MoveBy::create(0.5f, Vec2(0.0f, 10.0f)), n);
    frames(4, 0.25f);
    EXPECT_EQ(n->getPositionY() == 10.0f, c.laterRuns);
    EXPECT_EQ(secondCalled, c.secondCall);
    EXPECT_EQ(other->getPositionX() == 0.75f, c.otherRuns);
}

INSTANTIATE_TEST_SUITE_P(
    Actions, RemovalDuringUpdateTest,
    ::testing::Values(
        RemovalCase{"StopAllActions", [](Node* self, Node*, Action*) { self->stopAllActions(); }, false, false, true},
        RemovalCase{"StopOwnByTag", [](Node* self, Node*, Action*) { self->stopActionByTag(1); }, true, false, true},
        RemovalCase{"StopTheLaterOne", [](Node* self, Node*, Action* later) { self->stopAction(later); }, false, true, true},
        RemovalCase{"StopAllThenRunAgain",
                    [](Node* self, Node*, Action*) {
                        self->stopAllActions();
                        Director::getInstance()->getActionManager()->addAction(
                            MoveTo::create(0.25f, Vec2(0.0f, 10.0f)), self, false);
                    },
                    true, false, true},
        RemovalCase{"RemoveEverything",
                    [](Node*, Node*, Action*) { Director::getInstance()->getActionManager()->removeAllActions(); },
                    false, false, false}),
    [](const ::testing::TestParamInfo<RemovalCase>& info) { return info.param.name; });

// RemoveSelf in a sequence takes the node out of its parent; with cleanup the rest of the
// sequence is cancelled, and the node lives until the manager lets go of it.
TEST_F(ActionTest, RemoveSelfInsideASequence)
{
    for (bool cleanup : {true, false}) {
        Node* parent = node();
        Node* child = Node::create();
        parent->addChild(child);
        bool after = false;
        child->retain(); // to look at it after the removal
        run(Sequence::create(DelayTime::create(0.0f), RemoveSelf::create(cleanup),
                             CallFunc::create([&after] { after = true; }), nullptr),
            child);
        frames(1, 0.1f);
        EXPECT_EQ(parent->getChildrenCount(), 0) << "cleanup " << cleanup;
        EXPECT_EQ(child->getParent(), nullptr);
        EXPECT_EQ(after, !cleanup);
        EXPECT_EQ(manager()->getNumberOfRunningActionsInTarget(child), 0);
        drain();
        EXPECT_EQ(child->getReferenceCount(), 1u);
        child->release();
    }
}

// The manager holds the target while it has actions and lets go when the last one ends.
TEST_F(ActionTest, TargetIsHeldWhileActionsRun)
{
    Node* n = Node::create();
    n->retain();
    drain();
    run(DelayTime::create(0.5f), n);
    run(DelayTime::create(0.25f), n);
    EXPECT_EQ(n->getReferenceCount(), 2u);
    frames(2, 0.25f);
    EXPECT_EQ(n->getReferenceCount(), 2u);
    frames(1, 0.25f);
    EXPECT_EQ(n->getReferenceCount(), 1u);
    n->release();
}

// Most of a crowd stopped one by one between updates (a table emptied as its bullets are used up):
// each is let go at once, the rest run on in their order, and a node stopped and started again
// steps after every node that kept its actions.
TEST_F(ActionTest, ACrowdStoppedBetweenUpdatesIsLetGoAndTheRestKeepTheirOrder)
{
    std::vector<Node*> crowd;
    for (int i = 0; i < 100; ++i) {
        crowd.push_back(node());
        run(DelayTime::create(10.0f), crowd.back());
    }
    drain();
    for (int i = 0; i < 80; ++i) {
        manager()->removeAllActionsFromTarget(crowd[static_cast<size_t>(i)]);
        drain();
        EXPECT_EQ(crowd[static_cast<size_t>(i)]->getReferenceCount(), 1u) << "only the test holds node " << i;
    }
    EXPECT_EQ(manager()->getNumberOfRunningActions(), 20);
    EXPECT_EQ(manager()->getNumberOfRunningActionsInTarget(crowd[5]), 0);
    EXPECT_EQ(manager()->getNumberOfRunningActionsInTarget(crowd[90]), 1);

    std::vector<int> order;
    auto note = [&order](int i) { return CallFunc::create([&order, i] { order.push_back(i); }); };
    run(note(5), crowd[5]);
    run(note(99), crowd[99]);
    run(note(79), crowd[79]);
    run(note(80), crowd[80]);
    frames(1, 0.1f);
    EXPECT_EQ(order, (std::vector<int>{80, 99, 5, 79}));
    EXPECT_EQ(manager()->getNumberOfRunningActions(), 20);
    frames(100, 0.1f);
    EXPECT_EQ(manager()->getNumberOfRunningActions(), 0);
    drain();
    for (Node* n : crowd)
        EXPECT_EQ(n->getReferenceCount(), 1u);
}

// An action added by a callback starts at once (it records its start state then) and takes its
// first step before the update ends.
TEST_F(ActionTest, ActionAddedDuringUpdateStepsInTheSameFrame)
{
    Node* n = node();
    Node* other = node();
    other->setPosition(Vec2(5.0f, 0.0f));
    MoveBy* added = nullptr;
    run(CallFunc::create([&] { added = run(MoveBy::create(0.0f, Vec2(1.0f, 0.0f)), other); }), n);
    frames(1, 0.1f);
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(other->getPositionX(), 6.0f);
    frames(1, 0.1f);
    EXPECT_EQ(other->getPositionX(), 6.0f);
}

TEST_F(ActionTest, BadCallsAreHarmless)
{
    Node* n = node();
    manager()->addAction(nullptr, n, false);
    manager()->addAction(DelayTime::create(1.0f), nullptr, false);
    auto* delay = run(DelayTime::create(1.0f), n);
    manager()->addAction(delay, n, false); // already running: ignored
    EXPECT_EQ(manager()->getNumberOfRunningActionsInTarget(n), 1);
    manager()->removeAction(nullptr);
    manager()->removeAllActionsFromTarget(nullptr);
    manager()->pauseTarget(node());
    run(Repeat::create(nullptr, 3), n);
    run(RepeatForever::create(nullptr), n);
    run(Animate::create(nullptr), n);
    frames(3, 0.5f);
    EXPECT_EQ(manager()->getNumberOfRunningActionsInTarget(n), 0);
}

// What games rely on when they derive their own actions: update(0) on the first step and
// update(1) on the last, and the start state the base classes record.
class RecordingAction : public ActionInterval {
public:
    static RecordingAction* create(float duration, std::vector<float>* seen)
    {
        auto* action = new RecordingAction();
        action->initWithDuration(duration);
        action->_seen = seen;
        action->autorelease();
        return action;
    }
    void update(float t) override { _seen->push_back(t); }

private:
    std::vector<float>* _seen = nullptr;
};

class EaseOutTurn : public RotateBy {
public:
    static EaseOutTurn* create(float duration, float delta)
    {
        auto* action = new EaseOutTurn();
        action->ActionInterval::initWithDuration(duration);
        action->_deltaAngle = Vec3(delta, delta, 0.0f);
        action->autorelease();
        return action;
    }
    void update(float t) override
    {
        if (_target && !_is3D)
            _target->setRotation(_startAngle.x + _deltaAngle.x * (2.0f * t - t * t));
    }
};

class HeadingMove : public MoveTo {
public:
    static HeadingMove* create(float duration, const Vec2& to)
    {
        auto* action = new HeadingMove();
        action->MoveTo::initWithDuration(duration, Vec3(to.x, to.y, 0.0f));
        action->autorelease();
        return action;
    }
    void update(float t) override
    {
        MoveBy::update(t);
        if (_target)
            _target->setRotation(_previousPosition.x); // reads where the move put the node
    }
};

TEST_F(ActionTest, CustomIntervalActionsSeeTheBaseContract)
{
    Node* n = node();
    std::vector<float> seen;
    run(RecordingAction::create(1.0f, &seen), n);
    frames(6, 0.25f);
    EXPECT_EQ(seen, (std::vector<float>{0.0f, 0.25f, 0.5f, 0.75f, 1.0f}));

    n->setRotation(10.0f);
    run(EaseOutTurn::create(1.0f, 100.0f), n);
    frames(3, 0.25f);
    EXPECT_EQ(n->getRotation(), 10.0f + 100.0f * 0.75f);
    frames(3, 0.25f);
    EXPECT_EQ(n->getRotation(), 110.0f);

    run(HeadingMove::create(0.5f, Vec2(40.0f, 0.0f)), n);
    frames(2, 0.25f);
    EXPECT_EQ(n->getRotation(), 20.0f);
    EXPECT_EQ(n->getPositionX(), 20.0f);
}

} // namespace
} // namespace actiontest

namespace actiontest {
namespace {

// Through the frame loop: a node's actions wait while it is outside the running scene, and pause
// again when it leaves.
TEST(ActionFrameLoop, ActionsAdvanceOnlyWhileTheNodeRuns)
{
    HeadlessHarness harness;
    Scene* scene = Scene::create();
    harness.runScene(scene);
    Node* n = Node::create();
    n->retain();
    n->runAction(MoveBy::create(0.5f, Vec2(10.0f, 0.0f)));
    harness.steps(4, 0.25f);
    EXPECT_EQ(n->getPositionX(), 0.0f);

    scene->addChild(n);
    harness.steps(2, 0.25f);
    EXPECT_EQ(n->getPositionX(), 5.0f);
    n->removeFromParentAndCleanup(false);
    harness.steps(4, 0.25f);
    EXPECT_EQ(n->getPositionX(), 5.0f);
    scene->addChild(n);
    harness.steps(1, 0.25f);
    EXPECT_EQ(n->getPositionX(), 10.0f);
    n->release();
}

} // namespace
} // namespace actiontest

namespace actiontest {
namespace {

// Broken durations count as 0, and frame times that are negative or not a number do not move the
// clock; nothing ends up off its target.
TEST_F(ActionTest, OddTimesAreHarmless)
{
    Node* a = node();
    run(MoveTo::create(std::nanf(""), Vec2(1.0f, 2.0f)), a);
    run(Sequence::create(DelayTime::create(-3.0f), ScaleTo::create(INFINITY, 2.0f), nullptr), a);
    frames(1, 0.1f);
    EXPECT_EQ(a->getPosition(), Vec2(1.0f, 2.0f));
    EXPECT_EQ(a->getScale(), 2.0f);

    Node* b = node();
    run(MoveBy::create(1.0f, Vec2(10.0f, 0.0f)), b);
    frames(1, 0.1f);
    frames(1, -5.0f);
    frames(1, std::nanf(""));
    EXPECT_EQ(b->getPositionX(), 0.0f);
    frames(1, 1e30f);
    EXPECT_EQ(b->getPositionX(), 10.0f);
}

} // namespace
} // namespace actiontest
