/*
 * Checks which widget gets a touch and which events its handler then hears. The fixture's button()
 * places a 100 x 40 button and record() collects its events into a vector, while the harness plays
 * the finger. Touches are offered from the topmost node down, so the order of adding nodes decides
 * who is asked first, and a widget that takes a touch normally keeps it from those below. A tap
 * without movement gives BEGAN and ENDED; MOVED appears when the finger moves in between.
 */
#include "UIFixture.h"

#include "base/EventDispatcher.h"
#include "base/EventListenerTouch.h"

#include <functional>

using namespace cocos2d;
using TouchType = ui::Widget::TouchEventType;
using Events = std::vector<TouchType>;

// Press at one point, move, release at another: what the button reports, and whether it clicks.
TEST_F(UITest, ReleaseInsideEndsAndReleaseOutsideCancels)
{
    struct Case {
        Vec2 release;
        Events expected;
        int clicks;
    } cases[] = {
        {Vec2(300, 300), {TouchType::BEGAN, TouchType::MOVED, TouchType::ENDED}, 1},
        {Vec2(349, 319), {TouchType::BEGAN, TouchType::MOVED, TouchType::ENDED}, 1}, // the edge counts
        {Vec2(300, 400), {TouchType::BEGAN, TouchType::MOVED, TouchType::CANCELED}, 0},
        {Vec2(351, 300), {TouchType::BEGAN, TouchType::MOVED, TouchType::CANCELED}, 0},
    };
    // The button covers x 250 to 350 and y 280 to 320, so (349, 319) is just inside and (351, 300)
    // just outside. MOVED is reported in both cases; the release point alone decides between ENDED
    // with a click and CANCELED without one.
    for (const Case& c : cases) {
        ui::Button* b = button(scene, Vec2(300, 300));
        Events events;
        int clicks = 0;
        record(b, &events);
        b->addClickEventListener([&](Ref*) { ++clicks; });
        // The press differs from every release point, so the move that follows is a real one.
        harness->touchBegan(Vec2(290, 305));
        harness->touchMoved(c.release);
        harness->touchEnded(c.release);
        EXPECT_EQ(events, c.expected) << c.release.x << "," << c.release.y;
        EXPECT_EQ(clicks, c.clicks);
        // The next round puts its button at the same place, so this one has to go first.
        b->removeFromParent();
    }
}

// There is one handler slot: a second registration must silence the first, not add to it.
TEST_F(UITest, RegisteringAgainReplacesTheHandler)
{
    ui::Button* b = button(scene, Vec2(300, 300));
    int first = 0, second = 0;
    b->addTouchEventListener([&](Ref*, TouchType t) { first += t == TouchType::ENDED; });
    b->addTouchEventListener([&](Ref* sender, TouchType t) {
        EXPECT_EQ(sender, b);
        second += t == TouchType::ENDED;
    });
    harness->tap(Vec2(300, 300));
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
}

// A widget that must not take the touch leaves it to what lies below.
TEST_F(UITest, HiddenDisabledOrClippedWidgetsTakeNothing)
{
    // Each case changes the holder or the button through setup and says whether the button should
    // still take the touch. "not bright" changes the look alone, so it still does.
    struct Case {
        const char* name;
        std::function<void(ui::Layout* holder, ui::Button* b)> setup;
        bool takes;
    } cases[] = {
        {"plain", [](ui::Layout*, ui::Button*) {}, true},
        {"hidden", [](ui::Layout*, ui::Button* b) { b->setVisible(false); }, false},
        {"hidden parent", [](ui::Layout* holder, ui::Button*) { holder->setVisible(false); }, false},
        {"disabled", [](ui::Layout*, ui::Button* b) { b->setEnabled(false); }, false},
        {"disabled parent", [](ui::Layout* holder, ui::Button*) { holder->setEnabled(false); }, false},
        {"touch off", [](ui::Layout*, ui::Button* b) { b->setTouchEnabled(false); }, false},
        {"not bright", [](ui::Layout*, ui::Button* b) { b->setBright(false); }, true},
        // The holder clips at x = 320; the touch at x = 330 is on the button but outside the holder.
        {"clipped", [](ui::Layout* holder, ui::Button*) { holder->setClippingEnabled(true); }, false},
        {"unclipped", [](ui::Layout*, ui::Button*) {}, true},
    };
    for (const Case& c : cases) {
        int below = 0;
        auto catcher = EventListenerTouchOneByOne::create();
        // The comma expression counts the touch and then returns true to claim it.
        catcher->onTouchBegan = [&](Touch*, Event*) { return ++below, true; };
        // The floor is added before the holder and so lies below it. Its listener hears a touch
        // only when the button has let it pass.
        Node* floor = Node::create();
        scene->addChild(floor);
        scene->getEventDispatcher()->addEventListenerWithSceneGraphPriority(catcher, floor);

        ui::Layout* holder = ui::Layout::create();
        holder->setAnchorPoint(Vec2::ZERO);
        holder->setContentSize(Size(320, 640));
        scene->addChild(holder);
        ui::Button* b = button(holder, Vec2(300, 300));
        // The state is set before the tap, so the first touch already meets it.
        c.setup(holder, b);
        Events events;
        record(b, &events);

        harness->tap(Vec2(330, 300));
        EXPECT_EQ(!events.empty(), c.takes) << c.name;
        // Exactly one side must get the touch: with the button taking it the count stays 0,
        // otherwise it is 1. Checking both shows that a refused touch is passed on and not lost.
        EXPECT_EQ(below, c.takes ? 0 : 1) << c.name;
        holder->removeFromParent();
        // The catcher is bound to the floor and goes with it, so it does not count touches in the
        // next round.
        floor->removeFromParent();
    }
}

TEST_F(UITest, ScaledButtonHitsItsTransformedRectangle)
{
    ui::Button* b = button(scene, Vec2(300, 300));
    b->setScale(2.0f);
    b->setRotation(90); // now 80 wide and 200 high
    Events events;
    record(b, &events);
    // 95 above the centre lies within the half height of 100. Without the rotation the half height
    // would be 40 and the tap would miss.
    harness->tap(Vec2(300, 395));
    EXPECT_EQ(events.size(), 2u);
    events.clear();
    // 45 to the right lies beyond the half width of 40. Without the rotation the half width would
    // be 100, so this tap would wrongly hit.
    harness->tap(Vec2(345, 300));
    EXPECT_TRUE(events.empty());
}

// The modal-box pattern: a node swallowing every touch, with its own buttons drawn above it.
TEST_F(UITest, SwallowingBoxLetsItsOwnButtonsWorkAndNothingBelow)
{
    ui::Button* under = button(scene, Vec2(500, 300));
    Events underEvents;
    record(under, &underEvents);

    Node* box = Node::create();
    scene->addChild(box);
    auto swallow = EventListenerTouchOneByOne::create();
    swallow->setSwallowTouches(true);
    swallow->onTouchBegan = [](Touch*, Event*) { return true; };
    // The box has no size, but its listener accepts every point. It is ordered by the place of the
    // box in the scene: above the button added earlier and below the box's own child.
    scene->getEventDispatcher()->addEventListenerWithSceneGraphPriority(swallow, box);
    ui::Button* ok = button(box, Vec2(300, 300));
    Events okEvents;
    record(ok, &okEvents);

    harness->tap(Vec2(300, 300));
    harness->tap(Vec2(500, 300));
    EXPECT_EQ(okEvents, (Events{TouchType::BEGAN, TouchType::ENDED}));
    EXPECT_TRUE(underEvents.empty());

    // The listener leaves with the box, so the button underneath must work again at once.
    box->removeFromParent();
    harness->tap(Vec2(500, 300));
    EXPECT_EQ(underEvents, (Events{TouchType::BEGAN, TouchType::ENDED}));
}

TEST_F(UITest, SwallowingCanBeSwitchedOff)
{
    ui::Button* lower = button(scene, Vec2(300, 300));
    // Both buttons cover the same rectangle; the one added later lies on top and is asked first.
    ui::Button* upper = button(scene, Vec2(300, 300));
    Events lowerEvents, upperEvents;
    record(lower, &lowerEvents);
    record(upper, &upperEvents);
    harness->tap(Vec2(300, 300));
    EXPECT_EQ(upperEvents.size(), 2u);
    EXPECT_TRUE(lowerEvents.empty());
    // The upper button may still react itself, but the touch now goes on to the lower one, whose
    // two events come from the second tap alone.
    upper->setSwallowTouches(false);
    harness->tap(Vec2(300, 300));
    EXPECT_EQ(lowerEvents.size(), 2u);
}

TEST_F(UITest, WidgetRemovedAndAddedAgainStillTakesTouches)
{
    ui::Button* b = button(scene, Vec2(300, 300));
    // Removal gives up the scene's reference, which could be the last one. This extra one keeps
    // the button alive until the scene holds it again.
    b->retain();
    b->removeFromParent(); // cleanup drops its listener
    scene->addChild(b);
    b->release();
    Events events;
    record(b, &events);
    harness->tap(Vec2(300, 300));
    EXPECT_EQ(events.size(), 2u);
}

// The handler removes its own sender in the middle of a dispatch, and the rest of the tap must
// cope with that. The button may be freed by then, so the checks look at the scene and no longer
// at b.
TEST_F(UITest, HandlerMayRemoveTheWidget)
{
    ui::Button* b = button(scene, Vec2(300, 300));
    b->addTouchEventListener([](Ref* sender, TouchType t) {
        if (t == TouchType::BEGAN)
            static_cast<Node*>(sender)->removeFromParent();
    });
    harness->tap(Vec2(300, 300));
    harness->step();
    EXPECT_EQ(scene->getChildrenCount(), 0);
}
