/*
 * Runs a physics scene headless and turns its contact callbacks into text lines that tests can
 * compare. The fixture starts an empty scene without gravity, the sprite helpers build bodies
 * whose masks make fish and bullets meet, and the recorder notes what the world reports. Nothing
 * is recorded until a test calls listen(), and lines pile up until take() empties them.
 */
#pragma once
#include "2d/Scene.h"
#include "2d/Sprite.h"
#include "base/Director.h"
#include "base/EventDispatcher.h"
#include "base/ccLog.h"
#include "physics/PhysicsBody.h"
#include "physics/PhysicsContact.h"
#include "physics/PhysicsWorld.h"
#include "platform/HeadlessHarness.h"

#include <gtest/gtest.h>
#include <functional>
#include <string>
#include <vector>

namespace physicstest {

using namespace cocos2d;

// The masks of the fishing scene: fish meet bullets, nothing else meets.
constexpr int kFish = 1, kBullet = 16;

// One contact callback as a line: "begin bullet2 fish1".
struct Recorder {
    std::vector<std::string> lines;
    // Tests replace these two handlers to decide a contact's fate. The line is noted before the
    // handler runs, so a refused contact is recorded too.
    std::function<bool(PhysicsContact&)> begin = [](PhysicsContact&) { return true; };
    std::function<bool(PhysicsContact&)> preSolve = [](PhysicsContact&) { return true; };
    // False only keeps the solve lines out; the preSolve handler still runs and its answer still
    // counts.
    bool recordSolves = true;
    EventListenerPhysicsContact* listener = nullptr;

    static std::string nameOf(const PhysicsShape* shape)
    {
        Node* node = shape && shape->getBody() ? shape->getBody()->getNode() : nullptr;
        return node ? node->getName() : std::string("<none>");
    }
    // The two names in alphabetical order, so lines do not depend on which shape came first.
    void note(const char* what, PhysicsContact& c)
    {
        std::string a = nameOf(c.getShapeA()), b = nameOf(c.getShapeB());
        if (b < a)
            std::swap(a, b);
        lines.push_back(std::string(what) + " " + a + " " + b);
    }
    void listen(int priority = 1)
    {
        listener = EventListenerPhysicsContact::create();
        // The callbacks hold this recorder's address, so it must not be moved or copied from while
        // the listener is in use, and must outlive the last callback.
        listener->onContactBegin = [this](PhysicsContact& c) {
            note("begin", c);
            return begin(c);
        };
        listener->onContactPreSolve = [this](PhysicsContact& c, PhysicsContactPreSolve&) {
            if (recordSolves)
                note("pre", c);
            return preSolve(c);
        };
        listener->onContactPostSolve = [this](PhysicsContact& c, const PhysicsContactPostSolve&) {
            if (recordSolves)
                note("post", c);
        };
        listener->onContactSeparate = [this](PhysicsContact& c) { note("separate", c); };
        Director::getInstance()->getEventDispatcher()->addEventListenerWithFixedPriority(listener, priority);
    }
    // Matches the start of a line, so "begin" counts every begin and "begin bullet2" just those
    // whose first sorted name starts so.
    size_t count(const std::string& prefix) const
    {
        size_t n = 0;
        for (const std::string& line : lines)
            n += line.compare(0, prefix.size(), prefix) == 0;
        return n;
    }
    // The swap leaves the list empty, so the next take() returns only what happened since.
    std::vector<std::string> take()
    {
        std::vector<std::string> out;
        out.swap(lines);
        return out;
    }
};

// A plain sprite (placeholder look) with a box body of its size and the given masks.
inline Sprite* boxSprite(const std::string& name, const Size& size, const Vec2& position, int category,
                         int contactTest)
{
    Sprite* sprite = Sprite::create();
    sprite->setName(name);
    sprite->setContentSize(size);
    sprite->setPosition(position);
    PhysicsBody* body = PhysicsBody::createBox(size);
    body->setCategoryBitmask(category);
    body->setContactTestBitmask(contactTest);
    body->setCollisionBitmask(0);
    sprite->setPhysicsBody(body);
    return sprite;
}

inline Sprite* fish(const std::string& name, const Vec2& at, const Size& size = Size(40, 20))
{
    return boxSprite(name, size, at, kFish, kBullet);
}

inline Sprite* bullet(const std::string& name, const Vec2& at, const Size& size = Size(6, 6))
{
    return boxSprite(name, size, at, kBullet, kFish);
}

// A headless run of a physics scene.
class PhysicsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        harness.reset(new HeadlessHarness());
        scene = Scene::createWithPhysics();
        // With the default downward pull, bodies could drift from the positions the tests compute
        // with.
        scene->getPhysicsWorld()->setGravity(Vec2::ZERO);
        harness->runScene(scene);
        // This step comes before the test body, so nodes added there join a scene that already
        // runs and their bodies get a world at once.
        harness->step();
    }
    void TearDown() override
    {
        // A test's hook may refer to its own locals, which are gone by now, so it is dropped
        // before the harness shuts down.
        setLogHook({});
        // The recorder is a member and is destroyed later, so its listener stays valid during the
        // shutdown.
        harness.reset();
    }
    std::unique_ptr<HeadlessHarness> harness;
    Scene* scene = nullptr;
    Recorder recorder;
};

} // namespace physicstest
