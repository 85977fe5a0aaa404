// The fishing screens drawn headless with placeholder art: the sea with fish, bullets, four seats
// and a coin flight; a shoal formation; the leaving warning. QIX_SCREENS_DIR keeps the PNGs.
#include "FISHSceneFixture.h"

#include "FISH/FISHBullet.h"
#include "FISH/FISHEffects.h"
#include "FISH/FISHFishes.h"
#include "FISH/FISHFishesLayer.h"
#include "FISH/FISHRole.h"
#include "physics/PhysicsBody.h"
#include "physics/PhysicsWorld.h"
#include "support/TempDir.h"

#include "renderer/MissingArt.h"
#include "renderer/Texture2D.h"

#include <algorithm>
#include <functional>
#include <set>
#include <cmath>
#include <cstdlib>

using namespace cocos2d;

namespace {

// Brings up a fishing table without a window, puts it into a chosen state and writes frames of it
// as PNG files. Each test calls startDrawnTable first, which sets the table and fishingScene that
// the later steps use, then advances time through the harness and saves. The pictures are not
// compared with references: save only checks that writing worked, so the other checks look at
// nodes, bodies and textures directly.
class FISHScreensTest : public FISHSceneFixture {
protected:
    void startDrawnTable()
    {
        startPeer("expect 1@601&demo\nsend 1@0&1000&hi&0&room&1\nsend 5@1&room&1&10&0.3\n");
        HeadlessHarness::Options options;
        options.designSize = Size(800, 450);
        // The frame is twice the design size both ways (1600/800 and 900/450), so the picture is
        // scaled up without distortion.
        options.frameSize = Size(1600, 900);
        options.draw = true;
        harness = std::make_unique<HeadlessHarness>(options);
        Scene* scene = FISHGameScene::createScene();
        table = dynamic_cast<FISHGameScene*>(scene->getChildren().at(0));
        ASSERT_NE(table, nullptr);
        fishingScene = scene;
        harness->runScene(scene);
        harness->step();
        // Tests act on the table right after this returns, so it waits until firing is enabled.
        ASSERT_TRUE(waitFor([&] { return table->getFireEnabled(); }));
    }
    void save(const char* name)
    {
        // An unset or an empty variable both fall back to the temporary folder.
        const char* dir = std::getenv("QIX_SCREENS_DIR");
        std::string path = (dir && *dir ? std::string(dir) : pngs.path()) + "/" + name;
        EXPECT_TRUE(harness->saveFrame(path)) << path;
    }
    TempDir pngs;
};

TEST_F(FISHScreensTest, TheSeaWithFishBulletsFourSeatsAndACoinFlight)
{
    startDrawnTable();
    // Spawning stops before the sea is emptied, so the fish added below are the ones in the
    // picture.
    table->getFishesLayer()->stopSpawn();
    table->getFishesLayer()->removeAllFishes();
    for (int seat = 0; seat < 4; ++seat)
        table->addSeat(seat);
    const int kinds[] = {1, 3, 4, 5, 6, 8, 10, 11, 12, 13, 14, 15, 17};
    for (int i = 0; i < 13; ++i) {
        FISHFishes* fish = table->getFishesLayer()->addFish(kinds[i]);
        // Without this the fish's own movement would carry it away from the place set next.
        fish->stopAllActions();
        // Five fish to a row: i = 12 gives column 2 and row 2, so x = 400 and y = 340.
        fish->setPosition(Vec2(80.0f + (i % 5) * 160.0f, 120.0f + (i / 5) * 110.0f));
        fish->setRotation(static_cast<float>(i * 25 % 180) - 90.0f);
    }
    // Two bullets from each seat, their angles 45 degrees apart from 0 to 315.
    for (int i = 0; i < 8; ++i)
        table->getBulletLayer()->addBullet(1, i % 4, static_cast<float>(i * 45), table->getSeat(i % 4)->getPosition());
    table->getBulletLayer()->showNet(Vec2(560, 330));
    table->getCoinLayer()->showCoins(Vec2(400, 250), table->getSeat(table->getOwnSeat())->getPosition(), 23);
    table->onNotice("Catch the golden shark for seventy times the shot!", 1);
    harness->advance(0.5f);
    save("fishing_sea.png");
    // Eight bullets and the one net shown by hand make nine.
    EXPECT_EQ(table->getBulletLayer()->getChildrenCount(), 9u) << "bullets, and nets where they met a fish";
    // Switched on only after the first picture, which stays free of outlines; the step then draws
    // a new frame to save.
    fishingScene->getPhysicsWorld()->setDebugDrawMask(PhysicsWorld::DEBUGDRAW_ALL);
    harness->step();
    save("fishing_sea_bodies.png");

    // Every stand-in picture of the table draws a caption or a plain wash, never its file name.
    std::set<std::string> named;
    // A std::function, because the lambda has to call itself by name for the children. A hidden
    // node ends the walk for its whole subtree.
    std::function<void(Node*)> walk = [&](Node* node) {
        if (!node->isVisible())
            return;
        if (auto* sprite = dynamic_cast<Sprite*>(node))
            if (Texture2D* texture = sprite->getTexture(); texture && missingart::isPlaceholder(texture)) {
                const std::string& name = texture->getPath();
                if (missingart::captionFor(name).empty() && !missingart::isPlain(name))
                    named.insert(missingart::shortName(name));
            }
        for (Node* child : node->getChildren())
            walk(child);
    };
    walk(fishingScene);
    // Comparing with an empty set makes a failure print the offending names.
    EXPECT_EQ(named, std::set<std::string>{});
}

// A busy sea, spawning and four seats firing for a while, with the world's outlines drawn: every
// body sits where its fish or bullet is drawn and turns with it.
TEST_F(FISHScreensTest, ABusySeaWithItsBodies)
{
    startDrawnTable();
    for (int seat = 0; seat < 4; ++seat)
        table->addSeat(seat);
    fishingScene->getPhysicsWorld()->setDebugDrawMask(PhysicsWorld::DEBUGDRAW_ALL);
    size_t mostFish = 0, bulletsSeen = 0;
    // 120 steps of 0.1 s make 12 s of play, with the bodies checked after each step.
    for (int i = 0; i < 120; ++i) {
        harness->advance(0.1f);
        size_t fish = 0;
        for (PhysicsBody* body : fishingScene->getPhysicsWorld()->getAllBodies()) {
            Node* node = body->getNode();
            ASSERT_NE(node, nullptr);
            fish += node->getTag() == FISHFishes::kTag;
            // This adds up over all steps, so one bullet counts again in each step it lives
            // through, while fish starts from zero each step and only its peak is kept.
            bulletsSeen += node->getTag() == FISHBullet::kTag;
            // A node's position is relative to its parent and the body's is compared in world
            // space, so it is converted first.
            Vec2 drawn = node->getParent()->convertToWorldSpace(node->getPosition());
            ASSERT_LT(body->getPosition().distance(drawn), 0.01f);
            // Angles a full turn apart count as equal: 370 against 10 differs by 360, and the
            // remainder is 0.
            ASSERT_NEAR(std::remainder(body->getRotation() - node->getRotation(), 360.0f), 0.0f, 0.01f);
        }
        mostFish = std::max(mostFish, fish);
    }
    save("fishing_busy_bodies.png");
    EXPECT_GT(mostFish, 5u);
    EXPECT_GT(bulletsSeen, 0u) << "the robots fire";
}

TEST_F(FISHScreensTest, AFormation)
{
    startDrawnTable();
    table->getFishesLayer()->setShoalIndex(5); // the whirlpool rings come next
    table->onSceneChange();
    harness->advance(2.5f);
    save("fishing_background_change.png");
    harness->advance(2.6f + 10.0f); // the inner rings have faded in
    // The index has moved on from 5 to 6, so the formation did come out.
    EXPECT_EQ(table->getFishesLayer()->getShoalIndex(), 6);
    save("fishing_formation.png");
}

TEST_F(FISHScreensTest, TheLeavingWarning)
{
    startDrawnTable();
    receive("255@The table closes now; press OK to go back to the hall.");
    harness->advance(0.5f);
    save("fishing_leaving.png");
    EXPECT_TRUE(table->isLeaving());
}

} // namespace
