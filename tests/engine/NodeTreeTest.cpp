/*
 * Checks the life of nodes in the tree: drawing order, enter, exit and cleanup order, lookups,
 * rejected adds, reference counts, and what removal does to timers, actions and listeners. Probe
 * nodes write their life-cycle calls to the shared g_events log, which the tests compare as whole
 * sequences, so the place where each override logs relative to its base call matters. The NodeTree
 * fixture clears the log and supplies the harness, whose steps run frames and drain the
 * autorelease pool. Several tests step once before removing nodes, so that the tree holds the last
 * reference.
 */
#include "2d/Node.h"
#include "actions/Actions.h"
#include "2d/Scene.h"
#include "base/Director.h"
#include "base/ccLog.h"
#include "base/EventDispatcher.h"
#include "base/Scheduler.h"
#include "platform/HeadlessHarness.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace cocos2d;

namespace {

// Lives outside the fixture because Probe destructors may still write to it while a test is being
// torn down; SetUp discards such leftovers.
std::vector<std::string> g_events;

// Records its life-cycle calls and the order it is drawn in.
class Probe : public Node {
public:
    // Returns an autoreleased node: unless it is retained or added to a parent, it is destroyed
    // when the pool drains at the end of the frame.
    static Probe* create(const std::string& name)
    {
        auto* p = new Probe();
        p->setName(name);
        p->autorelease();
        return p;
    }
    void onEnter() override
    {
        // Logging after the base call puts children before their parent, since the base call is
        // what enters the children.
        Node::onEnter();
        g_events.push_back("enter " + getName());
    }
    void onExit() override
    {
        // Logged before the base call, so a parent's exit precedes those of its children; cleanup
        // below follows the same order.
        g_events.push_back("exit " + getName());
        Node::onExit();
    }
    void cleanup() override
    {
        g_events.push_back("cleanup " + getName());
        Node::cleanup();
    }
    // Ignores its arguments and draws nothing, which lets a test visit the tree with a null
    // renderer.
    void draw(Renderer*, const AffineTransform&, uint32_t) override { g_events.push_back("draw " + getName()); }
    // Runs before Node's destructor releases the children, so a parent is logged ahead of them.
    ~Probe() override { g_events.push_back("dtor " + getName()); }
};

class NodeTree : public ::testing::Test {
protected:
    void SetUp() override { g_events.clear(); }
    HeadlessHarness h;
};

} // namespace

TEST_F(NodeTree, DrawOrderFollowsZThenInsertion)
{
    Probe* root = Probe::create("root");
    root->retain();
    root->addChild(Probe::create("a"), 0);
    root->addChild(Probe::create("b"), -1);
    root->addChild(Probe::create("c"), 0);
    root->addChild(Probe::create("d"), 2);
    root->addChild(Probe::create("e"), -1);
    Probe* hidden = Probe::create("hidden");
    hidden->addChild(Probe::create("hidden-child"));
    hidden->setVisible(false);
    root->addChild(hidden, 1);
    // Moves a from the front of the z 0 group to behind d, which has z 2, so the children must be
    // sorted again before the visit.
    root->getChildByName("a")->setLocalZOrder(3);

    root->visit(nullptr, AffineTransform::IDENTITY, 0);
    // Children with negative z come before the root itself, and b stays ahead of e because it was
    // added first. The hidden node takes its child out of the drawing with it.
    std::vector<std::string> expected = {"draw b", "draw e", "draw root", "draw c", "draw d", "draw a"};
    EXPECT_EQ(g_events, expected);
    root->release();
}

TEST_F(NodeTree, EnterExitAndCleanupOrder)
{
    Scene* scene = Scene::create();
    Probe* parent = Probe::create("parent");
    parent->addChild(Probe::create("child"));
    scene->addChild(parent);
    h.runScene(scene);
    EXPECT_EQ(g_events, (std::vector<std::string>{"enter child", "enter parent"}));
    EXPECT_TRUE(parent->isRunning());

    g_events.clear();
    // Added to a running parent: enters at once.
    Probe* late = Probe::create("late");
    parent->addChild(late);
    EXPECT_TRUE(late->isRunning());
    EXPECT_EQ(g_events, (std::vector<std::string>{"enter late"}));

    h.step(); // the pool lets go; the tree alone keeps the nodes
    g_events.clear();
    parent->removeFromParent();
    // Removal makes three full passes over the subtree, exit, cleanup and destruction, each from
    // the parent down. The destructors run inside removeFromParent, so the parent pointer must not
    // be used afterwards.
    std::vector<std::string> expected = {"exit parent", "exit child",    "exit late",   "cleanup parent",
                                         "cleanup child", "cleanup late", "dtor parent", "dtor child",
                                         "dtor late"};
    EXPECT_EQ(g_events, expected);
}

TEST_F(NodeTree, RemovalWithoutCleanupKeepsTimers)
{
    Scene* scene = Scene::create();
    h.runScene(scene);
    Node* node = Node::create();
    scene->addChild(node);
    int calls = 0;
    node->schedule([&](float) { ++calls; }, "tick");
    // Without this reference the node would die once it is off the scene and the pool has drained.
    node->retain();

    node->removeFromParentAndCleanup(false);
    EXPECT_TRUE(node->isScheduled("tick"));
    h.step();
    EXPECT_EQ(calls, 0); // not running: paused
    scene->addChild(node);
    h.step();
    // One call, not two: the frame spent off the scene is not made up for.
    EXPECT_EQ(calls, 1);

    scene->removeChild(node, true);
    EXPECT_FALSE(node->isScheduled("tick"));
    node->release();
}

TEST_F(NodeTree, LookupsAndRemovalByTagAndName)
{
    Node* root = Node::create();
    Node* a = Node::create();
    Node* b = Node::create();
    Node* grandchild = Node::create();
    root->addChild(a, 0, 7);
    root->addChild(b, 0, "Button_ok");
    b->addChild(grandchild, 0, "deep");
    Node* twin = Node::create();
    root->addChild(twin, 0, 7);

    EXPECT_EQ(root->getChildByTag(7), a);        // first match
    EXPECT_EQ(root->getChildByName("Button_ok"), b);
    EXPECT_EQ(root->getChildByName("deep"), nullptr); // direct children only
    EXPECT_EQ(root->getChildByTag(99), nullptr);
    EXPECT_EQ(root->getChildByName(""), nullptr);

    // Removes just the first match, which uncovers twin under the same tag.
    root->removeChildByTag(7);
    EXPECT_EQ(root->getChildByTag(7), twin);
    root->removeChildByName("Button_ok");
    EXPECT_EQ(root->getChildrenCount(), 1);
    root->removeAllChildren();
    EXPECT_EQ(root->getChildrenCount(), 0);
    root->removeChildByTag(12345); // absent: nothing happens
}

TEST_F(NodeTree, MissingNamedChildIsLoggedOnce)
{
    std::vector<std::string> lines;
    setLogHook([&](const std::string& line) { lines.push_back(line); });
    Node* panel = Node::create();
    panel->setName("Panel_login");
    EXPECT_EQ(panel->getChildByName("Button_missing"), nullptr);
    EXPECT_EQ(panel->getChildByName("Button_missing"), nullptr);
    // The hook captures the local vector by reference, so it must be taken off before the vector
    // goes out of scope.
    setLogHook(nullptr);
    // Two identical lookups, one line. ASSERT stops the test here if the vector is empty, before
    // lines[0] is read.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("Button_missing"), std::string::npos);
    EXPECT_NE(lines[0].find("Panel_login"), std::string::npos);
}

TEST_F(NodeTree, RejectsBadAdds)
{
    std::vector<std::string> lines;
    setLogHook([&](const std::string& line) { lines.push_back(line); });
    Node* root = Node::create();
    Node* child = Node::create();
    root->addChild(child);
    root->addChild(child);        // already has a parent
    root->addChild(nullptr);
    child->addChild(root);        // would make a cycle
    root->addChild(root);
    setLogHook(nullptr);
    EXPECT_EQ(root->getChildrenCount(), 1);
    EXPECT_EQ(child->getChildrenCount(), 0);
    // One line for each of the four rejected adds; the counts above show that none of them changed
    // the tree.
    ASSERT_EQ(lines.size(), 4u);
    // rfind with position 0 is a prefix test: it yields 0 only if the line starts with the text.
    for (const auto& l : lines)
        EXPECT_EQ(l.rfind("Assert failed: ", 0), 0u) << l;
}

TEST_F(NodeTree, AutoreleasedNodesDieAtFrameEndUnlessKept)
{
    Scene* scene = Scene::create();
    h.runScene(scene);
    Probe::create("dropped");
    Probe* kept = Probe::create("kept");
    scene->addChild(kept);
    Probe* retained = Probe::create("retained");
    retained->retain();
    h.step();
    // The retained probe leaves no entry, as it was never added to the scene and its extra
    // reference outlives the pool's.
    EXPECT_EQ(g_events, (std::vector<std::string>{"enter kept", "dtor dropped"}));
    EXPECT_EQ(kept->getReferenceCount(), 1u);
    EXPECT_EQ(retained->getReferenceCount(), 1u);
    retained->release();
    EXPECT_EQ(g_events.back(), "dtor retained");
}

TEST_F(NodeTree, DestroyedNodeLeavesNoListenersOrTimers)
{
    Scene* scene = Scene::create();
    h.runScene(scene);
    Node* panel = Node::create(); // never parented
    auto* listener = EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [](Touch*, Event*) { return true; };
    EventDispatcher* dispatcher = Director::getInstance()->getEventDispatcher();
    dispatcher->addEventListenerWithSceneGraphPriority(listener, panel);
    panel->schedule([](float) {}, 1.0f, "later");
    EXPECT_EQ(dispatcher->getListenerCount(), 1u);
    h.step(); // the pool drops the panel
    EXPECT_EQ(dispatcher->getListenerCount(), 0u);
    // The tap and the two seconds, longer than the timer's interval of one, would reach the
    // destroyed panel if its listener or timer had been left behind.
    h.tap(Vec2(10, 10));
    h.step(2.0f);
}

TEST_F(NodeTree, CleanupOnRemovalStopsActionsTimersAndListeners)
{
    struct Case {
        const char* what;
        bool cleanup;
        int expectedCalls;
    };
    const Case cases[] = {{"removed with cleanup", true, 0}, {"removed without cleanup, added again", false, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Scene* scene = Scene::create();
        h.director()->replaceScene(scene);
        // The new scene takes over during a frame, so this step makes it the running one before
        // nodes are added.
        h.step();
        Node* parent = Node::create();
        Node* child = Node::create();
        parent->addChild(child);
        scene->addChild(parent);
        int calls = 0;
        // The callback holds a reference to this iteration's counter; the action is either cleaned
        // up or finished before the iteration ends.
        child->runAction(Sequence::create(DelayTime::create(0.5f), CallFunc::create([&] { ++calls; }), nullptr));
        auto* l = EventListenerTouchOneByOne::create();
        l->onTouchBegan = [&](Touch*, Event*) { return true; };
        h.director()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(l, child);
        parent->retain();
        // Only the parent is removed by name, yet the checks look at the child: cleanup has to
        // reach the whole subtree.
        parent->removeFromParentAndCleanup(c.cleanup);
        EXPECT_EQ(child->getNumberOfRunningActions(), c.cleanup ? 0 : 1);
        EXPECT_EQ(h.director()->getEventDispatcher()->getListenerCount(), c.cleanup ? 0u : 1u);
        h.advance(1.0f); // not running: nothing advances
        EXPECT_EQ(calls, 0);
        if (!c.cleanup)
            scene->addChild(parent);
        // The kept action resumes with its 0.5 s delay still to run, so one second is enough for
        // its single call.
        h.advance(1.0f);
        EXPECT_EQ(calls, c.expectedCalls);
        parent->release();
    }
}

// A child removed by its sibling while the parent's children leave stays valid for the rest of the
// walk and is destroyed once the walk is over.
TEST_F(NodeTree, ChildRemovedBySiblingDuringExitLivesUntilTheWalkEnds)
{
    // Removes its sibling in the middle of the parent's walk over its children. The victim pointer
    // owns nothing, so the tree must keep that node alive until this onExit runs.
    class Remover : public Probe {
    public:
        Node* victim = nullptr;
        void onExit() override
        {
            Probe::onExit();
            if (victim)
                victim->removeFromParent();
        }
    };
    Scene* scene = Scene::create();
    h.runScene(scene);
    Probe* parent = Probe::create("parent");
    auto* first = new Remover();
    first->setName("first");
    first->autorelease();
    Probe* second = Probe::create("second");
    first->victim = second;
    parent->addChild(first);
    parent->addChild(second);
    parent->addChild(Probe::create("third"));
    scene->addChild(parent);
    // Drops the pool's references; otherwise second would outlive the removal and its destructor
    // entry would be absent from the log.
    h.step();
    g_events.clear();
    // First detaches second during the walk, yet third still gets its exit, so the changed child
    // list does not upset the iteration. Second is destroyed right after the walk, ahead of the
    // cleanup pass over the remaining nodes.
    parent->removeFromParent();
    // The parent stopped running before its children's turns, so the removal only cleans up.
    std::vector<std::string> expected = {"exit parent",    "exit first",    "cleanup second", "exit third",
                                         "dtor second",    "cleanup parent", "cleanup first", "cleanup third",
                                         "dtor parent",    "dtor first",     "dtor third"};
    EXPECT_EQ(g_events, expected);
}
