/*
 * Checks when bodies enter and leave a physics world, which shapes are refused, whether a seeded
 * run repeats its contacts, and what debug drawing adds to the picture. Tests on the fixture share
 * its running scene without gravity; those that change scenes, start from a seed or need pixels
 * build their own harness. Contacts are read as recorder lines with the two names sorted. Nodes
 * and bodies are reference counted, so a test retains what it wants to look at after its owner
 * lets go.
 */
#include "PhysicsTestSupport.h"

#include "actions/Actions.h"
#include "base/AutoreleasePool.h"
#include "base/Random.h"
#include "renderer/Image.h"

#include <cmath>
#include <cstdlib>

namespace physicstest {
namespace {

using Lines = std::vector<std::string>;

TEST(PhysicsScene, OnlyAScenesMadeWithPhysicsHaveAWorld)
{
    HeadlessHarness harness;
    Scene* plain = Scene::create();
    EXPECT_EQ(plain->getPhysicsWorld(), nullptr);
    Scene* physics = Scene::createWithPhysics();
    ASSERT_NE(physics->getPhysicsWorld(), nullptr);
    EXPECT_EQ(physics->getPhysicsWorld()->getScene(), physics);
    EXPECT_EQ(physics->getPhysicsWorld()->getGravity(), Vec2(0, -98));
    physics->getPhysicsWorld()->setGravity(Vec2::ZERO);
    EXPECT_EQ(physics->getPhysicsWorld()->getGravity(), Vec2::ZERO);
    EXPECT_EQ(physics->getPhysicsWorld()->getDebugDrawMask(), PhysicsWorld::DEBUGDRAW_NONE);

    // In a plain scene a body does nothing and nothing is reported.
    Recorder recorder;
    // The fish and the bullet lie on the same spot with matching masks, so a physics scene would
    // report a begin here. The empty list therefore comes from the missing world.
    recorder.listen();
    harness.runScene(plain);
    plain->addChild(fish("fish", Vec2(100, 100)));
    Sprite* b = bullet("bullet", Vec2(100, 100));
    plain->addChild(b);
    harness.steps(3);
    EXPECT_EQ(b->getPhysicsBody()->getWorld(), nullptr);
    EXPECT_EQ(recorder.lines, Lines{});
}

TEST_F(PhysicsTest, BodiesJoinWhileTheirNodeRunsAndLeaveWithIt)
{
    PhysicsWorld* world = scene->getPhysicsWorld();
    recorder.recordSolves = false;
    recorder.listen();
    Sprite* f = fish("fish", Vec2(100, 100));
    Node* holder = Node::create(); // not in the scene yet
    holder->addChild(f);
    // Having a parent is not enough: the holder itself is outside the running scene, so the body
    // waits.
    EXPECT_EQ(f->getPhysicsBody()->getWorld(), nullptr);
    scene->addChild(holder);
    EXPECT_EQ(f->getPhysicsBody()->getWorld(), world);
    EXPECT_EQ(world->getAllBodies(), std::vector<PhysicsBody*>{f->getPhysicsBody()});

    // A body set on a running node joins at once.
    Sprite* b = Sprite::create();
    b->setName("bullet");
    b->setPosition(Vec2(100, 100));
    scene->addChild(b);
    PhysicsBody* body = PhysicsBody::createBox(Size(6, 6));
    body->setCategoryBitmask(kBullet);
    body->setContactTestBitmask(kFish);
    b->setPhysicsBody(body);
    EXPECT_EQ(body->getWorld(), world);
    EXPECT_EQ(body->getNode(), b);
    harness->step();
    EXPECT_EQ(recorder.take(), (Lines{"begin bullet fish"}));

    // Removed without cleanup and kept, it leaves; put back, it joins again and meets again.
    b->retain();
    b->removeFromParent();
    EXPECT_EQ(body->getWorld(), nullptr);
    harness->step();
    // A body that leaves the world produces no separate line, even though it was touching the
    // fish. The old meeting is forgotten, which is why putting it back gives a new begin.
    EXPECT_EQ(recorder.take(), Lines{});
    scene->addChild(b);
    // The scene holds a reference again, so the extra one taken before the removal can go.
    b->release();
    harness->step();
    EXPECT_EQ(recorder.take(), (Lines{"begin bullet fish"}));

    // A body belongs to one node at a time; null takes it off.
    Sprite* other = Sprite::create();
    other->setPhysicsBody(body);
    EXPECT_EQ(b->getPhysicsBody(), nullptr);
    EXPECT_EQ(body->getNode(), other);
    EXPECT_EQ(body->getWorld(), nullptr); // the new node is not running
    // Taking the body off its node drops the node's reference. Without this one the check of
    // getNode() below could read a freed body.
    body->retain();
    other->setPhysicsBody(nullptr);
    EXPECT_EQ(body->getNode(), nullptr);
    body->release();
    // Only the fish's body is left.
    EXPECT_EQ(world->getAllBodies().size(), 1u);
}

TEST_F(PhysicsTest, BodiesAddedDuringAStepJoinAfterIt)
{
    recorder.recordSolves = false;
    recorder.listen();
    // The handler runs again when the late bullet meets the fish in the second step; the flag
    // stops it from adding another bullet each time.
    bool added = false;
    recorder.begin = [&](PhysicsContact&) {
        if (!added) {
            added = true;
            scene->addChild(bullet("late", Vec2(100, 100))); // overlaps the fish at once
            // The new body is held back while contacts are being delivered: the world still lists
            // two bodies here, three once the step has ended, and the late pair begins one step
            // later.
            EXPECT_EQ(scene->getPhysicsWorld()->getAllBodies().size(), 2u);
        }
        return true;
    };
    scene->addChild(fish("fish", Vec2(100, 100)));
    scene->addChild(bullet("early", Vec2(100, 100)));
    harness->step();
    EXPECT_EQ(recorder.take(), (Lines{"begin early fish"}));
    EXPECT_EQ(scene->getPhysicsWorld()->getAllBodies().size(), 3u);
    harness->step();
    EXPECT_EQ(recorder.take(), (Lines{"begin fish late"}));
}

TEST_F(PhysicsTest, BrokenShapesAreRefusedWithALogLine)
{
    Lines logged;
    setLogHook([&logged](const std::string& line) { logged.push_back(line); });
    const float nan = std::nanf("");
    const Vec2 two[2] = {Vec2(0, 0), Vec2(1, 1)};
    const Vec2 notFinite[3] = {Vec2(0, 0), Vec2(nan, 1), Vec2(1, 0)};
    const Vec2 onALine[3] = {Vec2(0, 0), Vec2(1, 1), Vec2(2, 2)};
    const Vec2 fine[3] = {Vec2(0, 0), Vec2(10, 0), Vec2(0, 10)};
    struct Case {
        const char* what;
        PhysicsShape* shape;
    };
    // All the shapes are created while this array is filled, so every refusal has been logged
    // before the loop looks at the results.
    const Case cases[] = {
        {"two points", PhysicsShapePolygon::create(two, 2)},
        {"no points", PhysicsShapePolygon::create(nullptr, 3)},
        {"a NaN point", PhysicsShapePolygon::create(notFinite, 3)},
        {"points on a line", PhysicsShapePolygon::create(onALine, 3)},
        {"a NaN offset", PhysicsShapePolygon::create(fine, 3, PHYSICSBODY_MATERIAL_DEFAULT, Vec2(nan, 0))},
        {"a box of zero size", PhysicsShapeBox::create(Size(0, 10))},
        {"a box of infinite size", PhysicsShapeBox::create(Size(INFINITY, 10))},
        {"a negative box", PhysicsShapeBox::create(Size(-5, 10))},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.shape, nullptr) << c.what;
    }
    // One line per refused shape. The count is taken before the calls below, which try two more
    // broken shapes.
    EXPECT_EQ(logged.size(), std::size(cases));
    // The body stays without the shape.
    PhysicsBody* box = PhysicsBody::createBox(Size(0, 0));
    EXPECT_EQ(box->getShapes().size(), 0);
    PhysicsBody* poly = PhysicsBody::createPolygon(two, 2);
    EXPECT_EQ(poly->getShapes().size(), 0);
    EXPECT_EQ(poly->addShape(nullptr), nullptr);
    PhysicsShape* ok = poly->addShape(PhysicsShapePolygon::create(fine, 3));
    ASSERT_NE(ok, nullptr);
    EXPECT_GT(poly->getMass(), 0.0f);
    // A shape belongs to one body.
    EXPECT_EQ(box->addShape(ok), nullptr);
    EXPECT_EQ(box->getShapes().size(), 0);
    // A list that is not convex becomes its hull.
    const Vec2 dented[5] = {Vec2(0, 0), Vec2(10, 0), Vec2(5, 2), Vec2(10, 10), Vec2(0, 10)};
    // The point (5, 2) lies inside the square formed by the other four, so the hull drops it and
    // keeps 4 of the 5 points.
    PhysicsShape* hull = PhysicsShapePolygon::create(dented, 5);
    ASSERT_NE(hull, nullptr);
    EXPECT_EQ(hull->getPoints().size(), 4u);
}

// Covers two ways for a scene to end while a sprite outlives it: replaced by another scene, and
// released without ever getting onExit. In both the body's world pointer must become null, or the
// next use of the body would reach freed memory.
TEST(PhysicsScene, ASceneFreedWhileItsSpritesLiveOnLeavesNoDanglingWorld)
{
    HeadlessHarness harness;
    Scene* first = Scene::createWithPhysics();
    Sprite* kept = fish("kept", Vec2(100, 100));
    // Keeps the sprite, and with it its body, alive after the first scene is gone.
    kept->retain();
    first->addChild(kept);
    first->addChild(bullet("bullet", Vec2(100, 100)));
    harness.runScene(first);
    harness.step();
    EXPECT_NE(kept->getPhysicsBody()->getWorld(), nullptr);
    harness.runScene(Scene::create());
    harness.steps(2); // the first scene exits and is freed
    EXPECT_EQ(kept->getPhysicsBody()->getWorld(), nullptr);
    Scene* second = Scene::createWithPhysics();
    kept->removeFromParent();
    second->addChild(kept);
    harness.runScene(second);
    harness.steps(2);
    EXPECT_EQ(kept->getPhysicsBody()->getWorld(), second->getPhysicsWorld());
    kept->release();

    // Freed while running (no exit first): the world lets go of its bodies before they go.
    Scene* third = Scene::createWithPhysics();
    // A created scene's first reference belongs to the autorelease pool. Taking one here and then
    // clearing the pool leaves a count of one, so the release() below destroys the scene on the
    // spot and not at some later step.
    third->retain();
    PoolManager::getInstance()->getCurrentPool()->clear(); // the test holds the only reference
    Sprite* orphan = fish("orphan", Vec2(1, 1));
    orphan->retain();
    third->addChild(orphan);
    // Called directly instead of through runScene(), so that the scene runs while the director
    // holds no reference to it.
    third->onEnter();
    EXPECT_EQ(orphan->getPhysicsBody()->getWorld(), third->getPhysicsWorld());
    third->release();
    EXPECT_EQ(orphan->getPhysicsBody()->getWorld(), nullptr);
    orphan->release();
}

// Plays one scene of moving fish and bullets whose starts and paths are all drawn from the seed,
// and returns its begin and separate lines in order. C++ leaves the order of evaluating the
// random() arguments to the compiler, so the result is good for comparing runs of the same build,
// not for comparing with a fixed list.
Lines seededRun(unsigned seed)
{
    HeadlessHarness harness;
    Scene* scene = Scene::createWithPhysics();
    harness.runScene(scene);
    Recorder recorder;
    recorder.recordSolves = false;
    recorder.listen();
    // Must come before the loop, which draws every position and movement.
    seedRandom(seed);
    for (int i = 0; i < 12; ++i) {
        Sprite* f = fish("fish" + std::to_string(i), Vec2(random(0.0f, 400.0f), random(0.0f, 300.0f)));
        scene->addChild(f);
        f->runAction(MoveBy::create(2.0f, Vec2(random(-200.0f, 200.0f), random(-150.0f, 150.0f))));
        Sprite* b = bullet("bullet" + std::to_string(i), Vec2(random(0.0f, 400.0f), random(0.0f, 300.0f)), Size(12, 12));
        scene->addChild(b);
        b->runAction(MoveBy::create(2.0f, Vec2(random(-200.0f, 200.0f), random(-150.0f, 150.0f))));
    }
    harness.steps(120);
    // Stops the fixed seed from carrying over into whatever runs next in this process.
    unpinRandomSeed();
    return recorder.lines;
}

TEST(PhysicsScene, TheSameSeededRunGivesTheSameContacts)
{
    Lines first = seededRun(1234);
    // Two runs without contacts would be equal as well, so the run has to produce some before the
    // comparison means anything.
    EXPECT_GT(first.size(), 4u);
    EXPECT_EQ(seededRun(1234), first);
}

TEST(PhysicsScene, DebugDrawingOutlinesEveryShape)
{
    HeadlessHarness::Options options;
    // The picture is read back below, so this harness has to draw.
    options.draw = true;
    HeadlessHarness harness(options);
    Scene* scene = Scene::createWithPhysics();
    harness.runScene(scene);
    Sprite* bar = fish("bar", Vec2(300, 300), Size(200, 40));
    bar->setRotation(30.0f);
    scene->addChild(bar);
    Sprite* compound = Sprite::create();
    compound->setPosition(Vec2(700, 300));
    const Vec2 left[3] = {Vec2(-80, -60), Vec2(-10, 0), Vec2(-80, 60)};
    const Vec2 right[5] = {Vec2(10, -50), Vec2(60, -70), Vec2(110, 0), Vec2(60, 70), Vec2(10, 50)};
    PhysicsBody* body = PhysicsBody::create();
    body->addShape(PhysicsShapePolygon::create(left, 3));
    body->addShape(PhysicsShapePolygon::create(right, 5));
    compound->setPhysicsBody(body);
    scene->addChild(compound);
    scene->addChild(bullet("bullet", Vec2(300, 500), Size(30, 30)));

    // The two frames are compared in memory: the suite runs in several builds at once, and a
    // picture file of a fixed name could be rewritten by another run between writing and reading.
    harness.step();
    // Taken before the mask is set, so it serves as the background that the second picture is
    // compared with.
    const Image off = harness.renderer()->captureImage();
    scene->getPhysicsWorld()->setDebugDrawMask(PhysicsWorld::DEBUGDRAW_ALL);
    harness.step();
    const Image on = harness.renderer()->captureImage();
    ASSERT_EQ(off.getWidth(), 1136);
    ASSERT_EQ(on.getWidth(), 1136);
    // Inside each shape (the bar's centre, each polygon of the compound body, the bullet) the
    // translucent red fill shows; outside them nothing changed.
    auto at = [](const Image& image, int x, int y, int channel) {
        // Scene y counts up from the bottom, so y = 0 is the last row of the image. Each pixel
        // takes four bytes, with channel 0 red and 1 green: pixel x = 2 of the top row starts at
        // byte 8.
        const int row = image.getHeight() - 1 - y; // the rows run from the top
        return static_cast<int>(image.getData()[(static_cast<size_t>(row) * image.getWidth() + x) * 4 + channel]);
    };
    // Either sign is enough: on a dark background the fill raises red by more than 20, while on a
    // white one red is already at 255 and green falls instead.
    auto redder = [&](int x, int y) {
        return at(on, x, y, 0) > at(off, x, y, 0) + 20 || at(on, x, y, 1) + 20 < at(off, x, y, 1);
    };
    EXPECT_TRUE(redder(300, 300));
    // Relative to the compound sprite at x = 700 this is -50, within the left triangle's -80 to
    // -10, and the next probe is +60, within the right polygon's 10 to 110. The probe at 700 falls
    // into the gap from -10 to 10.
    EXPECT_TRUE(redder(650, 300));
    EXPECT_TRUE(redder(760, 300));
    EXPECT_TRUE(redder(300, 500));
    EXPECT_FALSE(redder(700, 300)); // between the compound body's two shapes
    EXPECT_FALSE(redder(1000, 100));
}

} // namespace
} // namespace physicstest
