/*
 * Runs a scrolling notice in a headless scene and checks its text frame by frame: it starts at x
 * 700, moves left one unit a frame and returns to 700 when a pass ends. The fixture puts a single
 * notice on the owner layer, and the scrolling tests call show, then step a few frames or let
 * runToEnd step until the text hides. The clipping test needs no show, because the strip is
 * already in place after SetUp.
 */
#include "PublicUIFixture.h"

#include "2d/ClippingNode.h"
#include "2d/DrawNode.h"
#include "base/Scheduler.h"
#include "common/PublicUI/UINotice.h"
#include "ui/Text.h"

using namespace cocos2d;

class NoticeTest : public PublicUITest {
protected:
    void SetUp() override
    {
        PublicUITest::SetUp();
        notice = UINotice::create();
        owner->addChild(notice);
        notice->setPosition(270, 600);
        harness->step();
    }

    // Steps frames until the text stops scrolling; counts the passes that end (returns to x 700).
    int runToEnd(int maxFrames = 20000)
    {
        int passes = 0;
        ui::Text* text = notice->getNoticeText();
        // The frame limit ends the loop even if the text never hides; the caller's visibility
        // check then fails instead of the test hanging.
        for (int i = 0; i < maxFrames && text->isVisible(); ++i) {
            const float before = text->getPositionX();
            harness->step();
            // Scrolling only lowers x, so a rise means a pass has ended. The check also runs after
            // the step that hides the text, so the last pass is counted.
            if (text->getPositionX() > before)
                ++passes;
        }
        return passes;
    }

    UINotice* notice = nullptr;
};

TEST_F(NoticeTest, ScrollsTheGivenNumberOfPassesAtLeastOneThenHides)
{
    struct Case {
        int times;
        int passes;
    };
    for (const Case& c : {Case{3, 3}, Case{1, 1}, Case{0, 1}, Case{-2, 1}}) {
        SCOPED_TRACE(c.times);
        notice->show("\xE6\xAC\xA2\xE8\xBF\x8E welcome", c.times);
        EXPECT_TRUE(notice->getNoticeText()->isVisible());
        EXPECT_EQ(notice->getNoticeText()->getPositionX(), 700);
        EXPECT_EQ(runToEnd(), c.passes);
        EXPECT_FALSE(notice->getNoticeText()->isVisible());
        EXPECT_FALSE(notice->getScheduler()->isScheduled(CC_SCHEDULE_SELECTOR(UINotice::scrollStep), notice));
    }
}

TEST_F(NoticeTest, MovesOneUnitAFrameWhateverTheFrameTime)
{
    notice->show("notice", 1);
    harness->step(1.0f / 60);
    harness->step(0.5f);
    // 700 less one for each of the two frames, though the second lasted thirty times as long as
    // the first.
    EXPECT_EQ(notice->getNoticeText()->getPositionX(), 698);
}

TEST_F(NoticeTest, NewlinesAreRemovedAndNothingElse)
{
    notice->show("first\nsecond \n\nthird", 1);
    EXPECT_EQ(notice->getNoticeText()->getString(), "firstsecond third");
}

TEST_F(NoticeTest, ShowWhileScrollingStartsOverWithTheNewTextAndCount)
{
    notice->show("old", 5);
    harness->steps(50);
    // The old text has moved 50 units by now, to 650, so an x of 700 proves a restart.
    notice->show("new", 2);
    EXPECT_EQ(notice->getNoticeText()->getPositionX(), 700);
    EXPECT_EQ(notice->getNoticeText()->getString(), "new");
    EXPECT_EQ(notice->getRemainingPasses(), 2);
    EXPECT_EQ(runToEnd(), 2);
}

TEST_F(NoticeTest, TextIsClippedToTheStrip)
{
    ASSERT_EQ(notice->getChildrenCount(), 1);
    auto* clip = dynamic_cast<ClippingNode*>(notice->getChildren().at(0));
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->getPosition(), Vec2(25, 0));
    EXPECT_EQ(notice->getNoticeText()->getParent(), clip);
    auto* stencil = dynamic_cast<DrawNode*>(clip->getStencil());
    ASSERT_NE(stencil, nullptr);
    // The polygon (25, 0) to (550, 30), with its border of width 2.
    const Rect drawn = stencil->getDrawnBounds();
    EXPECT_NEAR(drawn.getMinX(), 25, 2);
    EXPECT_NEAR(drawn.getMaxX(), 550, 2);
    EXPECT_NEAR(drawn.getMinY(), 0, 2);
    EXPECT_NEAR(drawn.getMaxY(), 30, 2);
}
