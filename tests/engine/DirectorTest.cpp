/*
 * Drives the director one frame at a time on a headless view and checks scene changes, the order
 * of work in a frame, ending, resolution policies, reference counts and reset. The helper scenes
 * and the helper view append a word to g_log at the moments of interest, so the order of events is
 * checked by comparing that log with a list. A scene change or an end is requested first and seen
 * after h.step(). DirectorTest clears the log before a test, and a test clears it again where its
 * own preparation has logged something.
 */
#include "2d/Layer.h"
#include "2d/Scene.h"
#include "base/AutoreleasePool.h"
#include "base/Director.h"
#include "base/Vector.h"
#include "actions/Actions.h"
#include "platform/HeadlessGLView.h"
#include "platform/HeadlessHarness.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace cocos2d;

namespace {

// A global, not a fixture member, because scenes may still log from their destructors while the
// fixture's harness is torn down.
std::vector<std::string> g_log;

class LoggedScene : public Scene {
public:
    static LoggedScene* create(const std::string& name)
    {
        auto* s = new LoggedScene();
        s->init();
        s->setName(name);
        // Hands the creator's reference to the pool, so a scene that nobody retains dies when the
        // pool is drained at the end of the frame.
        s->autorelease();
        return s;
    }
    void onEnter() override
    {
        // The scene is fully entered before the hook runs, so onEntered may ask the director for
        // another scene.
        Scene::onEnter();
        g_log.push_back("enter " + getName());
        if (onEntered)
            onEntered();
    }
    void onExit() override
    {
        g_log.push_back("exit " + getName());
        Scene::onExit();
    }
    // The name is still readable here, as the base class parts are destroyed after this body.
    ~LoggedScene() override { g_log.push_back("dtor " + getName()); }
    std::function<void()> onEntered;
};

class DirectorTest : public ::testing::Test {
protected:
    // Runs after the harness member is built, so words logged during its construction are dropped
    // too.
    void SetUp() override { g_log.clear(); }
    HeadlessHarness h;
};

} // namespace

TEST_F(DirectorTest, ReplaceSceneTakesEffectNextFrameInOrder)
{
    Director* d = h.director();
    h.runScene(LoggedScene::create("login"));
    // Lets login enter and drains its pool reference, which leaves the director as its owner.
    h.step();
    g_log.clear();

    LoggedScene* hall = LoggedScene::create("hall");
    LoggedScene* game = LoggedScene::create("game");
    d->replaceScene(hall);
    d->replaceScene(game); // the second call in a frame wins
    EXPECT_EQ(d->getRunningScene()->getName(), "login");
    EXPECT_TRUE(g_log.empty());
    h.step();
    // login dies during the switch, as the director held its last reference. hall is never
    // entered; its pool reference keeps it until the drain, so it goes after game has entered.
    EXPECT_EQ(g_log, (std::vector<std::string>{"exit login", "dtor login", "enter game", "dtor hall"}));
    EXPECT_EQ(d->getRunningScene(), game);
}

namespace {
class OrderScene : public Scene {
public:
    static OrderScene* create()
    {
        auto* s = new OrderScene();
        s->init();
        s->autorelease();
        return s;
    }
    void stepPhysics(float) override { g_log.push_back("physics"); }
};

// Reports the input step of each frame.
class ProbeView : public HeadlessGLView {
public:
    static ProbeView* create()
    {
        auto* v = new ProbeView();
        // Window and design size are equal, so the scale is 1.
        v->setFrameSize(1136, 640);
        v->setDesignResolutionSize(1136, 640, ResolutionPolicy::SHOW_ALL);
        v->autorelease();
        return v;
    }
    // Neither override calls its base, so these two steps of the frame do nothing but log.
    void pollEvents() override { g_log.push_back("input"); }
    void present() override { g_log.push_back("present"); }
};
} // namespace

TEST_F(DirectorTest, OneFrameRunsItsStepsInOrder)
{
    Director* d = h.director();
    d->setOpenGLView(ProbeView::create());
    OrderScene* scene = OrderScene::create();
    h.runScene(scene);
    scene->schedule([](float) { g_log.push_back("timer"); }, "t");
    // The delay of one second keeps the endless action to one log entry in the single step taken
    // here.
    scene->runAction(RepeatForever::create(
        Sequence::create(CallFunc::create([] { g_log.push_back("action"); }), DelayTime::create(1.0f), nullptr)));
    d->replaceScene(LoggedScene::create("next"));
    LoggedScene::create("unused"); // lives until the drain
    h.step();
    // The new scene enters after physics and before present, so the frame that makes the switch
    // already shows it. The pool is drained last.
    EXPECT_EQ(g_log, (std::vector<std::string>{"input", "timer", "action", "physics", "enter next", "present",
                                               "dtor unused"}));
}

TEST_F(DirectorTest, ReplaceFromInsideOnEnterWaitsAFrame)
{
    Director* d = h.director();
    h.runScene(LoggedScene::create("a"));
    LoggedScene* b = LoggedScene::create("b");
    LoggedScene* c = LoggedScene::create("c");
    // Runs while the director is in the middle of switching to b, so the request has to wait for
    // the next frame. c has just its pool reference, so the pending request is what keeps it alive
    // past the first drain.
    b->onEntered = [d, c] { d->replaceScene(c); };
    d->replaceScene(b);
    h.step();
    EXPECT_EQ(d->getRunningScene(), b);
    h.step();
    EXPECT_EQ(d->getRunningScene(), c);
    d->replaceScene(c); // the same scene again: no change
    h.step();
    EXPECT_EQ(d->getRunningScene(), c);
}

TEST_F(DirectorTest, EndStopsAfterTheFrame)
{
    Director* d = h.director();
    h.runScene(LoggedScene::create("only"));
    int ticks = 0;
    d->getRunningScene()->schedule([&](float) {
        ++ticks;
        d->end();
    }, "quit");
    // end() is called from a timer inside this frame; the scene is left and destroyed by the time
    // the step returns.
    h.step();
    EXPECT_TRUE(d->hasEnded());
    EXPECT_EQ(d->getRunningScene(), nullptr);
    EXPECT_TRUE(h.view()->isEnded());
    EXPECT_EQ(g_log, (std::vector<std::string>{"enter only", "exit only", "dtor only"}));
    // A step after the end must run no timers, so the count stays at 1.
    h.step();
    EXPECT_EQ(ticks, 1);
}

TEST_F(DirectorTest, SizesComeFromTheDesignResolution)
{
    Director* d = h.director();
    EXPECT_EQ(d->getWinSize(), Size(1136, 640));
    EXPECT_EQ(d->getVisibleSize(), Size(1136, 640));
    EXPECT_EQ(d->getVisibleOrigin(), Vec2::ZERO);
    GLView* view = d->getOpenGLView();
    // The start-up sizing for a 1920-pixel screen, then the design size switched at run time.
    view->setFrameSize(1536.0f, 1920.0f * 640.0f * 0.8f / 1136.0f);
    // The height above comes to about 865.35, so both axes scale by 1536 / 1136, about 1.352, and
    // no bars are left.
    view->setDesignResolutionSize(1136, 640, ResolutionPolicy::SHOW_ALL);
    EXPECT_NEAR(view->getScaleX(), 1536.0f / 1136.0f, 1e-5f);
    EXPECT_EQ(d->getVisibleSize(), Size(1136, 640));
    view->setDesignResolutionSize(800, 450, ResolutionPolicy::SHOW_ALL);
    EXPECT_EQ(d->getWinSize(), Size(800, 450));

    struct Case {
        ResolutionPolicy policy;
        Size visible;
        Vec2 origin;
        Size win;
    };
    // For the 400 x 200 window set below, a 100 x 100 design scales by 4 across and 2 up. SHOW_ALL
    // takes the smaller scale. NO_BORDER takes 4, so 200 / 4 = 50 units of height are seen,
    // starting at (100 - 50) / 2 = 25. FIXED_WIDTH and FIXED_HEIGHT change the design size itself,
    // to 100 x 50 and 200 x 100, which is why their win size differs.
    const Case cases[] = {
        {ResolutionPolicy::SHOW_ALL, Size(100, 100), Vec2(0, 0), Size(100, 100)},
        {ResolutionPolicy::EXACT_FIT, Size(100, 100), Vec2(0, 0), Size(100, 100)},
        {ResolutionPolicy::NO_BORDER, Size(100, 50), Vec2(0, 25), Size(100, 100)},
        {ResolutionPolicy::FIXED_WIDTH, Size(100, 50), Vec2(0, 0), Size(100, 50)},
        {ResolutionPolicy::FIXED_HEIGHT, Size(200, 100), Vec2(0, 0), Size(200, 100)},
    };
    view->setFrameSize(400, 200);
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.policy));
        view->setDesignResolutionSize(100, 100, c.policy);
        EXPECT_EQ(d->getVisibleSize(), c.visible);
        EXPECT_EQ(d->getVisibleOrigin(), c.origin);
        EXPECT_EQ(d->getWinSize(), c.win);
    }
    // Letter-box mapping both ways, window pixels (top-left origin) to design (bottom-left).
    view->setDesignResolutionSize(100, 100, ResolutionPolicy::SHOW_ALL);
    // At scale 2 the shown area is 200 pixels wide and centred in 400, so it covers x from 100 to
    // 300.
    Vec2 design = view->windowToDesign(Vec2(100, 200)); // bottom-left corner of the shown area
    EXPECT_NEAR(design.x, 0.0f, 1e-4f);
    EXPECT_NEAR(design.y, 0.0f, 1e-4f);
    // The top right corner: x is 100 + 100 * 2 = 300, and y is 200 - 100 * 2 = 0, as window pixels
    // count downwards.
    Vec2 back = view->designToWindow(Vec2(100, 100));
    EXPECT_NEAR(back.x, 300.0f, 1e-4f);
    EXPECT_NEAR(back.y, 0.0f, 1e-4f);
}

TEST_F(DirectorTest, RefCountsVectorAndPool)
{
    Layer* a = Layer::create();
    Layer* b = Layer::create();
    EXPECT_EQ(a->getReferenceCount(), 1u);
    {
        Vector<Layer*> v;
        v.pushBack(a);
        v.pushBack(b);
        v.insert(0, b);
        v.pushBack(nullptr); // ignored
        EXPECT_EQ(v.size(), 3);
        // One reference from the pool and one for each of the two slots that hold b.
        EXPECT_EQ(b->getReferenceCount(), 3u);
        Vector<Layer*> copy = v;
        // The copy retains its elements as well: pool, v and copy make 3.
        EXPECT_EQ(a->getReferenceCount(), 3u);
        // With true both entries of b go, not just the first.
        v.eraseObject(b, true);
        EXPECT_EQ(v.size(), 1);
        EXPECT_EQ(v.getIndex(b), -1);
        // An index past the end gives null.
        EXPECT_EQ(copy.at(7), nullptr);
        EXPECT_TRUE(copy.contains(b));
        std::vector<Layer*> backwards(copy.rbegin(), copy.rend());
        // The copy holds b, a, b, so a is in the middle in either direction.
        EXPECT_EQ(backwards[1], a);
    }
    // Both vectors are gone and gave their references back, leaving the pool's.
    EXPECT_EQ(a->getReferenceCount(), 1u);
    EXPECT_EQ(b->getReferenceCount(), 1u);
    // Carries a over the drain in the next step. b has no such reference and dies there, so it
    // must not be touched afterwards.
    a->retain();
    h.step();
    EXPECT_EQ(a->getReferenceCount(), 1u);
    a->release();
}

namespace {
// The hook stays registered after the test body has returned, so it writes to globals instead of
// locals.
int g_resetCalls = 0;
bool g_sceneGoneAtReset = false;
} // namespace

// A plain TEST, since it has to decide itself when a harness is built and destroyed.
TEST(DirectorReset, StartsFromAFreshStateAndRunsHooksAfterTheScenes)
{
    g_log.clear();
    static bool registered = false;
    // Guards against adding the hook twice when the test is repeated in one process.
    if (!registered) {
        registered = true;
        Director::addResetHook([] {
            ++g_resetCalls;
            // The scene's destructor must have written the last entry by the time the hook runs.
            g_sceneGoneAtReset = !g_log.empty() && g_log.back() == "dtor old";
        });
    }
    {
        HeadlessHarness h;
        h.runScene(LoggedScene::create("old"));
        h.step();
        EXPECT_NE(h.director()->getRunningScene(), nullptr);
        // Zeroed just before the block ends, so that calls made while the harness was set up do
        // not count.
        g_resetCalls = 0;
    }
    EXPECT_GE(g_resetCalls, 1);
    EXPECT_TRUE(g_sceneGoneAtReset);
    HeadlessHarness h;
    EXPECT_EQ(h.director()->getRunningScene(), nullptr);
    EXPECT_EQ(h.director()->getTotalFrames(), 0u);
}
