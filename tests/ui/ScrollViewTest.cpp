/*
 * Drives scroll views with simulated touches and with jumps, and checks where the inner container
 * ends up. Its position runs from view size minus container size up to 0: with makeView's sizes,
 * from 400 - 1000 = -600 to 0. The drag tests also record a child button's events, because one
 * touch may end as a press of the button or as a scroll of the view, but not both. Points given to
 * the harness are world coordinates, while children are placed in the container.
 */
#include "UIFixture.h"

#include <algorithm>

using namespace cocos2d;
using TouchType = ui::Widget::TouchEventType;
using Events = std::vector<TouchType>;

namespace {

// A 400 x 100 horizontal view at (100, 100) onto a 1000 x 100 container.
ui::ScrollView* makeView(Node* parent)
{
    ui::ScrollView* view = ui::ScrollView::create();
    // With the anchor at zero, a child's world position is its own plus (100, 100) plus the
    // container's offset.
    view->setAnchorPoint(Vec2::ZERO);
    view->setPosition(Vec2(100, 100));
    view->setContentSize(Size(400, 100));
    view->setDirection(ui::ScrollView::Direction::HORIZONTAL);
    view->setInnerContainerSize(Size(1000, 100));
    parent->addChild(view);
    return view;
}

} // namespace

TEST_F(UITest, DragOnAChildButtonCancelsItAndScrolls)
{
    ui::ScrollView* view = makeView(scene);
    ui::Button* b = button(view, Vec2(150, 50)); // world (250, 150)
    Events events;
    record(b, &events);

    // The finger moves 80 to the left and the container follows by the full 80, including the part
    // travelled before the button was cancelled.
    harness->drag(Vec2(250, 150), Vec2(170, 150), 8);
    EXPECT_EQ(events.front(), TouchType::BEGAN);
    EXPECT_EQ(events.back(), TouchType::CANCELED);
    EXPECT_EQ(std::count(events.begin(), events.end(), TouchType::ENDED), 0);
    EXPECT_EQ(std::count(events.begin(), events.end(), TouchType::CANCELED), 1);
    EXPECT_FLOAT_EQ(view->getInnerContainerPosition().x, -80.0f);

    // A small wobble is still a press.
    events.clear();
    // The container has moved by -80, so the button's centre is now at world x 170. Five units are
    // too few to count as a drag.
    harness->drag(Vec2(170, 150), Vec2(175, 150), 2);
    EXPECT_EQ(events.back(), TouchType::ENDED);
    EXPECT_FLOAT_EQ(view->getInnerContainerPosition().x, -80.0f);
}

TEST_F(UITest, ChildThatDoesNotSwallowScrollsTheViewOnce)
{
    ui::ScrollView* view = makeView(scene);
    ui::Button* b = button(view, Vec2(150, 50));
    b->setSwallowTouches(false);
    // The touch now reaches the view both through the child and directly; if both moved the
    // container it would end at -160.
    harness->drag(Vec2(250, 150), Vec2(170, 150), 8);
    EXPECT_FLOAT_EQ(view->getInnerContainerPosition().x, -80.0f);
    b->removeFromParent();
    // With the button gone the touch lands on the view, and 50 more to the left make -130.
    harness->drag(Vec2(250, 150), Vec2(200, 150), 5); // the view itself again
    EXPECT_FLOAT_EQ(view->getInnerContainerPosition().x, -130.0f);
}

TEST_F(UITest, MovesAcrossTheScrollDirectionDoNotDrag)
{
    ui::ScrollView* view = makeView(scene);
    ui::Button* b = button(view, Vec2(150, 50));
    // The button now covers world y 100 to 200, so the finger is still on it at 190 and the touch
    // can end as a press.
    b->setContentSize(Size(100, 100));
    Events events;
    record(b, &events);
    harness->drag(Vec2(250, 150), Vec2(250, 190), 4);
    EXPECT_EQ(events.back(), TouchType::ENDED);
    EXPECT_FLOAT_EQ(view->getInnerContainerPosition().x, 0.0f);
}

TEST_F(UITest, DraggingTheViewItselfStopsAtTheEdges)
{
    ui::ScrollView* view = makeView(scene);
    harness->drag(Vec2(450, 150), Vec2(50, 150), 4);
    // Still short of the limit of -600, so the whole distance counts.
    EXPECT_FLOAT_EQ(view->getInnerContainerPosition().x, -400.0f);
    // Each drag goes 340 to the right: the first brings -400 to -60, the second would reach 280
    // and is held at 0.
    harness->drag(Vec2(150, 150), Vec2(490, 150), 4);
    harness->drag(Vec2(150, 150), Vec2(490, 150), 4);
    EXPECT_FLOAT_EQ(view->getInnerContainerPosition().x, 0.0f);
}

TEST_F(UITest, ChildScrolledOutOfTheViewTakesNoTouch)
{
    ui::ScrollView* view = makeView(scene);
    // The button spans world x 500 to 600, while the view ends at 500.
    ui::Button* b = button(view, Vec2(450, 50)); // world (550, 150): outside the view
    Events events;
    record(b, &events);
    harness->tap(Vec2(550, 150));
    EXPECT_TRUE(events.empty());
    // Half of the 600 that can be scrolled gives -300, and 100 + 450 - 300 = 250.
    view->jumpToPercentHorizontal(50); // container at -300: the button at world 250
    harness->tap(Vec2(250, 150));
    // One BEGAN and one ENDED.
    EXPECT_EQ(events.size(), 2u);
}

TEST_F(UITest, JumpsPlaceTheContainerAtItsEdges)
{
    ui::ScrollView* view = ui::ScrollView::create();
    view->setContentSize(Size(200, 100));
    view->setDirection(ui::ScrollView::Direction::BOTH);
    view->setInnerContainerSize(Size(500, 300));
    // A bigger container keeps its top at the view's top.
    EXPECT_EQ(view->getInnerContainerPosition(), Vec2(0, -200));
    // The rows run in order on one view. A jump along one axis keeps the other, so an expected
    // value can depend on the row before: jumpToBottom still has x at -300 from jumpToRight.
    struct Case {
        void (ui::ScrollView::*jump)();
        Vec2 expected;
    } cases[] = {
        {&ui::ScrollView::jumpToRight, Vec2(-300, -200)}, {&ui::ScrollView::jumpToBottom, Vec2(-300, 0)},
        {&ui::ScrollView::jumpToLeft, Vec2(0, 0)},        {&ui::ScrollView::jumpToTop, Vec2(0, -200)},
        {&ui::ScrollView::jumpToBottomRight, Vec2(-300, 0)}, {&ui::ScrollView::jumpToTopLeft, Vec2(0, -200)},
    };
    for (const Case& c : cases) {
        (view->*c.jump)();
        EXPECT_EQ(view->getInnerContainerPosition(), c.expected);
    }
    // Never smaller than the view.
    view->setInnerContainerSize(Size(10, 10));
    EXPECT_EQ(view->getInnerContainerSize(), Size(200, 100));
    EXPECT_EQ(view->getInnerContainerPosition(), Vec2(0, 0));
}

TEST_F(UITest, ScrollViewChildrenLiveInTheInnerContainer)
{
    ui::ScrollView* view = makeView(scene);
    ui::Button* b = button(view, Vec2(10, 10));
    b->setName("Button_room");
    b->setTag(20007);
    // addChild passes the child on to the inner container; the count and the lookups below must
    // look there as well.
    EXPECT_EQ(b->getParent(), view->getInnerContainer());
    EXPECT_EQ(view->getChildrenCount(), 1);
    EXPECT_EQ(view->getChildByName("Button_room"), b);
    EXPECT_EQ(view->getChildByTag(20007), b);
    EXPECT_EQ(ui::Helper::seekWidgetByName(scene, "Button_room"), b);
    view->removeAllChildren();
    EXPECT_EQ(view->getChildrenCount(), 0);
    // Only the content goes; the container itself stays for children added later.
    EXPECT_NE(view->getInnerContainer(), nullptr);
}
