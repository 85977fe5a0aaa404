/*
 * Plays the timeline of effect.csb frame by frame and checks what it does to the star sprite and
 * which callbacks it makes. The fixture builds the node tree, adds it to the scene and runs the
 * timeline as an action on the root; from then on one harness step moves a playing timeline by one
 * frame. The expected numbers come from the layout's two clips, kaishi on frames 0 to 10 and
 * jieshu on frames 11 to 20.
 */
#include "EditorFixture.h"

#include "2d/Sprite.h"
#include "editor/EditorSupport.h"

using namespace cocos2d;
using cocostudio::timeline::ActionTimeline;
using cocostudio::timeline::EventFrame;
using cocostudio::timeline::Frame;

namespace {

// The effect layout and its timeline, running on the layout's root inside the scene.
class TimelineTest : public EditorTest {
protected:
    void SetUp() override
    {
        // Comes first because the inherited scene is used below.
        EditorTest::SetUp();
        root = CSLoader::createNode("effect.csb");
        scene->addChild(root);
        star = dynamic_cast<Sprite*>(HeadlessHarness::find(root, "Node_1/Sprite_star"));
        // A fatal failure in SetUp keeps the test body from running, so the tests use star without
        // checking it again.
        ASSERT_NE(star, nullptr);
        timeline = CSLoader::createTimeline("effect.csb");
        root->runAction(timeline);
    }

    Node* root = nullptr;
    Sprite* star = nullptr;
    ActionTimeline* timeline = nullptr;
};

} // namespace

TEST_F(TimelineTest, CarriesTheFileRateDurationAndClipsAndIsFreshEachCall)
{
    EXPECT_EQ(timeline->getDuration(), 20);
    EXPECT_FLOAT_EQ(timeline->getFrameRate(), 60.0f);
    EXPECT_TRUE(timeline->IsAnimationInfoExists("kaishi"));
    EXPECT_EQ(timeline->getAnimationInfo("jieshu").startIndex, 11);
    EXPECT_EQ(timeline->getAnimationInfo("jieshu").endIndex, 20);

    // The new clip goes into the second timeline alone, which shows that the two calls do not
    // share one clip table.
    ActionTimeline* other = CSLoader::createTimeline("effect.csb");
    EXPECT_NE(other, timeline);
    other->addAnimationInfo({"begin", 0, 5});
    EXPECT_TRUE(other->IsAnimationInfoExists("begin"));
    EXPECT_FALSE(timeline->IsAnimationInfoExists("begin"));
}

TEST_F(TimelineTest, NothingChangesUntilAClipPlays)
{
    // The timeline already runs as an action here, yet no clip plays. Frame 0 would hide the star,
    // so its being visible shows that not even the first frame was applied.
    harness->steps(5);
    EXPECT_EQ(star->getPosition(), Vec2(0, 0));
    EXPECT_TRUE(star->isVisible());
    EXPECT_EQ(star->getOpacity(), 255);
}

TEST_F(TimelineTest, ClipEndsWithTheKeyframedValuesAndCallsTheLastFrameCallback)
{
    // Two separate hooks: one for the last frame of whatever is playing, one tied to a clip by
    // name.
    int lastFrameCalls = 0, clipEndCalls = 0;
    timeline->setLastFrameCallFunc([&] { ++lastFrameCalls; });
    timeline->setAnimationEndCallFunc("kaishi", [&] { ++clipEndCalls; });
    timeline->play("kaishi", false);
    EXPECT_FALSE(star->isVisible()); // frame 0 is shown at once

    harness->steps(5);
    EXPECT_EQ(timeline->getCurrentFrame(), 5);
    // Frame 5 of 10 on the way from (0, 0) to (100, 50) gives (50, 25).
    EXPECT_FLOAT_EQ(star->getPositionX(), 50.0f); // tweened half way
    EXPECT_FLOAT_EQ(star->getPositionY(), 25.0f);
    // A key without tween holds its value until the next key, so the rotation stays 0 here and
    // jumps to 90 by frame 10.
    EXPECT_FLOAT_EQ(star->getRotation(), 0.0f); // this key does not tween
    EXPECT_TRUE(star->isVisible());
    EXPECT_EQ(star->getContentSize(), Size(16, 16));

    harness->steps(5);
    EXPECT_EQ(lastFrameCalls, 1);
    EXPECT_EQ(star->getPosition(), Vec2(100, 50));
    EXPECT_FLOAT_EQ(star->getScaleX(), 2.0f);
    EXPECT_FLOAT_EQ(star->getScaleY(), 3.0f);
    EXPECT_FLOAT_EQ(star->getRotation(), 90.0f);
    EXPECT_EQ(star->getOpacity(), 200);
    EXPECT_TRUE(star->isVisible());
    EXPECT_EQ(star->getContentSize(), Size(16, 8)); // the blue frame from frame 8 on

    // Ten steps beyond the end: a clip that does not loop holds its last frame and must not report
    // its end again.
    harness->steps(10);
    EXPECT_EQ(lastFrameCalls, 1);
    EXPECT_EQ(clipEndCalls, 1);
    EXPECT_FALSE(timeline->isPlaying());
    EXPECT_EQ(timeline->getCurrentFrame(), 10);
    EXPECT_EQ(star->getPosition(), Vec2(100, 50));
}

TEST_F(TimelineTest, LoopingClipStartsOverAndReportsEveryEnd)
{
    int lastFrameCalls = 0;
    timeline->setLastFrameCallFunc([&] { ++lastFrameCalls; });
    timeline->play("kaishi", true);
    // Frame 0 is shown by play itself, steps 1 to 10 reach frame 10, and step 11 wraps to 0, so
    // one round takes 11 steps.
    harness->steps(11);
    EXPECT_EQ(timeline->getCurrentFrame(), 0);
    EXPECT_EQ(star->getPosition(), Vec2(0, 0));
    // That makes 32 steps in all; the last frame is reached at steps 10, 21 and 32, hence three
    // calls.
    harness->steps(21);
    EXPECT_EQ(lastFrameCalls, 3);
    EXPECT_TRUE(timeline->isPlaying());
}

TEST_F(TimelineTest, GotoFrameAndPauseHoldsTheFrame)
{
    // The jump applies the keyed values of frame 15 although no clip was started, and the steps
    // after it must not move on.
    timeline->gotoFrameAndPause(15);
    harness->steps(10);
    EXPECT_EQ(timeline->getCurrentFrame(), 15);
    EXPECT_FALSE(timeline->isPlaying());
    EXPECT_FALSE(star->isVisible());
    EXPECT_EQ(star->getPosition(), Vec2(50, 25));
}

TEST_F(TimelineTest, FrameRangesAndEventsAsPlayed)
{
    std::vector<std::string> events;
    timeline->setFrameEventCallFunc([&](Frame* frame) {
        auto* event = dynamic_cast<EventFrame*>(frame);
        // ASSERT_NE returns from the lambda alone, not from the test, and needs the lambda to
        // return void.
        ASSERT_NE(event, nullptr);
        EXPECT_EQ(event->getNode(), root);
        events.push_back(event->getEvent() + "@" + std::to_string(event->getFrameIndex()));
    });
    // A range given by its frames plays through both clips' events, once.
    timeline->gotoFrameAndPlay(2, 14, false);
    // Going from 2 to 14 takes 12 steps; the spare ones would bring a second "flash@3" if the
    // range repeated.
    harness->steps(30);
    EXPECT_EQ(events, (std::vector<std::string>{"flash@3", "close@12"}));
    EXPECT_EQ(timeline->getCurrentFrame(), 14);

    // The one-argument form plays to the end of the timeline and starts over from its frame.
    events.clear();
    // Four steps lead from 16 to 20, and the fifth wraps to 16, the start of the range, not to
    // frame 0.
    timeline->gotoFrameAndPlay(16);
    harness->steps(4);
    EXPECT_EQ(timeline->getCurrentFrame(), 20);
    harness->steps(1);
    EXPECT_EQ(timeline->getCurrentFrame(), 16);
    EXPECT_TRUE(timeline->isPlaying());
}

TEST_F(TimelineTest, CallbacksMayChainClipsAndStopAllActionsEndsIt)
{
    timeline->setLastFrameCallFunc([this] {
        // While the callback runs, the end frame is still that of the clip that just ended. The
        // check stops the chain: without it, the end of jieshu at frame 20 would start jieshu
        // again.
        if (timeline->getEndFrame() == 10)
            timeline->play("jieshu", false);
    });
    timeline->play("kaishi", false);
    harness->steps(10);
    // The tenth step ended kaishi and the callback started jieshu within it, so three more steps
    // lead from 11 to 14.
    EXPECT_EQ(timeline->getStartFrame(), 11);
    EXPECT_TRUE(timeline->isPlaying());
    harness->steps(3);
    EXPECT_EQ(timeline->getCurrentFrame(), 14);

    // The test holds no reference to the timeline, so after this it looks at star and root alone.
    root->stopAllActions();
    Vec2 before = star->getPosition();
    harness->steps(5);
    EXPECT_EQ(star->getPosition(), before);
    EXPECT_EQ(root->getNumberOfRunningActions(), 0);
}

TEST_F(TimelineTest, UnknownClipIsLoggedAndChangesNothing)
{
    timeline->play("nope", false);
    EXPECT_TRUE(logged("no clip named \"nope\""));
    EXPECT_FALSE(timeline->isPlaying());
}
