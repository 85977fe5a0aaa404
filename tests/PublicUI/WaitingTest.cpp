/*
 * Checks the waiting indicator and the shade layer by tapping a button that lies beneath them and
 * counting its clicks. The indicator is reached through static show and hide calls on a parent; it
 * blocks touches from the start but becomes visible only after a delay, so the animation tests
 * first step until something shows. The shade is created directly and switched on and off.
 */
#include "PublicUIFixture.h"

#include "2d/Sprite.h"
#include "common/PublicUI/UIShadeLayer.h"
#include "common/PublicUI/UIWaiting.h"

using namespace cocos2d;

namespace {

bool shown(Node* waiting, const std::string& path)
{
    // A path that is not found counts as not shown. Only the node's own visible flag is read, so a
    // dot inside a hidden parent would still count as shown.
    Node* node = HeadlessHarness::find(waiting, "UIWaiting/" + path);
    return node && node->isVisible();
}

bool anythingShown(Node* waiting)
{
    for (const char* path : {"Sprite_cs", "Panel", "Node_text"})
        if (shown(waiting, path))
            return true;
    // The dim layer is added only when the indicator shows.
    return waiting->getChildrenCount() > 1;
}

} // namespace

class WaitingTest : public PublicUITest {};

TEST_F(WaitingTest, BlocksTouchesAtOnceButShowsOnlyAfterTheDelay)
{
    int clicks = 0;
    ui::Button* below = addButtonBelow(Vec2(100, 100), &clicks);
    UIWaiting* waiting = UIWaiting::show(owner);
    ASSERT_NE(waiting, nullptr);
    EXPECT_EQ(waiting->getTag(), 8765);
    EXPECT_EQ(waiting->getLocalZOrder(), 60000);
    harness->advance(0.2f);
    EXPECT_FALSE(anythingShown(waiting));
    tap(below);
    EXPECT_EQ(clicks, 0);

    // 0.2 s and 0.15 s together pass the 0.3 s delay.
    harness->advance(0.15f);
    EXPECT_TRUE(anythingShown(waiting));
    tap(below);
    EXPECT_EQ(clicks, 0);

    UIWaiting::hide(owner);
    harness->step();
    EXPECT_EQ(owner->getChildByTag(8765), nullptr);
    tap(below);
    EXPECT_EQ(clicks, 1);
}

TEST_F(WaitingTest, ShowAgainKeepsTheFirstIndicatorAndItsDelay)
{
    UIWaiting* first = UIWaiting::show(owner);
    harness->advance(0.2f);
    // If this second call restarted the delay, only 0.15 s of it would have run at the next check
    // and nothing would show yet.
    EXPECT_EQ(UIWaiting::show(owner), first);
    harness->advance(0.15f);
    EXPECT_TRUE(anythingShown(first));

    // After a hide a new indicator waits its own 0.3 seconds.
    UIWaiting::hide(owner);
    UIWaiting* second = UIWaiting::show(owner);
    harness->advance(0.2f);
    EXPECT_FALSE(anythingShown(second));
}

TEST_F(WaitingTest, HideWithoutAnIndicatorChangesNothing)
{
    Node* other = Node::create();
    owner->addChild(other);
    UIWaiting::hide(owner);
    EXPECT_EQ(owner->getChildrenCount(), 1);
    UIWaiting::hide(nullptr);
    EXPECT_EQ(UIWaiting::show(nullptr), nullptr);
    EXPECT_TRUE(logged("Assert failed: parent is null"));
}

TEST_F(WaitingTest, DotsBuildUpOverOneSecondAndStartAgain)
{
    UIWaiting* waiting = UIWaiting::show(owner);
    // Single frames stop close to the moment of showing, so the dots' cycle has barely begun when
    // the timed steps below start. The one-second limit keeps a missing indicator from looping for
    // ever.
    while (!anythingShown(waiting) && harness->now() < 1.0)
        harness->step();
    ASSERT_TRUE(anythingShown(waiting));
    struct Case {
        float step; // seconds of dots added by this frame
        bool dots[3];
    };
    const Case cases[] = {
        {0.3f, {true, false, false}},  // 0.3 s
        {0.25f, {true, true, false}},  // 0.55 s
        {0.25f, {true, true, true}},   // 0.8 s
        {0.25f, {false, false, false}}, // just over one second: all hidden, a new cycle
        {0.3f, {true, false, false}},
    };
    for (const Case& c : cases) {
        harness->step(c.step);
        SCOPED_TRACE(harness->now());
        EXPECT_EQ(shown(waiting, "Node_text/Sprite_dot1"), c.dots[0]);
        EXPECT_EQ(shown(waiting, "Node_text/Sprite_dot2"), c.dots[1]);
        EXPECT_EQ(shown(waiting, "Node_text/Sprite_dot3"), c.dots[2]);
    }
}

TEST_F(WaitingTest, TheSpinnerTurnsOnceEveryPointSixSeconds)
{
    UIWaiting* waiting = UIWaiting::show(owner);
    while (!anythingShown(waiting) && harness->now() < 1.0)
        harness->step();
    Node* spinner = HeadlessHarness::find(waiting, "UIWaiting/Sprite_cs");
    const float start = spinner->getRotation();
    harness->steps(72, 1.0f / 60); // 1.2 s: two turns, give or take the frame it started in
    // One turn in 0.6 s is 600 degrees a second, or 10 degrees a frame at 1/60 s, so a tolerance
    // of 11 allows one frame more or less.
    EXPECT_NEAR(spinner->getRotation() - start, 720.0f, 11.0f);
}

TEST_F(WaitingTest, ShadeBlocksTouchesOnlyWhileEnabled)
{
    int clicks = 0;
    ui::Button* below = addButtonBelow(Vec2(100, 100), &clicks);
    UIShadeLayer* shade = UIShadeLayer::create();
    // Above the button, which addButtonBelow adds at order 1.
    owner->addChild(shade, 2);
    harness->step();
    struct Step {
        int action; // 0 nothing, 1 enable, 2 disable
        int clicksAfter;
    };
    // The click counts are running totals. Enabling twice and disabling once lets the tap through
    // again (1 becomes 2), so enables do not add up; the last step shows that the shade can be
    // enabled again.
    for (const Step& s : {Step{0, 1}, Step{1, 1}, Step{1, 1}, Step{2, 2}, Step{1, 2}}) {
        if (s.action == 1)
            shade->enableShade();
        if (s.action == 2)
            shade->disableShade();
        tap(below);
        EXPECT_EQ(clicks, s.clicksAfter);
    }
}
