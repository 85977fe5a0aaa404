#include "2d/Node.h"
#include "2d/Scene.h"
#include "base/Director.h"
#include "base/Scheduler.h"
#include "platform/HeadlessHarness.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

using namespace cocos2d;

namespace {

class Ticker : public Node {
public:
    CREATE_FUNC(Ticker);
    void tick(float dt)
    {
        calls.push_back(dt);
        if (onTick)
            onTick();
    }
    void other(float) { ++otherCalls; }
    void update(float dt) override { updates.push_back(dt); }
    std::vector<float> calls;
    std::vector<float> updates;
    int otherCalls = 0;
    std::function<void()> onTick;
};

class SchedulerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        scene = Scene::create();
        h.runScene(scene);
        node = Ticker::create();
        scene->addChild(node);
    }
    HeadlessHarness h;
    Scene* scene = nullptr;
    Ticker* node = nullptr;
};

struct CatchUpCase {
    const char* what;
    float interval;
    float frame;
    int frames;
    size_t expectedCalls;
    float expectedDt; // of every call; < 0: not checked
};

} // namespace

TEST_F(SchedulerTest, IntervalsAgainstFrameTimes)
{
    const CatchUpCase cases[] = {
        {"every frame", 0.0f, 1.0f / 60, 5, 5, 1.0f / 60},
        {"first call one interval later", 0.1f, 1.0f / 60, 5, 0, -1},
        {"six frames make a tenth", 0.1f, 1.0f / 60, 6, 1, 0.1f},
        {"ten ticks per second at 60 fps", 0.1f, 1.0f / 60, 60, 10, -1},
        {"shorter than a frame catches up", 0.01f, 0.05f, 2, 10, 0.01f},
        {"one big step", 0.01f, 1.0f, 1, 100, 0.01f},
        {"slow frames pass the real time", 0.25f, 0.4f, 1, 1, 0.4f},
    };
    for (const CatchUpCase& c : cases) {
        SCOPED_TRACE(c.what);
        node->calls.clear();
        node->schedule(CC_SCHEDULE_SELECTOR(Ticker::tick), c.interval);
        h.steps(c.frames, c.frame);
        EXPECT_EQ(node->calls.size(), c.expectedCalls);
        if (c.expectedDt >= 0) {
            for (float dt : node->calls)
                EXPECT_NEAR(dt, c.expectedDt, 1e-5f);
        }
        node->unschedule(CC_SCHEDULE_SELECTOR(Ticker::tick));
    }
}

TEST_F(SchedulerTest, ReschedulingOnlyChangesTheInterval)
{
    node->schedule(CC_SCHEDULE_SELECTOR(Ticker::tick), 1.0f);
    h.step(0.5f);
    node->schedule(CC_SCHEDULE_SELECTOR(Ticker::tick), 0.6f); // 0.5 s already passed
    h.step(0.05f);
    EXPECT_TRUE(node->calls.empty());
    h.step(0.05f);
    ASSERT_EQ(node->calls.size(), 1u); // one timer, not two
    h.step(0.6f);
    EXPECT_EQ(node->calls.size(), 2u);
}

TEST_F(SchedulerTest, UnschedulingInsideItsOwnCallback)
{
    node->onTick = [this] {
        node->unschedule(CC_SCHEDULE_SELECTOR(Ticker::tick));
        node->schedule(CC_SCHEDULE_SELECTOR(Ticker::other), 0.0f);
    };
    node->schedule(CC_SCHEDULE_SELECTOR(Ticker::tick), 0.01f);
    h.step(0.1f); // would catch up ten times; stops after the first
    EXPECT_EQ(node->calls.size(), 1u);
    EXPECT_FALSE(node->isScheduled(CC_SCHEDULE_SELECTOR(Ticker::tick)));
    EXPECT_EQ(node->otherCalls, 0); // added during the update: starts next frame
    h.step();
    EXPECT_EQ(node->otherCalls, 1);
    node->unschedule(CC_SCHEDULE_SELECTOR(Ticker::tick)); // not scheduled: nothing happens
}

namespace {
// Removes itself from the scene inside its own timer, which destroys it during the callback.
class SelfRemover : public Node {
public:
    static SelfRemover* create(int* calls, bool* destroyed)
    {
        auto* n = new SelfRemover();
        n->_calls = calls;
        n->_destroyed = destroyed;
        n->autorelease();
        return n;
    }
    ~SelfRemover() override { *_destroyed = true; }
    void tick(float)
    {
        ++*_calls;
        removeFromParent();
    }

private:
    int* _calls = nullptr;
    bool* _destroyed = nullptr;
};
} // namespace

TEST_F(SchedulerTest, RemovingTheNodeFromItsOwnTimer)
{
    int calls = 0;
    bool destroyed = false;
    SelfRemover* victim = SelfRemover::create(&calls, &destroyed);
    scene->addChild(victim);
    victim->schedule(CC_SCHEDULE_SELECTOR(SelfRemover::tick), 0.01f);
    node->schedule(CC_SCHEDULE_SELECTOR(Ticker::tick), 0.0f);
    h.step(0.0f); // the pool lets go; only the scene holds the victim now
    h.step(0.1f); // would catch up ten times
    EXPECT_TRUE(destroyed);
    EXPECT_EQ(calls, 1);
    h.steps(2);
    EXPECT_EQ(node->calls.size(), 4u); // other timers carry on
}

TEST_F(SchedulerTest, RepeatDelayOnceAndUpdate)
{
    int once = 0;
    std::vector<float> repeated;
    node->scheduleOnce([&](float) { ++once; }, 0.5f, "once");
    node->schedule([&](float dt) { repeated.push_back(dt); }, 0.1f, 2, 0.3f, "repeat");
    node->scheduleUpdate();
    h.steps(60, 1.0f / 60);
    EXPECT_EQ(once, 1);
    EXPECT_EQ(repeated.size(), 3u); // first call plus two repeats
    EXPECT_FALSE(node->isScheduled("once"));
    EXPECT_EQ(node->updates.size(), 60u);
    node->unscheduleUpdate();
    h.step();
    EXPECT_EQ(node->updates.size(), 60u);
}

// A one-shot timer that schedules itself again from its own call (a tick that plans the next one
// after a random delay) keeps firing, by key and by selector, and can still be stopped.
TEST_F(SchedulerTest, AOneShotTimerRescheduledFromItsOwnCall)
{
    std::vector<float> onceCalls;
    std::function<void(float)> again = [&](float dt) {
        onceCalls.push_back(dt);
        node->scheduleOnce(again, 0.5f, "again");
    };
    node->scheduleOnce(again, 0.5f, "again");
    h.steps(150, 1.0f / 60); // 2.5 s: calls at 0.5, 1.0 (+ a frame) ...
    EXPECT_GE(onceCalls.size(), 4u);
    EXPECT_TRUE(node->isScheduled("again"));
    node->unschedule("again");
    size_t before = onceCalls.size();
    h.steps(60, 1.0f / 60);
    EXPECT_EQ(onceCalls.size(), before);

    node->onTick = [this] { node->scheduleOnce(CC_SCHEDULE_SELECTOR(Ticker::tick), 0.25f); };
    node->scheduleOnce(CC_SCHEDULE_SELECTOR(Ticker::tick), 0.25f);
    h.steps(60, 1.0f / 60);
    EXPECT_GE(node->calls.size(), 3u);
    EXPECT_TRUE(node->isScheduled(CC_SCHEDULE_SELECTOR(Ticker::tick)));

    // Its last call over, a repeating timer with a count is gone; scheduled again from that call,
    // it runs anew.
    int repeats = 0;
    bool renewed = false;
    node->schedule(
        [&](float) {
            if (++repeats == 3 && !renewed) {
                renewed = true;
                node->scheduleOnce([&](float) { ++repeats; }, 0.1f, "counted");
            }
        },
        0.1f, 2, 0.0f, "counted");
    h.steps(60, 1.0f / 60);
    EXPECT_EQ(repeats, 4);
    EXPECT_FALSE(node->isScheduled("counted"));
}

TEST_F(SchedulerTest, NodesThatAreNotRunningDoNotFire)
{
    Ticker* offstage = Ticker::create();
    offstage->retain();
    offstage->schedule(CC_SCHEDULE_SELECTOR(Ticker::tick), 0.0f);
    offstage->scheduleUpdate();
    h.steps(3);
    EXPECT_TRUE(offstage->calls.empty());
    EXPECT_TRUE(offstage->updates.empty());
    scene->addChild(offstage);
    h.step();
    EXPECT_EQ(offstage->calls.size(), 1u);
    offstage->pause();
    h.step();
    EXPECT_EQ(offstage->calls.size(), 1u);
    offstage->resume();
    h.step();
    EXPECT_EQ(offstage->calls.size(), 2u);
    offstage->release();
}

TEST_F(SchedulerTest, PlainRefTargetsAndMainThreadFunctions)
{
    Scheduler* s = Director::getInstance()->getScheduler();
    Ticker* poller = new Ticker(); // a plain target: never runs in a scene
    s->scheduleSelector(CC_SCHEDULE_SELECTOR(Ticker::tick), poller, 0.0f, false);
    int performed = 0;
    s->performFunctionInCocosThread([&] { ++performed; });
    EXPECT_EQ(performed, 0);
    h.step();
    EXPECT_EQ(poller->calls.size(), 1u);
    EXPECT_EQ(performed, 1);
    h.step();
    EXPECT_EQ(performed, 1);
    s->unscheduleSelector(CC_SCHEDULE_SELECTOR(Ticker::tick), poller);
    h.step();
    EXPECT_EQ(poller->calls.size(), 2u);
    delete poller;
}

// Timers run in the order they were scheduled, updates by priority, also after many of them came
// and went: the lists keep removed entries for a while and drop them later.
TEST_F(SchedulerTest, OrderSurvivesManyRemovals)
{
    Scheduler* s = Director::getInstance()->getScheduler();
    std::vector<int> fired;
    std::vector<int> target(40);
    for (int i = 0; i < 40; ++i)
        s->schedule([&fired, i](float) { fired.push_back(i); }, &target[i], 0.0f, false, "t");
    for (int i = 0; i < 40; ++i)
        if (i % 4 != 0)
            s->unschedule("t", &target[i]);
    s->schedule([&fired](float) { fired.push_back(100); }, &target[1], 0.0f, false, "t");
    s->unscheduleAllForTarget(&target[8]);
    EXPECT_FALSE(s->isScheduled("t", &target[8]));
    EXPECT_TRUE(s->isScheduled("t", &target[12]));
    s->update(0.1f);
    EXPECT_EQ(fired, (std::vector<int>{0, 4, 12, 16, 20, 24, 28, 32, 36, 100}));

    std::vector<int> updated;
    int a = 0, b = 0, c = 0;
    s->scheduleUpdateFunction(&a, [&](float) { updated.push_back(1); }, 5, false);
    s->scheduleUpdateFunction(&b, [&](float) { updated.push_back(2); }, -5, false);
    s->scheduleUpdateFunction(&c, [&](float) { updated.push_back(3); }, 5, false);
    s->scheduleUpdateFunction(&a, [&](float) { updated.push_back(4); }, 10, false); // moves a
    EXPECT_TRUE(s->isUpdateScheduled(&a));
    s->update(0.1f);
    EXPECT_EQ(updated, (std::vector<int>{2, 3, 4}));
    s->unscheduleUpdate(&b);
    EXPECT_FALSE(s->isUpdateScheduled(&b));
    for (int i = 0; i < 40; ++i)
        s->unscheduleAllForTarget(&target[i]);
    fired.clear();
    updated.clear();
    s->update(0.1f);
    EXPECT_TRUE(fired.empty());
    EXPECT_EQ(updated, (std::vector<int>{3, 4}));
    s->unscheduleAllForTarget(&a);
    s->unscheduleAllForTarget(&c);
}

// What a timer does to the others from inside its call, within one frame: a removed timer that has
// not run yet stays silent, a paused target stops its catch-up, and after unscheduling everything
// the running call still has its captures; they go once the frame is over.
TEST_F(SchedulerTest, ChangesFromInsideAFrame)
{
    Scheduler* s = Director::getInstance()->getScheduler();
    int a = 0, b = 0, c = 0;
    std::vector<char> fired;
    auto capture = std::make_shared<int>(7);
    s->schedule([&](float) { fired.push_back('a'); s->unschedule("t", &b); }, &a, 0.0f, false, "t");
    s->schedule([&](float) { fired.push_back('b'); }, &b, 0.0f, false, "t");
    s->schedule([&](float) { fired.push_back('c'); s->pauseTarget(&c); }, &c, 0.01f, false, "t");
    s->update(0.1f); // c would catch up ten times
    EXPECT_EQ(fired, (std::vector<char>{'a', 'c'}));
    s->resumeTarget(&c);
    fired.clear();
    s->update(0.005f);
    EXPECT_EQ(fired, (std::vector<char>{'a', 'c'})); // c: the backlog was dropped, one call due

    std::weak_ptr<int> watch = capture;
    int seen = 0, d = 0, e = 0;
    s->schedule([&, capture](float) {
        s->unscheduleAll();
        seen = *capture; // this call's own captures are still there
    }, &d, 0.0f, false, "t");
    s->schedule([&](float) { fired.push_back('e'); }, &e, 0.0f, false, "t");
    capture.reset();
    fired.clear();
    s->update(0.1f);
    EXPECT_EQ(seen, 7);
    EXPECT_EQ(fired, (std::vector<char>{'a'})); // c paused itself again; e came after the wipe
    EXPECT_TRUE(watch.expired());
    EXPECT_FALSE(s->isScheduled("t", &a));
    s->update(0.1f);
    EXPECT_EQ(fired, (std::vector<char>{'a'}));
}

// A node keeps its timers itself: reached as a Ref, through its own methods or by the scheduler's
// calls, it is one target; unscheduleAll forgets them and the paused flag.
TEST_F(SchedulerTest, ANodeIsOneTargetHoweverItIsReached)
{
    Scheduler* s = Director::getInstance()->getScheduler();
    Ref* asRef = node;
    s->schedule(CC_SCHEDULE_SELECTOR(Ticker::tick), asRef, 0.0f, false);
    EXPECT_TRUE(node->isScheduled(CC_SCHEDULE_SELECTOR(Ticker::tick)));
    node->pause();
    EXPECT_TRUE(s->isTargetPaused(asRef));
    h.step();
    EXPECT_TRUE(node->calls.empty());
    node->resume();
    h.step();
    EXPECT_EQ(node->calls.size(), 1u);

    node->pause();
    s->unscheduleAll();
    EXPECT_FALSE(node->isScheduled(CC_SCHEDULE_SELECTOR(Ticker::tick)));
    EXPECT_FALSE(s->isTargetPaused(node)) << "the paused flag goes with everything else";
    node->schedule(CC_SCHEDULE_SELECTOR(Ticker::other), 0.0f);
    h.step();
    EXPECT_EQ(node->otherCalls, 1);
    EXPECT_EQ(node->calls.size(), 1u);

    node->retain();
    node->removeFromParent(); // cleanup takes the timer off
    EXPECT_FALSE(s->isScheduled(CC_SCHEDULE_SELECTOR(Ticker::other), node));
    node->release();
}

// A scheduler that is not the node's own keeps the node's timers in its table.
TEST_F(SchedulerTest, AnotherSchedulerKeepsANodesTimersApart)
{
    auto* other = new Scheduler();
    int calls = 0;
    other->schedule([&calls](float) { ++calls; }, node, 0.0f, false, "elsewhere");
    EXPECT_TRUE(other->isScheduled("elsewhere", node));
    EXPECT_FALSE(node->isScheduled("elsewhere"));
    other->pauseTarget(node);
    other->update(0.1f);
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(Director::getInstance()->getScheduler()->isTargetPaused(node));
    other->resumeTarget(node);
    other->update(0.1f);
    EXPECT_EQ(calls, 1);
    other->unscheduleAllForTarget(node);
    EXPECT_FALSE(other->isScheduled("elsewhere", node));
    other->release();
}

// A server can hand any interval to a timer. However tiny it is, the catch-up stays a finite,
// bounded number of calls, and a timer that sends to a peer calls at most once a frame, so an
// interval of a microsecond cannot turn into a flood of requests.
TEST_F(SchedulerTest, TinyIntervalsNeitherOverflowNorFloodAPeer)
{
    Scheduler* s = Director::getInstance()->getScheduler();
    struct Case {
        const char* what;
        float interval;
        bool sends;
        long minCalls, maxCalls; // over three frames of 0.1 s
    };
    const Case cases[] = {
        {"1e-30 s, quiet", 1e-30f, false, 3, 300000},
        {"1e-6 s, quiet: bounded catch-up", 1e-6f, false, 3, 300000},
        {"1e-30 s, sending", 1e-30f, true, 3, 3},
        {"1e-6 s, sending", 1e-6f, true, 3, 3},
        {"0.01 s, sending", 0.01f, true, 3, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        long calls = 0;
        int target = 0;
        s->schedule([&](float dt) {
            ++calls;
            EXPECT_TRUE(std::isfinite(dt));
            if (c.sends)
                Scheduler::noteMessageSent();
        }, &target, c.interval, false, "poll");
        h.steps(3, 0.1f);
        EXPECT_GE(calls, c.minCalls);
        EXPECT_LE(calls, c.maxCalls);
        s->unschedule("poll", &target);
    }
}
