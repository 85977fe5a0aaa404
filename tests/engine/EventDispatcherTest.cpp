/*
 * Sends touches, mouse input, keys and custom events through the dispatcher and checks who hears
 * them and in what order. The fixture runs an empty scene; tests hang named nodes into it with
 * addNode, attach recording listeners with listen, and compare the shared log with the expected
 * entries. Listeners bound to a node follow the tree, where the node in front hears first and
 * children come before their parent. Listeners with a fixed priority come before or after that
 * whole group. Tests with several rounds clear the log in between.
 */
#include "2d/Layer.h"
#include "2d/Node.h"
#include "2d/Scene.h"
#include "base/Director.h"
#include "base/EventDispatcher.h"
#include "platform/HeadlessGLView.h"
#include "platform/HeadlessHarness.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace cocos2d;

namespace {

class EventDispatcherTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The scene has to be running before touches are sent, since listeners bound to nodes hear
        // nothing until their node is on stage.
        scene = Scene::create();
        h.runScene(scene);
        dispatcher = Director::getInstance()->getEventDispatcher();
    }

    // The parent keeps the node alive; the returned pointer is good while the node stays in the
    // tree or is retained.
    Node* addNode(Node* parent, const std::string& name, int z = 0)
    {
        Node* n = Node::create();
        n->setName(name);
        parent->addChild(n, z);
        return n;
    }

    // A touch listener on `node` that records every call under the node's name.
    EventListenerTouchOneByOne* listen(Node* node, bool claim, bool swallow)
    {
        auto* l = EventListenerTouchOneByOne::create();
        // The callbacks keep a copy of the name, so they do not reach for the node when they run.
        std::string name = node->getName();
        l->setSwallowTouches(swallow);
        l->onTouchBegan = [this, name, claim](Touch*, Event*) {
            log.push_back("began " + name);
            // True claims the touch, and the listener then gets its moves and its end; false means
            // it hears no more of this touch.
            return claim;
        };
        l->onTouchMoved = [this, name](Touch*, Event*) { log.push_back("moved " + name); };
        l->onTouchEnded = [this, name](Touch*, Event*) { log.push_back("ended " + name); };
        l->onTouchCancelled = [this, name](Touch*, Event*) { log.push_back("cancelled " + name); };
        // The dispatcher holds the listener from here on. A test that wants to use the pointer
        // after removal must retain it first.
        dispatcher->addEventListenerWithSceneGraphPriority(l, node);
        return l;
    }

    HeadlessHarness h;
    Scene* scene = nullptr;
    EventDispatcher* dispatcher = nullptr;
    std::vector<std::string> log;
};

using Log = std::vector<std::string>;

} // namespace

TEST_F(EventDispatcherTest, TouchOrderIsReverseDrawOrderWithChildrenFirst)
{
    // The scene's children stand in the order back (-5), box (0), later (0, added after box). Read
    // from the front this gives later, then box's children, button before below, then box itself,
    // then back.
    Node* box = addNode(scene, "box");
    Node* button = addNode(box, "button");
    Node* below = addNode(box, "below", -1);
    Node* later = addNode(scene, "later");
    Node* back = addNode(scene, "back", -5);
    // Listeners are added in another order than the expected one, so the order of registration
    // cannot pass for the right answer.
    for (Node* n : {box, button, below, later, back})
        listen(n, false, false);
    h.touchBegan(Vec2(1, 1));
    EXPECT_EQ(log, (Log{"began later", "began button", "began below", "began box", "began back"}));
}

TEST_F(EventDispatcherTest, ClaimAndSwallow)
{
    // bottom always claims and swallows, but it is asked last, so the outcome depends on what top
    // does.
    struct Case {
        const char* what;
        bool topClaims, topSwallows;
        Log expected;
    };
    const Case cases[] = {
        {"unclaimed passes on", false, true,
         {"began top", "began bottom", "moved bottom", "ended bottom"}},
        {"claimed without swallowing: both get it", true, false,
         {"began top", "began bottom", "moved top", "moved bottom", "ended top", "ended bottom"}},
        {"claimed and swallowed", true, true, {"began top", "moved top", "ended top"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Takes the nodes of the last round away together with their listeners, so a case starts
        // with an empty scene.
        scene->removeAllChildren();
        log.clear();
        Node* bottom = addNode(scene, "bottom");
        Node* top = addNode(scene, "top");
        listen(bottom, true, true);
        listen(top, c.topClaims, c.topSwallows);
        // The last argument gives a single move between start and end.
        h.drag(Vec2(1, 1), Vec2(5, 5), 1);
        EXPECT_EQ(log, c.expected);
    }
}

TEST_F(EventDispatcherTest, CancelStrayAndRepeatedTouches)
{
    Node* n = addNode(scene, "n");
    listen(n, true, true);
    h.touchMoved(Vec2(1, 1), 5); // never began: dropped
    h.touchEnded(Vec2(1, 1), 5);
    EXPECT_TRUE(log.empty());
    h.touchBegan(Vec2(1, 1), 1);
    h.touchBegan(Vec2(2, 2), 1); // began again while down: the first is cancelled
    h.touchCancelled(Vec2(2, 2), 1);
    h.touchEnded(Vec2(2, 2), 1); // already over
    // The first touch gives "began" and, when its id begins again, "cancelled". The second gives
    // the same pair through the explicit cancel, and the late end finds no touch to act on.
    EXPECT_EQ(log, (Log{"began n", "cancelled n", "began n", "cancelled n"}));
}

TEST_F(EventDispatcherTest, ListenersFollowTheRunningStateOfTheirNode)
{
    Node* offstage = Node::create();
    offstage->setName("offstage");
    // The node has no parent yet, so this reference keeps it alive until the test lets go of it.
    offstage->retain();
    listen(offstage, true, false);
    Node* hidden = addNode(scene, "hidden");
    hidden->setVisible(false); // visibility does not gate plain listeners
    listen(hidden, false, false);

    h.tap(Vec2(1, 1));
    // offstage is not running and stays silent. hidden hears the start but does not claim it, so
    // it gets no "ended".
    EXPECT_EQ(log, (Log{"began hidden"}));

    log.clear();
    scene->addChild(offstage); // waits until it enters, then fires
    h.tap(Vec2(1, 1));
    // offstage was added last and is therefore in front. It claims without swallowing, so hidden
    // is still asked.
    EXPECT_EQ(log, (Log{"began offstage", "began hidden", "ended offstage"}));

    log.clear();
    h.touchBegan(Vec2(1, 1));
    // Without cleanup the listener stays with the node but falls silent as the node leaves the
    // stage: the touch gets neither an end nor a cancel.
    offstage->removeFromParentAndCleanup(false); // leaves mid-touch
    h.touchEnded(Vec2(1, 1));
    EXPECT_EQ(log, (Log{"began offstage", "began hidden"}));
    offstage->release();
}

TEST_F(EventDispatcherTest, AddAndRemoveDuringDispatch)
{
    Node* a = addNode(scene, "a");
    Node* b = addNode(scene, "b");
    Node* c = addNode(scene, "c");
    listen(a, false, false);
    EventListenerTouchOneByOne* lb = listen(b, false, false);
    auto* lc = EventListenerTouchOneByOne::create();
    // c is in front, so this runs first and changes the listeners while the same touch is still
    // being delivered.
    lc->onTouchBegan = [&](Touch*, Event*) {
        log.push_back("began c");
        dispatcher->removeEventListener(lb);  // a lower one goes away at once
        listen(c, false, false);              // a new one waits for the next touch
        // Also removes the listener whose callback is running, so it has to stay alive until the
        // callback has returned.
        c->removeFromParent();                // and the node itself dies with its listeners
        return false;
    };
    dispatcher->addEventListenerWithSceneGraphPriority(lc, c);
    h.touchBegan(Vec2(1, 1));
    // b is missing because its listener went before its turn, and c appears once because the
    // listener added during the dispatch was not asked.
    EXPECT_EQ(log, (Log{"began c", "began a"}));
    log.clear();
    h.step();
    // The first touch was never ended, so this one gets an id of its own.
    h.touchBegan(Vec2(1, 1), 1);
    EXPECT_EQ(log, (Log{"began a"}));
}

TEST_F(EventDispatcherTest, RemovedRetainedListenerCanBeAddedAgain)
{
    Node* shade = addNode(scene, "shade");
    EventListenerTouchOneByOne* l = listen(shade, true, true);
    // Removal drops the dispatcher's reference; without this one the listener could not be added
    // again.
    l->retain();
    dispatcher->removeEventListener(l);
    dispatcher->removeEventListener(l); // twice: harmless
    h.tap(Vec2(1, 1));
    EXPECT_TRUE(log.empty());
    dispatcher->addEventListenerWithSceneGraphPriority(l, shade);
    dispatcher->addEventListenerWithSceneGraphPriority(l, shade); // already registered: ignored
    h.tap(Vec2(1, 1));
    EXPECT_EQ(log, (Log{"began shade", "ended shade"}));
    // The count is what proves that the second add was ignored. The listener swallows its touches,
    // so a duplicate would have stayed silent in the log.
    EXPECT_EQ(dispatcher->getListenerCount(), 1u);
    dispatcher->removeEventListenersForTarget(shade);
    EXPECT_EQ(dispatcher->getListenerCount(), 0u);
    l->release();
}

TEST_F(EventDispatcherTest, FixedPrioritiesAroundTheSceneGraph)
{
    Node* n = addNode(scene, "node");
    listen(n, false, false);
    // Adds a listener without a node that logs its priority and never claims, so the touch goes on
    // to the next one.
    auto fixed = [&](int priority) {
        auto* l = EventListenerTouchOneByOne::create();
        l->onTouchBegan = [this, priority](Touch*, Event*) {
            log.push_back("began " + std::to_string(priority));
            return false;
        };
        dispatcher->addEventListenerWithFixedPriority(l, priority);
    };
    fixed(5);
    fixed(-1);
    fixed(1);
    fixed(-10);
    fixed(0); // reserved: refused
    h.touchBegan(Vec2(1, 1));
    // Negative priorities come first, then the node's listener in the place of 0, then the
    // positive ones, rising within each group. The refused 0 leaves no entry.
    EXPECT_EQ(log, (Log{"began -10", "began -1", "began node", "began 1", "began 5"}));
}

TEST_F(EventDispatcherTest, MouseKeyboardAndCustomEvents)
{
    Layer* layer = Layer::create();
    scene->addChild(layer);
    layer->setName("layer");
    auto* mouse = EventListenerMouse::create();
    mouse->onMouseDown = [&](EventMouse* e) {
        // The casts drop the fraction, which keeps the log entries plain whole numbers.
        log.push_back("down " + std::to_string(e->getMouseButton()) + " " + std::to_string((int)e->getCursorX()) +
                      "," + std::to_string((int)e->getCursorY()));
    };
    mouse->onMouseMove = [&](EventMouse* e) { log.push_back("move " + std::to_string((int)e->getCursorY())); };
    mouse->onMouseScroll = [&](EventMouse* e) { log.push_back("scroll " + std::to_string((int)e->getScrollY())); };
    dispatcher->addEventListenerWithSceneGraphPriority(mouse, layer);
    listen(layer, true, true); // a swallowing touch listener does not swallow mouse events

    auto* keys = EventListenerKeyboard::create();
    // Just the release is listened for, so a key stroke leaves one entry.
    keys->onKeyReleased = [&](EventKeyboard::KeyCode code, Event*) {
        log.push_back("key " + std::to_string(static_cast<int>(code)));
    };
    dispatcher->addEventListenerWithSceneGraphPriority(keys, layer);
    int custom = 0;
    void* seen = nullptr;
    dispatcher->addCustomEventListener("CUSTOM_EVENT_CLOSE_CHIPNODE", [&](EventCustom* e) {
        ++custom;
        seen = e->getUserData();
    });

    h.mouseDown(Vec2(100, 600), 1); // right button: no touch
    h.mouseUp(Vec2(100, 600), 1);
    h.mouseMove(Vec2(10, 20));
    h.mouseScroll(0, -2);
    h.key(EventKeyboard::KeyCode::KEY_ESCAPE);
    h.key(EventKeyboard::KeyCode::KEY_TAB);
    h.key(EventKeyboard::KeyCode::KEY_ENTER);
    // The key numbers are the values of the KeyCode enum for escape, tab and enter, so renumbering
    // the enum breaks this line.
    EXPECT_EQ(log, (Log{"down 1 100,600", "move 20", "scroll -2", "key 6", "key 8", "key 164"}));

    log.clear();
    h.mouseDown(Vec2(3, 4), 0); // the left button is also touch 0
    h.mouseMove(Vec2(5, 6));
    h.mouseUp(Vec2(5, 6), 0);
    // The mouse event is delivered before the touch made from it. Letting go logs just "ended
    // layer", as no listener for the button's release was set.
    EXPECT_EQ(log, (Log{"down 0 3,4", "began layer", "move 6", "moved layer", "ended layer"}));

    int data = 7;
    dispatcher->dispatchCustomEvent("CUSTOM_EVENT_CLOSE_CHIPNODE", &data);
    dispatcher->dispatchCustomEvent("CUSTOM_EVENT_OUTCARD_END", nullptr); // nobody listens
    // Dispatch is immediate: the counter and the pointer to the local variable are already there
    // when the call returns.
    EXPECT_EQ(custom, 1);
    EXPECT_EQ(seen, &data);
}

TEST(EventDispatcherView, RemoveAllAndTouchLocationsInDesignSpace)
{
    HeadlessHarness::Options o;
    o.frameSize = Size(1536, 1000); // wider than the design aspect vertically: letter-boxed
    // A harness of its own, because the window size has to be set before it is built.
    HeadlessHarness wide(o);
    Scene* s = Scene::create();
    wide.runScene(s);
    EventDispatcher* d = Director::getInstance()->getEventDispatcher();
    Vec2 seen;
    auto* l = EventListenerTouchOneByOne::create();
    l->onTouchBegan = [&](Touch* t, Event*) {
        seen = t->getLocation();
        return true;
    };
    d->addEventListenerWithSceneGraphPriority(l, s);
    // Window pixel (768, 500) is the centre of the window and of the design area.
    wide.view()->handleTouchBegan(0, Vec2(768, 500));
    // The scale is the smaller of 1536 / 1136, about 1.352, and 1000 / 640, about 1.563. That
    // leaves bars above and below, and the centre maps to half of 1136 x 640, which is (568, 320).
    EXPECT_NEAR(seen.x, 568.0f, 1e-3f);
    EXPECT_NEAR(seen.y, 320.0f, 1e-3f);
    wide.view()->handleTouchEnded(0, Vec2(768, 500));
    d->removeAllEventListeners();
    EXPECT_EQ(d->getListenerCount(), 0u);

    // The node's own chain starts afresh: only the listener added afterwards hears, and removing
    // the node's listeners finds it.
    int heard = 0;
    auto* again = EventListenerTouchOneByOne::create();
    again->onTouchBegan = [&](Touch*, Event*) {
        ++heard;
        return false;
    };
    d->addEventListenerWithSceneGraphPriority(again, s);
    wide.view()->handleTouchBegan(0, Vec2(768, 500));
    wide.view()->handleTouchEnded(0, Vec2(768, 500));
    EXPECT_EQ(heard, 1);
    d->removeEventListenersForTarget(s);
    EXPECT_EQ(d->getListenerCount(), 0u);
    // The pointer may still be read after the removal, because no frame has passed and the pool
    // holds its reference until then.
    EXPECT_FALSE(again->isRegistered());
}

// The order of delivery is kept between events; every change of the tree, the z orders, the
// listeners or the running scene must show in the next event.
TEST_F(EventDispatcherTest, OrderFollowsEveryChangeBetweenEvents)
{
    Node* a = addNode(scene, "a");
    Node* b = addNode(scene, "b");
    Node* c = addNode(b, "c");
    for (Node* n : {a, b, c})
        listen(n, false, false);
    // Sends one touch and returns a copy of the log. No listener here claims, so the end adds no
    // entry and a call shows just the order of asking.
    auto began = [&] {
        log.clear();
        h.touchBegan(Vec2(1, 1), 1);
        h.touchEnded(Vec2(1, 1), 1);
        return log;
    };
    EXPECT_EQ(began(), (Log{"began c", "began b", "began a"}));
    // a was behind b at the same z order; 3 brings it in front.
    a->setLocalZOrder(3);
    EXPECT_EQ(began(), (Log{"began a", "began c", "began b"}));
    // Keeps c alive between leaving b and joining a.
    c->retain();
    c->removeFromParent();
    a->addChild(c);
    c->release();
    listen(c, false, false); // the old listener went with the cleanup
    // c now hears as a child of a, and so before a, with b behind both.
    EXPECT_EQ(began(), (Log{"began c", "began a", "began b"}));
    scene->reorderChild(b, 9);
    EXPECT_EQ(began(), (Log{"began b", "began c", "began a"}));
    auto* fixed = EventListenerTouchOneByOne::create();
    fixed->onTouchBegan = [this](Touch*, Event*) {
        log.push_back("began fixed");
        return false;
    };
    dispatcher->addEventListenerWithFixedPriority(fixed, 1);
    EXPECT_EQ(began(), (Log{"began b", "began c", "began a", "began fixed"}));
    // Moves the registered listener from behind the scene graph to in front of it without adding
    // it again.
    dispatcher->setPriority(fixed, -1);
    EXPECT_EQ(began(), (Log{"began fixed", "began b", "began c", "began a"}));
    // With true the children's listeners go as well, so c falls silent together with a.
    dispatcher->removeEventListenersForTarget(a, true);
    EXPECT_EQ(began(), (Log{"began fixed", "began b"}));
    // A paused listener keeps its registration, which is why resuming is enough to hear it again.
    dispatcher->pauseEventListenersForTarget(b);
    EXPECT_EQ(began(), (Log{"began fixed"}));
    dispatcher->resumeEventListenersForTarget(b);
    // Bound to no node, so it would outlast the scene change below and has to be removed by hand.
    dispatcher->removeEventListener(fixed);
    EXPECT_EQ(began(), (Log{"began b"}));

    Scene* next = Scene::create();
    Node* d = addNode(next, "d");
    // The scene is not running yet, so the listener waits until the switch in the next step.
    listen(d, false, false);
    Director::getInstance()->replaceScene(next);
    h.step();
    EXPECT_EQ(began(), (Log{"began d"}));
}

// Listeners leave in any order, also after the emptied slots were dropped in between, and a
// listener that left is not found again.
TEST_F(EventDispatcherTest, RemovalInAnyOrderAfterSlotsWereDropped)
{
    // Counts are compared with this starting value, so listeners that were there before do not
    // matter.
    const size_t base = dispatcher->getListenerCount();
    std::vector<EventListenerTouchOneByOne*> listeners;
    for (int i = 0; i < 12; ++i) {
        EventListenerTouchOneByOne* l = listen(addNode(scene, "n" + std::to_string(i)), false, false);
        // The pointers are used again after removal, to remove one twice and to ask for
        // isRegistered, so the test needs its own reference.
        l->retain();
        listeners.push_back(l);
    }
    // Every other one, then a few more: the emptied slots become the majority and are dropped.
    for (int i : {1, 3, 5, 7, 9, 11, 0})
        dispatcher->removeEventListener(listeners[i]);
    // Seven of the twelve are gone, which leaves 2, 4, 6, 8 and 10.
    EXPECT_EQ(dispatcher->getListenerCount(), base + 5);
    // The remaining listeners may have moved to other slots by now, so a position remembered from
    // before must not lead to removing somebody else.
    dispatcher->removeEventListener(listeners[3]); // gone already
    EXPECT_EQ(dispatcher->getListenerCount(), base + 5);
    h.touchBegan(Vec2(1, 1));
    EXPECT_EQ(log, (Log{"began n10", "began n8", "began n6", "began n4", "began n2"}));
    // Neither the order of adding nor its reverse, so that removal cannot rely on the listener
    // being first or last.
    for (int i : {8, 2, 10, 4, 6})
        dispatcher->removeEventListener(listeners[i]);
    EXPECT_EQ(dispatcher->getListenerCount(), base);
    for (EventListenerTouchOneByOne* l : listeners) {
        EXPECT_FALSE(l->isRegistered());
        l->release();
    }
}
