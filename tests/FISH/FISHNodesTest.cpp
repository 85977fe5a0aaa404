// The fishing nodes in a headless 800 x 450 window: bullet legs and bounces, cannons, the two path
// actions, fish paths and the shoal formations' sizes and durations.
#include "2d/Animation.h"
#include "FISH/FISHBullet.h"
#include "FISH/FISHEffects.h"
#include "FISH/FISHFishes.h"
#include "FISH/FISHFishesLayer.h"
#include "FISH/FISHKinds.h"
#include "FISH/FISHPathActions.h"
#include "FISH/FISHRole.h"

#include "2d/Scene.h"
#include "2d/SpriteFrame.h"
#include "ui/Helper.h"

#include <set>
#include "base/Director.h"
#include "base/Random.h"
#include "editor/ArmatureDataManager.h"
#include "physics/PhysicsBody.h"
#include "physics/PhysicsShape.h"
#include "editor/CSLoader.h"
#include "platform/FileUtils.h"
#include "platform/HeadlessHarness.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

using namespace cocos2d;

namespace {

// Puts the fishing nodes through real frames: a test builds a layer or node, usually adds it to
// the shared scene, then steps the harness so that movement, timed removal and scheduled ticks
// run, and reads the state back. Path actions and static rules are called directly instead. SetUp
// builds fresh file utilities, a seeded random generator and a running scene; TearDown takes them
// apart again. Where one certain outcome is needed, a test forces the random value before the call
// that draws it.
class FISHNodesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Starting from a new instance keeps a resource root or search path set elsewhere from
        // leaking into these tests.
        FileUtils::destroyInstance();
        FileUtils::getInstance()->setResourceRoot(QIX_SOURCE_DIR "/Resources");
        FileUtils::getInstance()->setSearchPaths({"Csb", "Fnt"});
        // The fixed seed makes unforced draws repeat from run to run. Forced values are cleared
        // here and again in TearDown, since a test may queue more of them than its calls use up.
        seedRandom(5);
        clearForcedRandomValues();
        HeadlessHarness::Options options;
        // Design and frame size are equal, so a position in design units is also a position in the
        // frame, with no scaling in between.
        options.designSize = Size(800, 450);
        options.frameSize = Size(800, 450);
        harness = std::make_unique<HeadlessHarness>(options);
        scene = Scene::create();
        harness->runScene(scene);
        harness->step();
    }
    void TearDown() override
    {
        clearForcedRandomValues();
        // The harness goes first, taking the running scene with it, while the managers its nodes
        // may have used still exist.
        harness.reset();
        cocostudio::ArmatureDataManager::destroyInstance();
        FileUtils::destroyInstance();
    }

    std::unique_ptr<HeadlessHarness> harness;
    // A plain pointer that keeps nothing alive: it may be used only until the harness is reset.
    Scene* scene = nullptr;
};

TEST_F(FISHNodesTest, FlightLegsAndBounces)
{
    Size window(800, 450);
    // Straight up from the bottom: the top ends the leg.
    FISHBullet::Leg up = FISHBullet::planLeg(Vec2(400, 30), 0.0f, 300.0f, window);
    // The way to the top is 450 - 30 = 420 units, so at 300 a second the leg lasts 1.4 s. Wall 0
    // stands for the top and bottom edges, wall 1 for the sides.
    EXPECT_EQ(up.nextWall, 0);
    EXPECT_FLOAT_EQ(up.time, 420.0f / 300.0f);
    // A speed of exactly 0 towards the sides computes no time to them.
    EXPECT_EQ(FISHBullet::planLeg(Vec2(400, 30), 0.0f, -300.0f, window).time, 30.0f / 300.0f);
    // Rightwards with a vertical speed of practically 0: the right edge.
    FISHBullet::Leg right = FISHBullet::planLeg(Vec2(400, 30), 300.0f, 1e-4f, window);
    // At 1e-4 a second the top is 4.2 million seconds away, so the side, 400 units off and reached
    // in 1.33 s, ends the leg.
    EXPECT_EQ(right.nextWall, 1);
    EXPECT_FLOAT_EQ(right.time, 400.0f / 300.0f);
    // Headings after a bounce.
    EXPECT_EQ(FISHBullet::reflectedHeading(360.0f, 0), 180.0f);
    // Off wall 0 the new heading is 180 minus the old one, off wall 1 it is 360 minus it, brought
    // back into the circle: 180 - 225 = -45 becomes 315.
    EXPECT_EQ(FISHBullet::reflectedHeading(180.0f, 0), 0.0f);
    EXPECT_EQ(FISHBullet::reflectedHeading(90.0f, 1), 270.0f);
    EXPECT_EQ(FISHBullet::reflectedHeading(45.0f, 0), 135.0f);
    EXPECT_EQ(FISHBullet::reflectedHeading(225.0f, 0), 315.0f);
}

TEST_F(FISHNodesTest, ABulletBouncesUpAndDownForEver)
{
    auto* layer = FISHBulletLayer::create();
    scene->addChild(layer);
    FISHBullet* bullet = layer->addBullet(1, 2, 0.0f, Vec2(400, 30));
    ASSERT_NE(bullet, nullptr);
    EXPECT_EQ(bullet->getSpriteFrame()->getName(), "bullet-3.png") << "seat 2's picture";
    // The picture is turned by 90 degrees less than the heading, so heading 0 gives -90, which is
    // held as 270.
    EXPECT_FLOAT_EQ(bullet->getRotation(), 270.0f);
    harness->advance(1.5f); // past the top at 1.4 s
    EXPECT_LT(bullet->getVerticalSpeed(), 0.0f);
    // Adding 90 turns the rotation back into a heading; the further 360 keeps the sum positive,
    // because fmod keeps the sign of its first argument. A rotation of 90 gives 540, which leaves
    // 180.
    EXPECT_FLOAT_EQ(std::fmod(bullet->getRotation() + 450.0f, 360.0f), 180.0f) << "heading 180 after the top";
    // Falling the full 450 units takes 1.5 s, so the bottom is met at 2.9 s and at 3.0 s the
    // bullet is rising again.
    harness->advance(1.5f); // past the bottom
    EXPECT_GT(bullet->getVerticalSpeed(), 0.0f);
    // A minute holds about 40 crossings of the window, so an error carried from bounce to bounce
    // would add up and break the half-unit margins below.
    harness->advance(60.0f);
    EXPECT_GE(bullet->getPositionY(), -0.5f);
    EXPECT_LE(bullet->getPositionY(), 450.5f);
}

TEST_F(FISHNodesTest, ABulletNeverLeavesTheWindow)
{
    auto* layer = FISHBulletLayer::create();
    scene->addChild(layer);
    // Into the corner exactly: both walls at once, then back along the diagonal.
    FISHBullet* corner = layer->addBullet(1, 0, 45.0f, Vec2(800 - 300, 450 - 300));
    // Fired from beyond the top edge, outwards.
    FISHBullet* outside = layer->addBullet(1, 2, 10.0f, Vec2(300, 460));
    // The limits are checked after every frame, because a bullet that left and came back would
    // pass a single check at the end.
    for (int i = 0; i < 1200; ++i) {
        harness->step();
        for (FISHBullet* b : {corner, outside}) {
            ASSERT_GE(b->getPositionX(), -1.0f) << "frame " << i;
            ASSERT_LE(b->getPositionX(), 801.0f) << "frame " << i;
            ASSERT_GE(b->getPositionY(), -1.0f) << "frame " << i;
            // The upper limit is 461 and not 451 because the outside bullet starts at 460, above
            // the window.
            ASSERT_LE(b->getPositionY(), 461.0f) << "frame " << i;
        }
    }
    EXPECT_LT(outside->getPositionY(), 450.0f) << "it came back in";
}

TEST_F(FISHNodesTest, NetsAndHitBullets)
{
    auto* layer = FISHBulletLayer::create();
    scene->addChild(layer);
    FISHBullet* bullet = layer->addBullet(3, 1, 30.0f, Vec2(400, 30));
    EXPECT_FALSE(layer->hitBullet(nullptr));
    // The hit takes the bullet out of the layer and puts a net in its place, so the bullet pointer
    // must not be used after this call.
    EXPECT_TRUE(layer->hitBullet(bullet));
    ASSERT_EQ(layer->getChildrenCount(), 1u) << "the net alone";
    // 13 frames of 0.05 s last 0.65 s; the extra 0.1 s leaves room for the frame in which the net
    // is removed.
    harness->advance(13 * 0.05f + 0.1f);
    EXPECT_EQ(layer->getChildrenCount(), 0u) << "the net removes itself";
    // Every later net plays the layer's one animation of 13 frames.
    cocos2d::Animation* net = layer->netAnimationOnce();
    ASSERT_NE(net, nullptr);
    EXPECT_EQ(net->getFrames().size(), 13u);
    for (int i = 0; i < 3; ++i)
        layer->hitBullet(layer->addBullet(1, 0, 0.0f, Vec2(100.0f + 100 * i, 200)));
    // Getting the same pointer after three more hits shows that the animation is built once and
    // kept. Nets playing at the same time can share it, since an Animation only lists frames and
    // the play position belongs to the action running it.
    EXPECT_EQ(layer->netAnimationOnce(), net);
    EXPECT_EQ(layer->getChildrenCount(), 3u);
    harness->advance(13 * 0.05f + 0.1f);
    EXPECT_EQ(layer->getChildrenCount(), 0u);
}

TEST_F(FISHNodesTest, CannonLevelsMuzzleAndTopSeats)
{
    FISHRole* own = FISHRole::create(true, 0);
    ASSERT_NE(own, nullptr);
    // The highest level has to be set before the changes below, as it is the value that lowering
    // from 1 wraps to.
    own->setMaxLevel(10);
    own->setPosition(Vec2(250, 34));
    scene->addChild(own);
    own->changeLevel(false);
    EXPECT_EQ(own->getLevel(), 10) << "lowering from 1 wraps";
    own->changeLevel(true);
    EXPECT_EQ(own->getLevel(), 1) << "raising from 10 wraps";
    // The muzzle lies 21 units from the cannon's position along the heading, so heading 0 gives 34
    // + 21 = 55 and leaves x alone.
    Vec2 muzzle = own->getMuzzlePosition(0.0f);
    EXPECT_NEAR(muzzle.x, 250.0f, 1e-4);
    EXPECT_NEAR(muzzle.y, 55.0f, 1e-4);

    FISHRole* top = FISHRole::create(false, 3);
    top->setPosition(Vec2(550, 416));
    top->setRotation(180.0f);
    scene->addChild(top);
    top->rotateTo(30.0f);
    // The barrel turns over time, so its rotation is read only after the turn has had 0.2 s to
    // finish.
    harness->advance(0.2f);
    EXPECT_NEAR(top->getBarrel()->getRotation(), 210.0f, 1e-3);
    Vec2 topMuzzle = top->getMuzzlePosition(30.0f);
    // For a top seat the muzzle uses the angle less 180: 30 - 180 = -150 degrees. That gives x =
    // 550 - 10.5 = 539.5 and y = 416 - 18.19 = 397.81, below the cannon and so inside the window.
    EXPECT_NEAR(topMuzzle.x, 550.0f + 21.0f * std::sin(-150.0 * 3.1415926 / 180.0), 1e-3);
    EXPECT_NEAR(topMuzzle.y, 416.0f + 21.0f * std::cos(-150.0 * 3.1415926 / 180.0), 1e-3);
    // Robot buttons are hidden; the robot changes level on a tick whose first draw is 1.
    Node* up = ui::Helper::seekNodeByName(top->getRoot(), "Button_uplevel");
    ASSERT_NE(up, nullptr);
    EXPECT_FALSE(up->isVisible());
    int fired = 0;
    // The callback writes to a local variable by reference, so no frame may be stepped with the
    // robot running once this test body has ended.
    top->setFireCallback([&](int) { ++fired; });
    top->setMaxLevel(10);
    forceRandomValues({1, 1, 2.0});
    top->robotTick();
    EXPECT_EQ(top->getLevel(), 2);
    EXPECT_EQ(fired, 0);
    // A first draw other than 1 makes the tick a shot and leaves the level as it is.
    forceRandomValues({5});
    top->robotTick();
    EXPECT_EQ(fired, 1);
    // Started, the robot ticks on by itself every 0.8 to 2.5 s: at least 24 ticks in 60 s, about
    // one in ten a level change.
    fired = 0;
    top->startRobot(true);
    harness->advance(60.0f);
    // The fewest ticks are 60 / 2.5 = 24, and 18 lets six of them be level changes. The upper
    // limit is 60 / 0.8 = 75 ticks, all of them shots.
    EXPECT_GE(fired, 18);
    EXPECT_LE(fired, 75);
    EXPECT_TRUE(top->isScheduled("robotTick"));
}

// Every fish gets its kind's body, every bullet a box; both test for each other and push
// nothing. Outside a physics scene the bodies do nothing.
TEST_F(FISHNodesTest, BodiesOfFishAndBullets)
{
    // Collects the points shape by shape, so that two bodies can be compared as plain nested
    // vectors, with the order of shapes and points counting too.
    auto pointsOf = [](PhysicsBody* body) {
        std::vector<std::vector<Vec2>> out;
        for (PhysicsShape* shape : body->getShapes())
            out.push_back(shape->getPoints());
        return out;
    };
    for (int kind = 0; kind <= 17; ++kind) {
        SCOPED_TRACE(kind);
        FISHFishes* fish = FISHFishes::create(kind, 0);
        ASSERT_NE(fish, nullptr);
        scene->addChild(fish);
        PhysicsBody* body = fish->getPhysicsBody();
        ASSERT_NE(body, nullptr);
        EXPECT_EQ(fish->getBody(), body);
        // Category 1 marks a fish and 16 a bullet, and each side's contact mask is the other's
        // category. Two fish give 1 & 16 = 0 and so report no contact. These masks must change
        // together with the bullet's, checked further down.
        EXPECT_EQ(body->getCategoryBitmask(), 1);
        EXPECT_EQ(body->getContactTestBitmask(), 16);
        EXPECT_EQ(body->getCollisionBitmask(), 0);
        const auto& polygons = fishing::bodyPolygons(kind);
        if (fishing::bodyForm(kind) == fishing::BodyForm::Box) {
            ASSERT_EQ(body->getShapes().size(), 1u);
            // The cast tells a real box shape from a polygon that happens to have four corners.
            auto* box = dynamic_cast<PhysicsShapeBox*>(body->getShapes().at(0));
            ASSERT_NE(box, nullptr) << "a box of the sprite's size";
            EXPECT_EQ(box->getSize().width, fish->getContentSize().width);
            EXPECT_EQ(box->getSize().height, fish->getContentSize().height);
        } else {
            ASSERT_EQ(body->getShapes().size(), polygons.size());
            for (size_t i = 0; i < polygons.size(); ++i)
                EXPECT_EQ(body->getShapes().at(i)->getPoints().size(), polygons[i].size()) << "convex as given";
            if (polygons.size() > 1) {
                EXPECT_GT(body->getMass(), 0.0f) << "each shape adds its mass";
            }
            // The placeholder picture covers exactly the body's bounds, wherever the fish is.
            fish->setPosition(Vec2(300, 200));
            // Body points are measured from the fish's position, so the drawn edges should lie at
            // that position plus the body's own bounds. Kind 4 reaches from -13.5 to 14.5 and is
            // therefore drawn from 286.5 to 314.5 in x.
            Rect drawn = fish->getBoundingBox();
            Rect bounds = fishing::bodyBounds(kind);
            EXPECT_NEAR(drawn.getMinX(), 300.0f + bounds.getMinX(), 0.51f);
            EXPECT_NEAR(drawn.getMaxX(), 300.0f + bounds.getMaxX(), 0.51f);
            EXPECT_NEAR(drawn.getMinY(), 200.0f + bounds.getMinY(), 0.51f);
            EXPECT_NEAR(drawn.getMaxY(), 200.0f + bounds.getMaxY(), 0.51f);
        }
    }
    // Neither fish joins the scene, so nothing but the autorelease pool holds them: they are
    // compared before the next frame is stepped. The differing second arguments must not affect
    // the body.
    FISHFishes* fifteen = FISHFishes::create(15, 1);
    FISHFishes* sixteen = FISHFishes::create(16, 2);
    EXPECT_EQ(pointsOf(fifteen->getPhysicsBody()), pointsOf(sixteen->getPhysicsBody()));

    FISHBullet* bullet = FISHBullet::create(3, 2, 45.0f, Vec2(100, 100));
    ASSERT_NE(bullet, nullptr);
    PhysicsBody* body = bullet->getPhysicsBody();
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->getCategoryBitmask(), 16);
    EXPECT_EQ(body->getContactTestBitmask(), 1);
    EXPECT_EQ(body->getCollisionBitmask(), 0);
    ASSERT_EQ(body->getShapes().size(), 1u);
    auto* box = dynamic_cast<PhysicsShapeBox*>(body->getShapes().at(0));
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->getSize().width, bullet->getContentSize().width);
    scene->addChild(bullet);
    harness->advance(0.5f); // a plain scene: no world, the bodies stay out of the way
    EXPECT_EQ(scene->getPhysicsWorld(), nullptr);
}

TEST_F(FISHNodesTest, TheRotatingBezier)
{
    Sprite* node = Sprite::create();
    scene->addChild(node);
    node->setPosition(Vec2::ZERO);
    ccBezierConfig config{Vec2(100, 0), Vec2(100, 0), Vec2(100, 0)};
    auto* action = RotateWithBZAction::create(1.0f, config);
    // The action is started and updated by hand instead of being run by the node, so each moment
    // can be set exactly and no frame passes in between.
    action->startWithTarget(node);
    action->update(0.0f);
    EXPECT_EQ(node->getPosition(), Vec2::ZERO);
    // With no distance covered yet the heading counts as 0, and the rotation is the heading less
    // 90. Half way along, the node has moved right, heading 90, which gives the 0 expected below.
    EXPECT_FLOAT_EQ(node->getRotation(), -90.0f);
    action->update(0.5f);
    // Both control points and the end lie at x = 100, so only the start's share of (1 - 0.5)^3 =
    // 0.125 is missing: 100 * 0.875 = 87.5.
    EXPECT_NEAR(node->getPositionX(), 87.5f, 1e-4);
    EXPECT_NEAR(node->getRotation(), 0.0f, 1e-4);
    // Its clone is the engine's plain Bezier.
    std::unique_ptr<ActionInterval, void (*)(ActionInterval*)> copy(action->clone(), [](ActionInterval* a) { a->retain(); a->release(); });
    // The cast has to fail: a copy of this action moves the node along the same curve but no
    // longer turns it.
    EXPECT_EQ(dynamic_cast<RotateWithBZAction*>(copy.get()), nullptr);
}

TEST_F(FISHNodesTest, TheWhirlpool)
{
    Sprite* node = Sprite::create();
    scene->addChild(node);
    // One turn of radius 100 about the window's middle, clockwise from straight up. A quarter of
    // the time gives 90 degrees, so the place is (400 + 100, 225) and the rotation follows the
    // angle.
    auto* action = whirlpoolAction::create(1.0f, 1.0f, Vec2(400, 225), 100.0f, 0.0f, true, 0.0f);
    action->startWithTarget(node);
    struct Case {
        float t;
        Vec2 at;
        float rotation;
    } cases[] = {{0.0f, {400, 325}, 0.0f}, {0.25f, {500, 225}, 90.0f}, {0.5f, {400, 125}, 180.0f}};
    for (const Case& c : cases) {
        action->update(c.t);
        EXPECT_NEAR(node->getPositionX(), c.at.x, 1e-3) << c.t;
        EXPECT_NEAR(node->getPositionY(), c.at.y, 1e-3) << c.t;
        EXPECT_NEAR(node->getRotation(), c.rotation, 1e-2) << c.t;
    }
    // The sweep is the second argument times two pi, in radians. Ten turns stay 62.83 and are not
    // wrapped into one circle.
    EXPECT_NEAR(whirlpoolAction::create(1, 0.5f, Vec2(), 1, 0, true, 0)->getSweep(), 3.1415926f, 1e-6);
    EXPECT_NEAR(whirlpoolAction::create(1, 10.0f, Vec2(), 1, 0, true, 0)->getSweep(), 62.831852f, 1e-4);
}

TEST_F(FISHNodesTest, PathChoiceByKind)
{
    std::set<int> twelve, two;
    // Under the fixed seed 200 draws are enough to meet all four paths, and comparing whole sets
    // also fails on a path that does not belong to the kind.
    for (int i = 0; i < 200; ++i) {
        twelve.insert(FISHFishes::drawPath(12));
        two.insert(FISHFishes::drawPath(2));
    }
    EXPECT_EQ(twelve, (std::set<int>{FISHFishes::CROSSING_PATH}));
    EXPECT_EQ(two, (std::set<int>{1, 2, 3, 4}));
    // Kinds 10 and 11 choose their path by a draw, so one outcome can be checked only with that
    // draw forced.
    forceRandomValue(0);
    EXPECT_EQ(FISHFishes::drawPath(10), FISHFishes::RANDOM_CURVE_PATH);
    forceRandomValue(2);
    EXPECT_EQ(FISHFishes::drawPath(11), FISHFishes::CORNER_CURVE_PATH);
}

TEST_F(FISHNodesTest, AWaypointPathStopsInsideAndLeaves)
{
    auto* layer = FISHFishesLayer::create();
    scene->addChild(layer);
    FISHFishes* fish = layer->addFish(3);
    ASSERT_NE(fish, nullptr);
    EXPECT_EQ(fish->getTag(), FISHFishes::kTag);
    EXPECT_EQ(fish->getId(), 1);
    // Forced only after the fish has been added, so that no draw made while creating it can use
    // the value up.
    forceRandomValue(2); // two legs
    fish->runWaypointPath();
    bool inside = false;
    // The loop normally ends when the fish has left the registry; the frame count only stops a
    // path that never ends.
    for (int i = 0; i < 60 * 120 && !layer->getFishes().empty(); ++i) {
        // The position is read before the step, because the step may remove the fish and leave the
        // pointer dangling.
        Vec2 p = fish->getPosition();
        harness->step();
        // Inside means at least 100 units from the sides and 50 from the top and bottom, so a path
        // that only grazes an edge does not count.
        inside = inside || (p.x > 100 && p.x < 700 && p.y > 50 && p.y < 400);
    }
    EXPECT_TRUE(inside);
    EXPECT_TRUE(layer->getFishes().empty()) << "removed at the path's end";
    EXPECT_EQ(layer->findFish(1), nullptr);
}

TEST_F(FISHNodesTest, FormationsAt800By450)
{
    auto* layer = FISHFishesLayer::create();
    scene->addChild(layer);
    struct Case {
        int number;
        int fish;
        float duration;
    } cases[] = {{1, 104, 64.2f},  {2, 106, 41.857f}, {3, 80, 65.775f},
                 {4, 151, 2000.0f / 30.0f}, {5, 24, 54}, {6, 195, 100}};
    for (const Case& c : cases) {
        // Ids are handed out one to a fish, so the growth of the next id counts the fish made,
        // including those that have already gone.
        int before = layer->getNextId();
        float duration = layer->startShoal(c.number);
        EXPECT_EQ(layer->getNextId() - before, c.fish) << "formation " << c.number;
        EXPECT_NEAR(duration, c.duration, 0.01) << "formation " << c.number;
        layer->removeAllFishes();
    }
    // The spiral bursts emit one fish every 0.2 s, 210 in all.
    int before = layer->getNextId();
    EXPECT_EQ(layer->startShoal(7), 67.0f);
    // 210 fish at 0.2 s apart take 42 s, so after 50 s all have been sent out. The 17 s that
    // follow bring the total to the 67 s the shoal reported.
    harness->advance(50.0f);
    EXPECT_EQ(layer->getNextId() - before, 210);
    harness->advance(17.0f);
    EXPECT_TRUE(layer->getFishes().empty()) << "the last fish leave before 67 s";
}

TEST_F(FISHNodesTest, ShoalsGoInOrderAfterARandomFirst)
{
    auto* layer = FISHFishesLayer::create();
    scene->addChild(layer);
    // Only the first shoal is drawn. The later calls count on from it and wrap after 7, so the
    // index stays within 1 to 7.
    forceRandomValue(6);
    layer->nextShoal();
    EXPECT_EQ(layer->getShoalIndex(), 6);
    layer->removeAllFishes();
    layer->nextShoal();
    EXPECT_EQ(layer->getShoalIndex(), 7);
    layer->nextShoal();
    EXPECT_EQ(layer->getShoalIndex(), 1);
    layer->removeAllFishes();
    layer->removeAllFishes(); // on an empty registry: nothing
}

TEST_F(FISHNodesTest, DeathAndCoinFlight)
{
    auto* coins = FISHCoin::create();
    scene->addChild(coins);
    // Both coin armatures are registered before any coins are shown, and again for each test,
    // since TearDown destroys the manager that holds them.
    cocostudio::ArmatureDataManager::getInstance()->addArmatureFileInfo("fishing/tools/coin1/coin1.ExportJson");
    cocostudio::ArmatureDataManager::getInstance()->addArmatureFileInfo("fishing/tools/coin10/coin10.ExportJson");
    coins->showCoins(Vec2(400, 300), Vec2(250, 34), 23);
    EXPECT_EQ(coins->getChildrenCount(), 1u + 5u) << "the label, three coin1 and two coin10";
    coins->showCoins(Vec2(400, 300), Vec2(250, 34), 10000000);
    // The first win's six nodes are still flying, hence the 6. Split into tens, this win alone
    // would otherwise need a million coins.
    EXPECT_EQ(coins->getChildrenCount(), 6u + 1u + 100u) << "a huge win flies at most 100 coins";
    harness->advance(3.0f);
    EXPECT_EQ(coins->getChildrenCount(), 0u) << "every coin and label removes itself";

    auto* die = FISHDieFishLayer::create();
    scene->addChild(die);
    die->showDeath(0, Vec2(100, 100), 0);
    EXPECT_EQ(die->getChildrenCount(), 0u) << "kind 0 has no death";
    die->showDeath(8, Vec2(100, 100), 30);
    EXPECT_EQ(die->getChildrenCount(), 1u);
    // Kind 8 dies in 8 frames of 0.11 s, 0.88 s in all, with 0.1 s more for the removal.
    harness->advance(8 * 0.11f + 0.1f);
    EXPECT_EQ(die->getChildrenCount(), 0u);
}

TEST_F(FISHNodesTest, TheCannonsLevelNumberLiesOverItsBarrel)
{
    for (bool self : {true, false}) {
        FISHRole* role = FISHRole::create(self, self ? 0 : 2);
        ASSERT_NE(role, nullptr);
        Node* label = ui::Helper::seekNodeByName(role->getRoot(), "AtlasLabel_level");
        ASSERT_NE(label, nullptr);
        // Local z orders rank only children of the same parent, so the comparison below means
        // nothing unless this holds.
        ASSERT_EQ(label->getParent(), role->getBarrel()->getParent());
        EXPECT_GT(label->getLocalZOrder(), role->getBarrel()->getLocalZOrder()) << self;
    }
}

// The level number reads the right way up whichever way the cannon turns, at the bottom seats and
// at the top ones (whose whole cannon is turned round): a 6 turned over reads as a 9.
TEST_F(FISHNodesTest, TheCannonsLevelNumberStaysUpright)
{
    for (int seat : {0, 2}) {
        FISHRole* role = FISHRole::create(seat == 0, seat);
        ASSERT_NE(role, nullptr);
        if (seat == 2)
            role->setRotation(180.0f);
        role->setPosition(400, seat == 0 ? 40 : 410);
        scene->addChild(role);
        Node* label = ui::Helper::seekNodeByName(role->getRoot(), "AtlasLabel_level");
        ASSERT_NE(label, nullptr);
        for (float angle : {0.0f, 60.0f, 180.0f, 250.0f}) {
            // The own cannon is aimed at a point 100 units away in the wanted direction, the other
            // one is given the angle itself, so both ways of turning are covered.
            if (seat == 0)
                role->aimAt(Vec2(400 + 100 * std::sin(angle * 3.14159265f / 180), 40 + 100 * std::cos(angle * 3.14159265f / 180)));
            else
                role->rotateTo(angle);
            harness->advance(0.2f);
            // The label's own x axis as seen in the window; subtracting the two points removes its
            // position. An upright label gives (1, 0), one turned over (-1, 0).
            const Vec2 along = label->convertToWorldSpace(Vec2(1, 0)) - label->convertToWorldSpace(Vec2::ZERO);
            EXPECT_NEAR(along.x, 1.0f, 1e-3f) << "seat " << seat << ", angle " << angle;
            EXPECT_NEAR(along.y, 0.0f, 1e-3f) << "seat " << seat << ", angle " << angle;
        }
        // Without this the upright checks would also pass for a cannon that never turned.
        EXPECT_NE(role->getBarrel()->getRotation(), 0.0f) << "the barrel turns";
    }
}

TEST_F(FISHNodesTest, TheWaterWithoutItsPicturesHidesNothing)
{
    // The test means something only while the water pictures are absent from the resources, so it
    // stops here if the first frame is found.
    ASSERT_FALSE(FileUtils::getInstance()->isFileExist(FISHWave::frameFile(1)));
    auto* water = FISHWave::create();
    ASSERT_NE(water, nullptr);
    EXPECT_EQ(water->getChildrenCount(), 0u) << "no stand-in over the sea floor's name";
}

TEST_F(FISHNodesTest, TheBackgroundSlidesToTheNext)
{
    forceRandomValue(6);
    auto* background = FISHBackGround::create();
    scene->addChild(background);
    EXPECT_EQ(background->getIndex(), 6);
    int ended = 0;
    background->setEndCallback([&] { ++ended; });
    background->changeBackground();
    // The index changes as soon as the slide starts, while the old picture is still the current
    // one.
    EXPECT_EQ(background->getIndex(), 1) << "after 6 comes 1";
    ASSERT_NE(background->getIncoming(), nullptr);
    // The new picture starts 60 units beyond the right edge at 800 and slides to 0, where it
    // becomes the current one and the incoming pointer goes back to null.
    EXPECT_FLOAT_EQ(background->getIncoming()->getPositionX(), 860.0f);
    harness->advance(5.1f);
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(background->getIncoming(), nullptr);
    EXPECT_NEAR(background->getCurrent()->getPositionX(), 0.0f, 1e-3);
}

} // namespace
