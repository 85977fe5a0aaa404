#include "PhysicsTestSupport.h"

#include "actions/Actions.h"

namespace physicstest {
namespace {

using Lines = std::vector<std::string>;

TEST_F(PhysicsTest, MasksDecideWhichPairsMeet)
{
    struct Case {
        const char* what;
        int categoryA, testA, categoryB, testB;
        bool meet;
    };
    const Case cases[] = {
        {"fish and bullet", kFish, kBullet, kBullet, kFish, true},
        {"two fish", kFish, kBullet, kFish, kBullet, false},
        {"two bullets", kBullet, kFish, kBullet, kFish, false},
        {"default masks (contact test 0)", ~0, 0, ~0, 0, false},
        {"one side only", kFish, kBullet, kBullet, 0, false},
    };
    recorder.recordSolves = false;
    recorder.listen();
    for (const Case& c : cases) {
        Sprite* a = boxSprite("a", Size(20, 20), Vec2(100, 100), c.categoryA, c.testA);
        Sprite* b = boxSprite("b", Size(20, 20), Vec2(105, 100), c.categoryB, c.testB);
        scene->addChild(a);
        scene->addChild(b);
        harness->step();
        EXPECT_EQ(recorder.count("begin"), c.meet ? 1u : 0u) << c.what;
        a->removeFromParent();
        b->removeFromParent();
        harness->step();
        recorder.take();
    }
    // Masks set on a body reach shapes added later; set on a shape they are the shape's own.
    PhysicsBody* body = PhysicsBody::create();
    body->setCategoryBitmask(kBullet);
    body->setContactTestBitmask(kFish);
    PhysicsShape* later = body->addShape(PhysicsShapeBox::create(Size(4, 4)));
    ASSERT_NE(later, nullptr);
    EXPECT_EQ(later->getCategoryBitmask(), kBullet);
    EXPECT_EQ(later->getContactTestBitmask(), kFish);
    EXPECT_EQ(later->getCollisionBitmask(), ~0);
    PhysicsShape* fresh = PhysicsShapeBox::create(Size(4, 4));
    EXPECT_EQ(fresh->getCategoryBitmask(), ~0);
    EXPECT_EQ(fresh->getContactTestBitmask(), 0);
}

// Two boxes 21 wide, 200 apart; the left one moves right at 200 per second, so they overlap once
// their centres are less than 21 apart: 54 frames of movement after the move's first step.
TEST_F(PhysicsTest, BeginOnceWhenBoxesMeetSeparateWhenTheyPartAgainOnTheNextMeeting)
{
    recorder.recordSolves = false;
    recorder.listen();
    Sprite* mover = bullet("mover", Vec2(100, 100), Size(21, 21));
    Sprite* still = fish("still", Vec2(300, 100), Size(21, 21));
    scene->addChild(mover);
    scene->addChild(still);
    mover->runAction(MoveTo::create(2.0f, Vec2(500, 100)));
    int beginFrame = -1, separateFrame = -1, preSolves = 0;
    recorder.recordSolves = true;
    for (int frame = 0; frame < 130; ++frame) {
        harness->step();
        for (const std::string& line : recorder.take()) {
            if (line.rfind("begin", 0) == 0)
                beginFrame = beginFrame < 0 ? frame : -2; // a second begin would show as -2
            if (line.rfind("pre", 0) == 0)
                ++preSolves;
            if (line.rfind("separate", 0) == 0)
                separateFrame = frame;
        }
    }
    EXPECT_EQ(beginFrame, 54); // frame 0 takes the move's t = 0 step
    // Overlap while the centres are less than 21 apart: from 279.x to 320.x, about 12 frames.
    EXPECT_GE(preSolves, 12);
    EXPECT_LE(preSolves, 13);
    EXPECT_EQ(separateFrame, beginFrame + preSolves);

    mover->runAction(MoveTo::create(0.5f, Vec2(300, 100)));
    harness->steps(40);
    EXPECT_EQ(recorder.count("begin"), 1u);
    EXPECT_EQ(recorder.count("separate"), 0u);
}

TEST_F(PhysicsTest, ShapesTurnWithTheirNodeClockwise)
{
    recorder.recordSolves = false;
    recorder.listen();
    // A thin bar 100 long lying along x, and a triangle above its anchor.
    Sprite* bar = fish("bar", Vec2(300, 300), Size(100, 4));
    const Vec2 above[3] = {Vec2(-3, 10), Vec2(3, 10), Vec2(0, 30)};
    Sprite* tip = Sprite::create();
    tip->setName("tip");
    tip->setPosition(Vec2(600, 300));
    PhysicsBody* tipBody = PhysicsBody::createPolygon(above, 3);
    tipBody->setCategoryBitmask(kFish);
    tipBody->setContactTestBitmask(kBullet);
    tip->setPhysicsBody(tipBody);
    scene->addChild(bar);
    scene->addChild(tip);

    struct Probe {
        Vec2 at;
        bool meetsStraight, meetsTurned;
    };
    const Probe probes[] = {
        {Vec2(340, 300), true, false}, // on the bar's long axis
        {Vec2(300, 340), false, true}, // where the turned bar reaches
        {Vec2(300, 260), false, true},
        {Vec2(600, 320), true, false}, // above the triangle's anchor
        {Vec2(620, 300), false, true}, // (0, 20) turned by 90 clockwise is (20, 0)
        {Vec2(580, 300), false, false},
    };
    for (float rotation : {0.0f, 90.0f}) {
        bar->setRotation(rotation);
        tip->setRotation(rotation);
        for (const Probe& p : probes) {
            Sprite* probe = bullet("probe", p.at, Size(4, 4));
            scene->addChild(probe);
            harness->step();
            const bool expected = rotation == 0.0f ? p.meetsStraight : p.meetsTurned;
            EXPECT_EQ(recorder.count("begin"), expected ? 1u : 0u)
                << "probe at " << p.at.x << "," << p.at.y << " rotation " << rotation;
            probe->removeFromParent();
            harness->step();
            recorder.take();
        }
    }
    EXPECT_FLOAT_EQ(tipBody->getRotation(), 90.0f);
}

TEST_F(PhysicsTest, CompoundBodyReportsTheShapeThatWasTouched)
{
    recorder.recordSolves = false;
    recorder.listen();
    Sprite* sprite = Sprite::create();
    sprite->setName("compound");
    sprite->setPosition(Vec2(400, 300));
    const Vec2 left[4] = {Vec2(-40, -10), Vec2(-20, -10), Vec2(-20, 10), Vec2(-40, 10)};
    const Vec2 right[3] = {Vec2(20, -10), Vec2(40, 0), Vec2(20, 10)}; // clockwise on purpose
    PhysicsBody* body = PhysicsBody::create();
    PhysicsShape* first = body->addShape(PhysicsShapePolygon::create(left, 4));
    PhysicsShape* second = body->addShape(PhysicsShapePolygon::create(right, 3));
    ASSERT_TRUE(first && second);
    body->setCategoryBitmask(kFish);
    body->setContactTestBitmask(kBullet);
    sprite->setPhysicsBody(body);
    scene->addChild(sprite);
    EXPECT_EQ(body->getShapes().size(), 2);
    EXPECT_EQ(second->getBody(), body);

    PhysicsShape* touched = nullptr;
    recorder.begin = [&](PhysicsContact& c) {
        touched = c.getShapeA()->getBody() == body ? c.getShapeA() : c.getShapeB();
        return true;
    };
    scene->addChild(bullet("probe", Vec2(430, 0 + 300), Size(4, 4)));
    harness->step();
    ASSERT_EQ(recorder.count("begin"), 1u);
    EXPECT_EQ(touched, second);
    EXPECT_EQ(touched->getBody()->getNode(), sprite);
    // Nothing between the two shapes.
    recorder.take();
    scene->addChild(bullet("gap", Vec2(400, 300), Size(4, 4)));
    harness->step();
    EXPECT_EQ(recorder.count("begin"), 0u);
}

TEST_F(PhysicsTest, BodiesTakeTheirSceneCoordinatesThroughEveryParent)
{
    recorder.recordSolves = false;
    recorder.listen();
    Node* layer = Node::create();
    Node* inner = Node::create();
    layer->setPosition(Vec2(300, 0));
    inner->setPosition(Vec2(0, 100));
    scene->addChild(layer);
    layer->addChild(inner);
    Sprite* child = fish("child", Vec2(50, 50));
    inner->addChild(child);
    scene->addChild(bullet("wrong", Vec2(50, 50)));
    harness->step();
    EXPECT_EQ(recorder.count("begin"), 0u);
    EXPECT_EQ(child->getPhysicsBody()->getPosition(), Vec2(350, 150));
    scene->addChild(bullet("right", Vec2(350, 150)));
    harness->step();
    EXPECT_EQ(recorder.take(), (Lines{"begin child right"}));
    // Moving the parent moves the body.
    layer->runAction(MoveBy::create(0.0f, Vec2(0, 200)));
    harness->step();
    EXPECT_EQ(recorder.take(), (Lines{"separate child right"}));
}

// The fishing handler's pattern: the begin handler removes the bullet, and the fish on its first
// hit, both with cleanup, while other pairs of the same step wait for delivery.
TEST_F(PhysicsTest, NodesRemovedInsideBeginGetNoFurtherCallbacks)
{
    recorder.recordSolves = false;
    recorder.listen();
    scene->addChild(fish("fishA", Vec2(100, 100)));
    scene->addChild(fish("fishB", Vec2(300, 100)));
    Sprite* first = bullet("bullet1", Vec2(95, 100));
    PhysicsBody* firstBody = first->getPhysicsBody();
    firstBody->retain(); // to look at after its node is gone
    scene->addChild(first);
    scene->addChild(bullet("bullet2", Vec2(105, 100)));
    scene->addChild(bullet("bullet3", Vec2(300, 100)));

    std::vector<std::string> removed;
    recorder.begin = [&](PhysicsContact& c) {
        for (PhysicsShape* shape : {c.getShapeA(), c.getShapeB()}) {
            Node* node = shape->getBody()->getNode();
            EXPECT_NE(node, nullptr);
            for (const std::string& gone : removed)
                EXPECT_NE(node->getName(), gone) << "a callback named a removed node";
        }
        Node* a = c.getShapeA()->getBody()->getNode();
        Node* b = c.getShapeB()->getBody()->getNode();
        Node* theBullet = a->getName().rfind("bullet", 0) == 0 ? a : b;
        Node* theFish = theBullet == a ? b : a;
        removed.push_back(theBullet->getName());
        theBullet->removeFromParentAndCleanup(true); // the scene held the last reference
        if (theFish->getName() == "fishA") {
            removed.push_back(theFish->getName());
            theFish->removeFromParentAndCleanup(true);
        }
        return true;
    };
    harness->step();
    // bullet1 meets fishA first (shapes made earlier come first); that removes fishA, so bullet2's
    // pair is not delivered; fishB's pair still is.
    EXPECT_EQ(recorder.take(), (Lines{"begin bullet1 fishA", "begin bullet3 fishB"}));
    EXPECT_EQ(firstBody->getNode(), nullptr); // its node was freed after the delivery
    EXPECT_EQ(firstBody->getWorld(), nullptr);
    firstBody->release();
    harness->steps(3);
    EXPECT_EQ(recorder.take(), Lines{}); // no separate for departed bodies
    ASSERT_NE(scene->getChildByName("bullet2"), nullptr);
    EXPECT_EQ(scene->getPhysicsWorld()->getAllBodies().size(), 2u); // fishB, bullet2
}

TEST_F(PhysicsTest, RefusedBeginMeansNothingMoreUntilTheNextMeeting)
{
    recorder.listen();
    recorder.begin = [](PhysicsContact&) { return false; };
    Sprite* mover = bullet("mover", Vec2(100, 100));
    scene->addChild(fish("fish", Vec2(100, 100)));
    scene->addChild(mover);
    harness->steps(3);
    EXPECT_EQ(recorder.take(), (Lines{"begin fish mover"}));
    mover->setPosition(Vec2(500, 100));
    harness->steps(2);
    EXPECT_EQ(recorder.take(), Lines{}); // no separate for a refused pair
    recorder.begin = [](PhysicsContact&) { return true; };
    recorder.preSolve = [](PhysicsContact&) { return false; };
    mover->setPosition(Vec2(100, 100));
    harness->steps(2);
    // Accepted now; a false pre-solve skips the post-solve.
    EXPECT_EQ(recorder.take(), (Lines{"begin fish mover", "pre fish mover", "pre fish mover"}));
    recorder.preSolve = [](PhysicsContact&) { return true; };
    harness->step();
    EXPECT_EQ(recorder.take(), (Lines{"pre fish mover", "post fish mover"}));
    mover->setPosition(Vec2(500, 100));
    harness->step();
    EXPECT_EQ(recorder.take(), (Lines{"separate fish mover"}));
}

TEST_F(PhysicsTest, EveryListenerIsCalledInPriorityOrderAndAllMustAccept)
{
    Lines order;
    auto make = [&order](const std::string& name, bool accept) {
        EventListenerPhysicsContact* l = EventListenerPhysicsContact::create();
        l->onContactBegin = [&order, name, accept](PhysicsContact&) {
            order.push_back(name);
            return accept;
        };
        l->onContactSeparate = [&order, name](PhysicsContact&) { order.push_back(name + " separate"); };
        return l;
    };
    EventDispatcher* dispatcher = Director::getInstance()->getEventDispatcher();
    dispatcher->addEventListenerWithFixedPriority(make("late", true), 5);
    EventListenerPhysicsContact* refusing = make("refusing", false);
    dispatcher->addEventListenerWithFixedPriority(refusing, 1);
    Node* holder = Node::create();
    scene->addChild(holder);
    dispatcher->addEventListenerWithSceneGraphPriority(make("graph", true), holder);
    Node* idle = Node::create(); // not in the scene: its listener stays silent
    idle->retain();
    dispatcher->addEventListenerWithSceneGraphPriority(make("idle", true), idle);

    Sprite* mover = bullet("mover", Vec2(100, 100));
    scene->addChild(fish("fish", Vec2(100, 100)));
    scene->addChild(mover);
    harness->step();
    EXPECT_EQ(order, (Lines{"graph", "refusing", "late"}));
    order.clear();
    mover->setPosition(Vec2(500, 100));
    harness->step();
    EXPECT_EQ(order, Lines{}); // refused by one, so no separate for anyone

    dispatcher->removeEventListener(refusing);
    mover->setPosition(Vec2(100, 100));
    harness->step();
    mover->setPosition(Vec2(500, 100));
    harness->step();
    EXPECT_EQ(order, (Lines{"graph", "late", "graph separate", "late separate"}));
    dispatcher->removeEventListenersForTarget(idle);
    idle->release();
}

} // namespace
} // namespace physicstest
