// Cost of the physics world in the fishing game's busiest moments: fish with hit shapes of one
// to four convex polygons or a box, bullet boxes, all moved every frame; one frame's physics
// (taking the nodes' places, finding the pairs, calling the contact listener), and the whole
// headless update of such a scene without drawing.
#include "2d/Animation.h"
#include "2d/Scene.h"
#include "2d/Sprite.h"
#include "2d/SpriteFrame.h"
#include "BenchScenes.h"
#include "actions/Actions.h"
#include "base/AutoreleasePool.h"
#include "base/Director.h"
#include "base/EventDispatcher.h"
#include "base/Random.h"
#include "physics/PhysicsBody.h"
#include "physics/PhysicsContact.h"
#include "physics/PhysicsWorld.h"
#include "platform/HeadlessHarness.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

namespace {

using namespace cocos2d;

// Separate bits, so a mask that names one kind never matches the other.
constexpr int kFish = 1, kBullet = 16;

// A fish body as the fishing tables give them: a box, or one to four convex polygons of three to
// six points around the fish's middle.
PhysicsBody* fishBody(int kind)
{
    // The index fixes the shape, so a scene has the same mix each run. Every fifth fish is a box;
    // kind 7 gets 1 + 7 % 4 = 4 polygons with 6, 3, 4 and 5 points.
    PhysicsBody* body = nullptr;
    if (kind % 5 == 0) {
        body = PhysicsBody::createBox(Size(60, 30));
    } else {
        body = PhysicsBody::create();
        const int polygons = 1 + kind % 4;
        for (int p = 0; p < polygons; ++p) {
            const int points = 3 + (kind + p) % 4;
            std::vector<Vec2> outline;
            // The polygons sit side by side at x = -30, -10, 10 and 30.
            const float cx = -30.0f + 20.0f * p, r = 14.0f;
            for (int i = 0; i < points; ++i) {
                // Equal angle steps around a flattened circle, 14 wide and 9.8 high from its
                // centre, keep the outline convex.
                const float a = 6.2831853f * static_cast<float>(i) / static_cast<float>(points);
                outline.emplace_back(cx + r * std::cos(a), r * 0.7f * std::sin(a));
            }
            body->addShape(PhysicsShapePolygon::create(outline.data(), points));
        }
    }
    body->setCategoryBitmask(kFish);
    body->setContactTestBitmask(kBullet);
    // An empty collision mask means the bodies pass through each other; contacts are reported but
    // nothing is pushed.
    body->setCollisionBitmask(0);
    return body;
}

PhysicsBody* bulletBody()
{
    PhysicsBody* body = PhysicsBody::createBox(Size(12, 24));
    body->setCategoryBitmask(kBullet);
    // Mirrors fishBody: each kind names the other, so two fish or two bullets never call the
    // listener.
    body->setContactTestBitmask(kFish);
    body->setCollisionBitmask(0);
    return body;
}

struct Mover {
    Sprite* sprite;
    Vec2 velocity;
};

struct PhysicsScene {
    // Members are initialised in this order, so the harness stands before the scene is created,
    // and it is destroyed after the members below it.
    std::unique_ptr<HeadlessHarness> harness{new HeadlessHarness()};
    Scene* scene = Scene::createWithPhysics();
    std::vector<Mover> movers;
    // Counted by a listener that captures this object's address, so a PhysicsScene must stay where
    // it was built.
    long contacts = 0;

    PhysicsScene(int fish, int bullets)
    {
        // A fixed seed gives the same places, angles and velocities in every run; the constructor
        // lifts it again at its end.
        seedRandom(7);
        // Without gravity, the bodies move just as move() places them.
        scene->getPhysicsWorld()->setGravity(Vec2::ZERO);
        harness->runScene(scene);
        Node* fishes = Node::create();
        Node* shots = Node::create();
        scene->addChild(fishes);
        scene->addChild(shots);
        // Fish come first, so the index doubles as the kind for fishBody: 60 fish include 12
        // boxes.
        for (int i = 0; i < fish + bullets; ++i) {
            Sprite* s = Sprite::create();
            s->setContentSize(Size(60, 30));
            s->setPosition(Vec2(random(0.0f, 1136.0f), random(0.0f, 640.0f)));
            s->setRotation(random(0.0f, 360.0f));
            s->setPhysicsBody(i < fish ? fishBody(i) : bulletBody());
            (i < fish ? fishes : shots)->addChild(s);
            const float speed = i < fish ? 60.0f : 400.0f;
            // Each axis gets up to the full speed in either direction, so the movers differ in
            // pace as well as in heading.
            movers.push_back({s, Vec2(random(-1.0f, 1.0f), random(-1.0f, 1.0f)) * speed});
        }
        auto* listener = EventListenerPhysicsContact::create();
        listener->onContactBegin = [this](PhysicsContact&) {
            ++contacts;
            return true;
        };
        Director::getInstance()->getEventDispatcher()->addEventListenerWithFixedPriority(listener, 1);
        // One step ahead of the timing takes the new scene and its bodies through their first
        // frame.
        harness->step();
        unpinRandomSeed();
    }

    void move(float dt)
    {
        for (Mover& m : movers) {
            // A mover may pass the edge by one step before it turns: from x = 1134 at 400 per
            // second it goes to about 1140.7, then back to 1134. Keep dt constant, as a shorter
            // next step could leave it outside and turn it outwards again.
            Vec2 p = m.sprite->getPosition() + m.velocity * dt;
            if (p.x < 0 || p.x > 1136)
                m.velocity.x = -m.velocity.x;
            if (p.y < 0 || p.y > 640)
                m.velocity.y = -m.velocity.y;
            m.sprite->setPosition(p);
            m.sprite->setRotation(m.sprite->getRotation() + 1.0f);
        }
    }
};

void BM_PhysicsFrame(benchmark::State& state)
{
    PhysicsScene world(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    for (auto _ : state) {
        // Moving the sprites is left out of the time, yet it must happen, or the physics step
        // would find nothing changed.
        state.PauseTiming();
        world.move(1.0f / 60.0f);
        state.ResumeTiming();
        // Steps the scene's physics directly, without the rest of the harness's frame.
        world.scene->stepPhysics(1.0f / 60.0f);
    }
    state.counters["begins_per_frame"] = static_cast<double>(world.contacts) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_PhysicsFrame)->Args({60, 40})->Args({200, 100})->Unit(benchmark::kMicrosecond);

// The whole frame without drawing: fish on endless curves with frame animations, bullets running
// from wall to wall by chained moves, a spawn-like timer, and the physics.
void BM_HeadlessUpdateOfBusyFishingScene(benchmark::State& state)
{
    // Declared first, so it exists before the scene and is destroyed after the other locals.
    HeadlessHarness harness;
    Scene* scene = Scene::createWithPhysics();
    harness.runScene(scene);
    Texture2D* texture = benchscenes::fishTexture(64, 40, 120);
    Animation* swim = Animation::create();
    // Eight frames of the same picture: swapping them costs what a real swim cycle does, and one
    // cycle lasts 0.8 s.
    for (int i = 0; i < 8; ++i)
        swim->addSpriteFrame(SpriteFrame::createWithTexture(texture, Rect(0, 0, 64, 40)));
    swim->setDelayPerUnit(0.1f);
    seedRandom(11);
    for (int i = 0; i < 200; ++i) {
        Sprite* fish = Sprite::createWithTexture(texture);
        fish->setPosition(Vec2(random(0.0f, 1136.0f), random(0.0f, 640.0f)));
        fish->setPhysicsBody(fishBody(i));
        ccBezierConfig curve;
        curve.controlPoint_1 = Vec2(random(-300.0f, 300.0f), random(-300.0f, 300.0f));
        curve.controlPoint_2 = Vec2(random(-300.0f, 300.0f), random(-300.0f, 300.0f));
        // BezierBy is relative to the start, so a zero end closes the curve and endless repeats do
        // not drift away.
        curve.endPosition = Vec2::ZERO;
        fish->runAction(RepeatForever::create(BezierBy::create(random(8.0f, 20.0f), curve)));
        fish->runAction(RepeatForever::create(Animate::create(swim)));
        scene->addChild(fish);
    }
    // A named static function can start itself again from its own callback, which is how the chain
    // of moves goes on.
    struct Bouncer {
        static void next(Node* bullet, Vec2 direction)
        {
            const Vec2 p = bullet->getPosition();
            const float speed = 500.0f;
            // The direction has length one, so t is a distance: to the nearest wall ahead, but at
            // most 10. From x = 1130 heading straight right it is 6. A full 10 takes 10 / 500 =
            // 0.02 s, after which the next move is started.
            float t = 10.0f;
            // The sign tests pick the wall ahead on each axis and avoid dividing by zero when the
            // bullet flies parallel to it.
            if (direction.x > 0) t = std::min(t, (1136.0f - p.x) / direction.x);
            if (direction.x < 0) t = std::min(t, -p.x / direction.x);
            if (direction.y > 0) t = std::min(t, (640.0f - p.y) / direction.y);
            if (direction.y < 0) t = std::min(t, -p.y / direction.y);
            const Vec2 wall = p + direction * t;
            Vec2 bounced = direction;
            // The half-point margin catches an end point that rounding left just short of the
            // wall. In a corner both axes turn.
            if (wall.x <= 0.5f || wall.x >= 1135.5f) bounced.x = -bounced.x;
            if (wall.y <= 0.5f || wall.y >= 639.5f) bounced.y = -bounced.y;
            // The new direction is captured by value, because the callback runs long after this
            // call has returned. The nullptr ends the argument list.
            bullet->runAction(Sequence::create(MoveTo::create(t / speed, wall),
                                               CallFuncN::create([bounced](Node* n) { next(n, bounced); }), nullptr));
        }
    };
    for (int i = 0; i < 100; ++i) {
        Sprite* bullet = Sprite::createWithTexture(texture, Rect(0, 0, 12, 24));
        bullet->setPosition(Vec2(random(10.0f, 1126.0f), random(10.0f, 630.0f)));
        bullet->setPhysicsBody(bulletBody());
        scene->addChild(bullet);
        // Cosine and sine of one angle give the unit length that next() relies on.
        const float a = random(0.0f, 6.2831853f);
        Bouncer::next(bullet, Vec2(std::cos(a), std::sin(a)));
    }
    long contacts = 0, ticks = 0;
    auto* listener = EventListenerPhysicsContact::create();
    listener->onContactBegin = [&contacts](PhysicsContact&) {
        ++contacts;
        return true;
    };
    Director::getInstance()->getEventDispatcher()->addEventListenerWithFixedPriority(listener, 1);
    // The two timers need different keys to run side by side on one node.
    scene->schedule([&ticks](float) { ++ticks; }, 0.01f, "spawn");
    scene->schedule([&ticks](float) { ++ticks; }, 1.0f, "heartbeat");
    // All random draws for the scene are done by now, so the fixed seed can be lifted.
    unpinRandomSeed();
    harness.step();
    for (auto _ : state)
        harness.step();
    state.counters["begins_per_frame"] = static_cast<double>(contacts) / static_cast<double>(state.iterations());
    benchmark::DoNotOptimize(ticks);
    // Gives up this function's own reference to the texture, once the last step has run.
    texture->release();
}
BENCHMARK(BM_HeadlessUpdateOfBusyFishingScene)->Unit(benchmark::kMicrosecond);

} // namespace
