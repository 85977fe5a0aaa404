// A fixed volley fired into fixed fish of every kind, turned every way, in the physics world of an
// 800 x 450 table: which bullet meets which fish's shape in which frame. The list pins the hits
// themselves, whatever finds them.
#include "FISH/FISHBullet.h"
#include "FISH/FISHFishes.h"

#include "2d/Layer.h"
#include "2d/Scene.h"
#include "base/Director.h"
#include "base/EventDispatcher.h"
#include "base/Random.h"
#include "editor/ArmatureDataManager.h"
#include "physics/PhysicsBody.h"
#include "physics/PhysicsContact.h"
#include "physics/PhysicsShape.h"
#include "physics/PhysicsWorld.h"
#include "platform/FileUtils.h"
#include "platform/HeadlessHarness.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

using namespace cocos2d;

namespace {

class FISHHitPatternTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fresh instance drops search paths and cached lookups left by an earlier test, before
        // the root and paths are set.
        FileUtils::destroyInstance();
        FileUtils::getInstance()->setResourceRoot(QIX_SOURCE_DIR "/Resources");
        FileUtils::getInstance()->setSearchPaths({"Csb", "Fnt"});
        // A fixed seed makes whatever draws on the random generator repeat from run to run, which
        // an exact list of hits depends on.
        seedRandom(5);
        HeadlessHarness::Options options;
        options.designSize = Size(800, 450);
        options.frameSize = Size(800, 450);
        harness = std::make_unique<HeadlessHarness>(options);
        scene = Scene::createWithPhysics();
        // Without this the world's default gravity would act on the bodies and bend the flight of
        // the bullets.
        scene->getPhysicsWorld()->setGravity(Vec2::ZERO);
        harness->runScene(scene);
        harness->step();
    }
    void TearDown() override
    {
        // A listener with a fixed priority belongs to no node, so nothing removes it
        // automatically. Its callback refers to local variables of the test that are already gone
        // here, so it must not be called again.
        if (listener)
            Director::getInstance()->getEventDispatcher()->removeEventListener(listener);
        harness.reset();
        cocostudio::ArmatureDataManager::destroyInstance();
        FileUtils::destroyInstance();
    }

    std::unique_ptr<HeadlessHarness> harness;
    Scene* scene = nullptr;
    EventListenerPhysicsContact* listener = nullptr;
};

// "b<bullet> f<frame> k<kind> s<shape of the fish>": the bullet is used up by the first fish it
// meets, as at the table; the fish stay.
TEST_F(FISHHitPatternTest, AFixedVolleyMeetsTheSameFishInTheSameFrames)
{
    Layer* sea = Layer::create();
    Layer* shots = Layer::create();
    scene->addChild(sea);
    scene->addChild(shots);
    // Three rows of the seventeen kinds, each turned its own way.
    for (int kind = 1; kind <= 17; ++kind) {
        FISHFishes* fish = FISHFishes::create(kind, kind);
        ASSERT_NE(fish, nullptr);
        // Stops the swimming, so each fish stays at the place and angle given below.
        fish->stopAllActions();
        // Kind 5 gets row 1 and column 1, which puts it at x 70 + 130 + 20 = 220 and y 110 + 120 =
        // 230. Each row is shifted by 20 against the one below.
        const int row = (kind - 1) % 3, column = (kind - 1) / 3;
        fish->setPosition(Vec2(70.0f + 130.0f * static_cast<float>(column) + 20.0f * static_cast<float>(row),
                               110.0f + 120.0f * static_cast<float>(row)));
        // Kind 9 is turned by 333 degrees, while kind 10 wraps round from 370 to 10.
        fish->setRotation(static_cast<float>(kind * 37 % 360));
        sea->addChild(fish, 0, FISHFishes::kTag);
    }
    std::vector<std::string> hits;
    unsigned int frame = 0;
    listener = EventListenerPhysicsContact::create();
    listener->onContactBegin = [&hits, &frame](PhysicsContact& contact) {
        Node* a = contact.getShapeA()->getBody()->getNode();
        Node* b = contact.getShapeB()->getBody()->getNode();
        PhysicsShape* fishShape = contact.getShapeB();
        // The engine does not promise which of the two shapes is the bullet's, so the pair is put
        // in order and the fish's shape is followed along.
        if (a->getTag() == FISHFishes::kTag) {
            std::swap(a, b);
            fishShape = contact.getShapeA();
        }
        auto* bullet = dynamic_cast<FISHBullet*>(a);
        auto* fish = dynamic_cast<FISHFishes*>(b);
        // A bullet already taken off its layer can still have another contact in the same step.
        // Refusing it here keeps each bullet to one hit.
        if (!bullet || !fish || !bullet->getParent())
            return false;
        const auto& shapes = fish->getPhysicsBody()->getShapes();
        const long shape = std::find(shapes.begin(), shapes.end(), fishShape) - shapes.begin();
        // The line is written before the bullet is removed, since the removal may free it along
        // with its name.
        hits.push_back(bullet->getName() + " f" + std::to_string(frame) + " k" + std::to_string(fish->getKind()) +
                       " s" + std::to_string(shape));
        bullet->removeFromParent();
        return true;
    };
    // A fixed priority must not be 0, which the dispatcher keeps for listeners bound to the scene
    // graph.
    Director::getInstance()->getEventDispatcher()->addEventListenerWithFixedPriority(listener, 1);

    // Four cannons along the bottom and the top firing fans, a shot every third frame.
    const Vec2 cannons[4] = {Vec2(200, 0), Vec2(600, 0), Vec2(200, 450), Vec2(600, 450)};
    int fired = 0;
    // Counts in the outer variable, because the contact callback reads it by reference to stamp
    // each hit.
    for (frame = 1; frame <= 240; ++frame) {
        // The 48 shots leave in frames 3 to 144; the frames after that give the last bullets time
        // to arrive.
        if (frame % 3 == 0 && fired < 48) {
            const int seat = fired % 4;
            // Each cannon turns 12.5 degrees between its shots. Over twelve shots the bottom pair
            // sweeps from -75 to 62.5 and the top pair from 105 to 242.5.
            const float heading = (seat < 2 ? -75.0f : 105.0f) + 12.5f * static_cast<float>(fired / 4);
            FISHBullet* bullet = FISHBullet::create(1, seat, heading, cannons[seat]);
            ASSERT_NE(bullet, nullptr);
            bullet->setName("b" + std::to_string(fired++));
            shots->addChild(bullet, 0, FISHBullet::kTag);
        }
        // The step is fixed, as the frame numbers in the list hold for this length alone.
        harness->step(1.0f / 60.0f);
    }
    // Bullet 1 leaves the cannon at (600, 0) in frame 6 and meets kind 13, which stands at (590,
    // 110), in frame 12. All 48 bullets find a fish, and the order within one frame is part of
    // what is compared.
    const std::vector<std::string> expected = {
        "b1 f12 k13 s3", "b5 f24 k13 s3", "b9 f36 k13 s3", "b2 f46 k9 s0",
        "b13 f48 k13 s3", "b6 f51 k9 s0", "b7 f51 k17 s3", "b8 f54 k1 s0",
        "b17 f60 k13 s3", "b10 f61 k9 s0", "b3 f62 k17 s3", "b11 f64 k17 s3",
        "b15 f66 k15 s0", "b14 f67 k6 s0", "b4 f70 k1 s0", "b19 f71 k15 s0",
        "b18 f73 k6 s0", "b21 f73 k13 s3", "b23 f80 k15 s0", "b0 f81 k4 s0",
        "b22 f82 k6 s0", "b25 f87 k13 s3", "b24 f92 k4 s0", "b27 f92 k15 s0",
        "b16 f95 k2 s0", "b31 f104 k15 s0", "b29 f107 k13 s3", "b35 f116 k15 s0",
        "b26 f120 k5 s0", "b33 f127 k16 s0", "b20 f128 k3 s0", "b28 f128 k5 s0",
        "b39 f129 k15 s0", "b38 f135 k3 s0", "b37 f139 k16 s0", "b36 f141 k7 s0",
        "b43 f143 k15 s1", "b34 f147 k2 s0", "b42 f148 k3 s0", "b40 f148 k7 s0",
        "b41 f151 k16 s0", "b47 f155 k15 s1", "b44 f160 k7 s0", "b32 f164 k9 s0",
        "b45 f165 k16 s0", "b12 f171 k6 s0", "b30 f202 k1 s0", "b46 f230 k5 s0",
    };
    EXPECT_EQ(hits, expected);
}

} // namespace
