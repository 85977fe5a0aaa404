#include "ActionTestSupport.h"
#include <string>
#include <vector>

namespace actiontest {
namespace {

using Log = std::vector<std::string>;

CallFunc* note(Log& log, const std::string& text)
{
    return CallFunc::create([&log, text] { log.push_back(text); });
}

// Zero-length steps complete in the frame that reaches them: a sequence of instant actions runs
// all of them in one step, and a DelayTime(0) does not hold the next step back.
TEST_F(ActionTest, ZeroLengthStepsCompleteInOneFrame)
{
    Node* n = node();
    n->setVisible(false);
    Log log;
    run(Sequence::create(note(log, "a"), DelayTime::create(0.0f), Show::create(), Place::create(Vec2(4.0f, 5.0f)),
                         MoveTo::create(0.0f, Vec2(9.0f, 9.0f)), note(log, "b"), nullptr),
        n);
    frames(1, 0.016f);
    EXPECT_EQ(log, (Log{"a", "b"}));
    EXPECT_TRUE(n->isVisible());
    EXPECT_EQ(n->getPosition(), Vec2(9.0f, 9.0f));
    EXPECT_EQ(manager()->getNumberOfRunningActionsInTarget(n), 0);
}

// Steps run in order, each one starting where the one before left the node, and a callback after
// a move sees the move's exact end.
TEST_F(ActionTest, SequenceRunsStepsInOrderOnTime)
{
    Node* n = node();
    Log log;
    std::vector<int> frameOf;
    int frame = 0;
    auto mark = [&](const std::string& text) {
        return CallFunc::create([&, text] {
            log.push_back(text);
            frameOf.push_back(frame);
        });
    };
    run(Sequence::create(MoveTo::create(0.5f, Vec2(10.0f, 0.0f)), mark("moved"), DelayTime::create(0.5f),
                         MoveBy::create(0.25f, Vec2(0.0f, 5.0f)), mark("done"), nullptr),
        n);
    Vec2 atMoved;
    for (frame = 0; frame < 8; ++frame) {
        manager()->update(0.25f);
        if (log.size() == 1 && frameOf.back() == frame)
            atMoved = n->getPosition();
    }
    EXPECT_EQ(log, (Log{"moved", "done"}));
    // The first frame takes the start state, so the steps end 0.5, 1.0 and 1.25 s after it.
    EXPECT_EQ(frameOf, (std::vector<int>{2, 5}));
    EXPECT_EQ(atMoved, Vec2(10.0f, 0.0f));
    EXPECT_EQ(n->getPosition(), Vec2(10.0f, 5.0f));
}

TEST_F(ActionTest, SequenceSkipsNullSteps)
{
    Node* n = node();
    Log log;
    FiniteTimeAction* failed = nullptr;
    run(Sequence::create(failed, note(log, "still runs"), nullptr), n);
    run(Sequence::createWithTwoActions(note(log, "one"), nullptr), n);
    frames(1, 0.1f);
    EXPECT_EQ(log, (Log{"still runs", "one"}));
}

// Spawn runs its parts side by side and lasts as long as the longest.
TEST_F(ActionTest, SpawnRunsSideBySide)
{
    Node* n = node();
    Log log;
    Spawn* spawn = run(Spawn::create(MoveBy::create(1.0f, Vec2(100.0f, 0.0f)), RotateBy::create(0.5f, 90.0f),
                                     note(log, "instant"), nullptr),
                       n);
    EXPECT_EQ(spawn->getDuration(), 1.0f);
    frames(1, 0.25f);
    EXPECT_EQ(log, (Log{"instant"}));
    frames(2, 0.25f);
    EXPECT_EQ(n->getRotation(), 90.0f);
    EXPECT_EQ(n->getPositionX(), 50.0f);
    frames(3, 0.25f);
    EXPECT_EQ(n->getPosition(), Vec2(100.0f, 0.0f));
    EXPECT_EQ(log.size(), 1u);
    EXPECT_EQ(manager()->getNumberOfRunningActionsInTarget(n), 0);
}

struct RepeatCase {
    unsigned times;
    float delay;     // length of one round (a call, then a wait)
    int frames;      // frames of 0.25 s after the first
    int expectCalls;
};

class RepeatTest : public ActionTest, public ::testing::WithParamInterface<RepeatCase> {};

TEST_P(RepeatTest, RunsTheRoundsCounted)
{
    const RepeatCase& c = GetParam();
    Node* n = node();
    int calls = 0;
    auto* round = Sequence::create(CallFunc::create([&calls] { ++calls; }), DelayTime::create(c.delay), nullptr);
    run(Repeat::create(round, c.times), n);
    frames(1 + c.frames, 0.25f);
    EXPECT_EQ(calls, c.expectCalls);
}

INSTANTIATE_TEST_SUITE_P(Actions, RepeatTest,
                         ::testing::Values(RepeatCase{4, 0.5f, 0, 1},   // the first round starts at once
                                           RepeatCase{4, 0.5f, 3, 2},   // 0.75 s: the second round began
                                           RepeatCase{4, 0.5f, 40, 4},  // never more than counted
                                           RepeatCase{3, 0.0f, 0, 3},   // rounds of length 0: all at once
                                           RepeatCase{0, 0.5f, 4, 0},   // zero rounds
                                           RepeatCase{2, 0.25f, 1, 2}));

// RepeatForever keeps the rhythm (left-over time carries into the next round) and stops with the
// node's cleanup; the node is then no longer held by the manager.
TEST_F(ActionTest, RepeatForeverStopsOnCleanup)
{
    Node* n = node();
    drain();
    const unsigned before = n->getReferenceCount();
    run(RepeatForever::create(RotateBy::create(0.25f, 90.0f)), n);
    EXPECT_EQ(n->getReferenceCount(), before + 1);
    frames(1, 0.125f);
    frames(7, 0.125f);
    EXPECT_EQ(n->getRotation(), 270.0f + 45.0f);
    frames(1, 0.125f); // 1 s: four whole turns, each ending exactly
    EXPECT_EQ(n->getRotation(), 360.0f);
    n->cleanup();
    EXPECT_EQ(manager()->getNumberOfRunningActionsInTarget(n), 0);
    frames(5, 0.1f);
    EXPECT_EQ(n->getRotation(), 360.0f);
    drain();
    EXPECT_EQ(n->getReferenceCount(), before);
}

TEST_F(ActionTest, RepeatForeverOfInstantStepsRunsOncePerFrame)
{
    Node* n = node();
    int calls = 0;
    run(RepeatForever::create(Sequence::create(CallFunc::create([&calls] { ++calls; }), nullptr)), n);
    frames(5, 0.1f);
    EXPECT_EQ(calls, 5);
}

TEST_F(ActionTest, BlinkEndsWithTheOriginalVisibility)
{
    for (bool visible : {true, false}) {
        Node* n = node();
        n->setVisible(visible);
        run(Blink::create(1.0f, 4), n);
        frames(1, 0.1f);
        int changes = 0;
        bool last = n->isVisible();
        for (int i = 0; i < 12; ++i) {
            frames(1, 0.1f);
            changes += n->isVisible() != last;
            last = n->isVisible();
        }
        EXPECT_GE(changes, 7) << "visible " << visible;
        EXPECT_EQ(n->isVisible(), visible);

        // Stopped half-way, the node gets its visibility back too.
        run(Blink::create(1.0f, 4), n);
        frames(2, 0.1f);
        n->stopAllActions();
        EXPECT_EQ(n->isVisible(), visible);
    }
}

TEST_F(ActionTest, CloneRunsIndependently)
{
    Node* a = node();
    Node* b = node();
    auto* turn = RotateBy::create(0.5f, 45.0f);
    auto* sequence = Sequence::create(turn, DelayTime::create(0.25f), MoveBy::create(0.25f, Vec2(3.0f, 0.0f)), nullptr);
    run(sequence, a);
    frames(2, 0.25f);
    run(sequence->clone(), b);
    run(turn->clone(), b);
    frames(8, 0.25f);
    EXPECT_EQ(a->getRotation(), 45.0f);
    EXPECT_EQ(b->getRotation(), 45.0f); // the two turns of b each set the same angle
    EXPECT_EQ(a->getPosition(), Vec2(3.0f, 0.0f));
    EXPECT_EQ(b->getPosition(), Vec2(3.0f, 0.0f));
}

class CallbackOwner : public Ref {
public:
    void onArrived(Node* node) { arrived.push_back(node); }
    void onDone() { ++done; }
    std::vector<Node*> arrived;
    int done = 0;
};

TEST_F(ActionTest, CallbacksGetTheirNode)
{
    Node* card = node();
    CallbackOwner owner;
    Node* seen = nullptr;
    run(Sequence::create(CallFuncN::create([&seen](Node* n) { seen = n; }),
                         CallFuncN::create(&owner, callfuncN_selector(CallbackOwner::onArrived)),
                         CallFunc::create(&owner, callfunc_selector(CallbackOwner::onDone)), nullptr),
        card);
    frames(1, 0.1f);
    EXPECT_EQ(seen, card);
    EXPECT_EQ(owner.arrived, (std::vector<Node*>{card}));
    EXPECT_EQ(owner.done, 1);
}

TEST_F(ActionTest, TargetedActionRunsOnTheOtherNode)
{
    Node* back = node();
    Node* face = node();
    run(Sequence::create(Hide::create(), TargetedAction::create(face, Sequence::create(Show::create(), nullptr)),
                         nullptr),
        back);
    face->setVisible(false);
    frames(1, 0.1f);
    EXPECT_FALSE(back->isVisible());
    EXPECT_TRUE(face->isVisible());
}

} // namespace
} // namespace actiontest
