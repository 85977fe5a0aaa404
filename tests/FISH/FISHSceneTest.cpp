// The fishing table end to end against the scripted game server, headless, with stepped frames
// and injected mouse, touches and keys.
#include "FISHSceneFixture.h"

#include "FISH/FISHBullet.h"
#include "FISH/FISHEffects.h"
#include "FISH/FISHFishes.h"
#include "FISH/FISHFishesLayer.h"
#include "FISH/FISHRole.h"
#include "GameHall/LoadingScene.h"
#include "2d/SpriteFrame.h"
#include "actions/Actions.h"
#include "common/PublicUI/UINotice.h"
#include "base/Director.h"
#include "base/EventDispatcher.h"
#include "base/EventListenerCustom.h"
#include "physics/PhysicsBody.h"
#include "physics/PhysicsContact.h"
#include "physics/PhysicsShape.h"
#include "physics/PhysicsWorld.h"
#include "common/PublicUI/UIDialog.h"
#include "common/PublicUI/UIWarning.h"
#include "platform/HeadlessGLView.h"
#include "ui/Button.h"
#include "ui/Helper.h"
#include "ui/TextAtlas.h"

#include <algorithm>
#include <functional>
#include <utility>

using namespace cocos2d;

namespace {

// Runs a fishing table against a scripted peer and checks what the player would see and what the
// server would receive. A script is a list of steps such as expect and send, and a message is a
// number, an @ and items joined by &. The fixture's table is driven by stepped frames, injected
// input, direct calls or messages handed to receive, and then read back through its layers,
// labels, log and the peer's record. Most tests need the order in startQuietTable first, because
// shooting stays off until the room state has come and random fish would disturb the counts.
const char* const kLoginAndRoom = "expect 1@601&demo\nsend 1@0&1000&hi&0&room&1\nsend 5@1&room&1&10&0.3\n";

class FISHSceneTest : public FISHSceneFixture {
protected:
    std::string label(const char* name)
    {
        auto* atlas = dynamic_cast<ui::TextAtlas*>(ui::Helper::seekNodeByName(table->getUi(), name));
        return atlas ? atlas->getString() : "<none>";
    }
    // A table that has logged in and got its room state, the sea emptied and spawning stopped so
    // the test places its own fish.
    void startQuietTable(const std::string& steps = kLoginAndRoom, Size frame = Size(1600, 900))
    {
        // The peer has to be running before the table starts, since the table logs in by itself. A
        // failed ASSERT further down leaves just this helper, and the calling test goes on.
        startPeer(steps);
        startTable(frame);
        // Firing is enabled by the room state, so this waits until both the login answer and
        // message 5 have been handled.
        ASSERT_TRUE(waitFor([&] { return table->getFireEnabled(); }));
        table->getFishesLayer()->stopSpawn();
        table->getFishesLayer()->removeAllFishes();
        // 0.4 s is longer than the script's fire interval of 0.3 s, so the first click of a test
        // does not depend on where the rearm timer stands.
        harness->advance(0.4f);
    }
    // Looks the seat up on each call, so a test holds no role pointer across frames in which seats
    // change.
    FISHRole* own() { return table->getSeat(table->getOwnSeat()); }
    // A fish of `kind` standing still at `at`.
    FISHFishes* placeFish(int kind, Vec2 at)
    {
        FISHFishes* fish = table->getFishesLayer()->addFish(kind);
        // Actions given to the fish by addFish would keep moving it away from the position set
        // next.
        fish->stopAllActions();
        fish->setPosition(at);
        return fish;
    }
    // Collects the bullets into a separate list. The layer holds nets as well, so its child count
    // is no bullet count. As the list is a copy, callers can remove bullets while walking it, but
    // its pointers are good only until the layer drops those bullets.
    std::vector<FISHBullet*> bullets()
    {
        std::vector<FISHBullet*> out;
        for (Node* child : table->getBulletLayer()->getChildren())
            if (auto* bullet = dynamic_cast<FISHBullet*>(child))
                out.push_back(bullet);
        return out;
    }
    // Warnings sit on tags counting down from kTopTag, one tag each. Five tags are looked at, each
    // by itself, so a gap in the middle does not end the count and a sixth warning would not be
    // counted.
    int warnings() const
    {
        int count = 0;
        for (int tag = UIWarning::kTopTag; tag > UIWarning::kTopTag - 5; --tag)
            count += table->getChildByTag(tag) ? 1 : 0;
        return count;
    }
    // Presses OK on the warning that carries kTopTag and on no other. A test that wants a lower
    // one has to remove the top one and hand its tag on first.
    void pressWarningOk()
    {
        Node* warning = table->getChildByTag(UIWarning::kTopTag);
        ASSERT_NE(warning, nullptr);
        Node* buttons = ui::Helper::seekNodeByName(warning, "Node_warning");
        // Node_warning may be missing, so the button is looked up only below a container that was
        // found; both cases end in the ASSERT.
        Node* ok = buttons ? buttons->getChildByName("Button_ok") : nullptr;
        ASSERT_NE(ok, nullptr);
        // Half the content size is the middle of the button in its own coordinates. The conversion
        // to world space takes the position and scale of its parents into account, so the tap
        // lands there even in a scaled box.
        harness->tap(ok->convertToWorldSpace(Vec2(ok->getContentSize().width / 2, ok->getContentSize().height / 2)));
        harness->step();
    }
    // Taps the middle of a named button of the open dialog, then steps one frame so that the
    // effect of the tap can be checked on return.
    void pressDialog(const char* button)
    {
        Node* dialog = table->getChildByTag(UIDialog::kTag);
        ASSERT_NE(dialog, nullptr);
        Node* node = ui::Helper::seekNodeByName(dialog, button);
        ASSERT_NE(node, nullptr);
        harness->tap(node->convertToWorldSpace(Vec2(node->getContentSize().width / 2, node->getContentSize().height / 2)));
        harness->step();
    }
    void expectBackInTheHall()
    {
        // Leaving is recognised by a different running scene, whichever one it is.
        ASSERT_TRUE(waitFor([&] { return harness->runningScene() != fishingScene; }));
        // The table belonged to the scene that has just been replaced, so the pointer is cleared
        // before anything can use it again.
        table = nullptr;
        // The fishing mode changes the design size and hides the cursor. Both have to be back to
        // the hall's values, or the next scene would be laid out for the wrong size.
        Size design = harness->view()->getDesignResolutionSize();
        EXPECT_EQ(design.width, 1136.0f);
        EXPECT_EQ(design.height, 640.0f);
        EXPECT_TRUE(harness->view()->isCursorVisible());
    }
};

// Follows the start step by step. The wait between the login answer and the room state opens a
// stretch in which the coins are known but the table may neither spawn nor shoot.
TEST_F(FISHSceneTest, EntersTheFishingModeLogsInAndStartsOnTheRoomState)
{
    startPeer("expect 1@601&demo\nsend 1@0&1000&hi&0&room&1\nwait 300\nsend 5@1&room&1&10&0.5\nexpect 250\n");
    startTable(Size(1000, 450));
    Size window = Director::getInstance()->getWinSize();
    // The frame of 1000 x 450 is scaled by 0.8 in both directions: 1000 x 0.8 = 800 and 450 x 0.8
    // = 360.
    EXPECT_NEAR(window.width, 800.0f, 0.01);
    EXPECT_NEAR(window.height, 360.0f, 0.01);
    EXPECT_FALSE(harness->view()->isCursorVisible());
    // The coins come with the login answer, so seeing 1000 here means the login is done while the
    // room state is still to come.
    ASSERT_TRUE(waitFor([&] { return table->getDelegate()->getPlayerInfo()->getCoin() == 1000.0f; }));
    // Before the room state nothing spawns and a click fires nothing.
    harness->click(Vec2(400, 200));
    harness->advance(0.1f);
    EXPECT_TRUE(bullets().empty());
    EXPECT_TRUE(table->getFishesLayer()->getFishes().empty());

    ASSERT_TRUE(waitFor([&] { return table->getFireEnabled(); }));
    EXPECT_EQ(label("AtlasLabel_coin"), "1000.00");
    // The last item of message 5 is the fire interval in seconds, and the item before it is the
    // highest level.
    EXPECT_FLOAT_EQ(table->getDelegate()->getRoomInfo()->getFireInterval(), 0.5f);
    EXPECT_EQ(own()->getMaxLevel(), 10);
    // 0.7 s covers one spawn period of 0.6 s, so at least one fish has to be there.
    harness->advance(0.7f);
    EXPECT_FALSE(table->getFishesLayer()->getFishes().empty()) << "spawning every 0.6 s";
    EXPECT_EQ(clientMessages("250").size(), 0u) << "no heartbeat at once";
    ASSERT_TRUE(waitFor([&] { return !clientMessages("250").empty(); }));
    EXPECT_EQ(clientMessages("1@").front(), "1@601&demo&***") << "the peer masks the key it got";
    EXPECT_FALSE(logged("C0FFEE0123456789")) << "the key never reaches the log";
}

// Takes one fish through aiming, two shots, two reports and two answers. The peer answers only
// after it has read both reports, so the second answer arrives for a fish the first has already
// caught.
TEST_F(FISHSceneTest, AimsFiresAndReportsEveryHit)
{
    // Both reports come before the server answers either.
    startQuietTable(std::string(kLoginAndRoom) + "expect 10\nexpect 10\nsend 10@1&{0}&2&3&0\nsend 10@1&{0}&2&3&0\n");
    Vec2 cannon = own()->getPosition();
    Vec2 target = cannon + Vec2(0, 200);
    FISHFishes* fish = placeFish(5, target);
    harness->mouseMove(target + Vec2(40, 0));
    // The expected angle comes from FISHGameScene::angleTo, so this checks that the barrel follows
    // the mouse and not the formula for the angle.
    EXPECT_NEAR(own()->getBarrel()->getRotation(), FISHGameScene::angleTo(cannon, target + Vec2(40, 0)), 1e-3);
    EXPECT_EQ(table->getCursor()->getPosition(), target + Vec2(40, 0));
    // The wheel and the right button set the level.
    harness->mouseScroll(0, -2);
    // Two notches in the negative direction raise the level by two, from 1 to 3; one notch back
    // lowers it by one.
    EXPECT_EQ(own()->getLevel(), 3);
    harness->mouseScroll(0, 1);
    EXPECT_EQ(own()->getLevel(), 2);
    // The second argument is the mouse button, and 1 is the right one, which raises the level by
    // one and fires nothing.
    harness->click(target, 1);
    EXPECT_EQ(own()->getLevel(), 3);

    harness->click(target);
    harness->step();
    ASSERT_EQ(bullets().size(), 1u);
    // The price is taken when the shot is fired, before any answer: 1000 - 3 = 997, and the win
    // falls by the same 3.
    EXPECT_EQ(label("AtlasLabel_coin"), "997.00") << "level 3 at a cost of 1";
    EXPECT_EQ(label("AtlasLabel_win"), "-3.00");
    // Not re-armed yet: a second click in the same frame fires nothing.
    harness->click(target);
    EXPECT_EQ(bullets().size(), 1u);
    // 0.35 s is just over the fire interval of 0.3 s, so the cannon is armed again.
    harness->advance(0.35f);
    harness->click(target);
    harness->step();
    ASSERT_EQ(bullets().size(), 2u);

    // The two bullets fly into the fish and meet it in the physics world before the answer: two
    // reports, the fish marked, a net where each bullet was.
    int id = fish->getId();
    // A bullet leaves the layer when it turns into a net, so an empty list means both have met the
    // fish.
    ASSERT_TRUE(waitFor([&] { return bullets().empty(); }));
    // The mark stays at 1 with two reports on their way: it is a flag and not a count of reports.
    EXPECT_EQ(fish->getHitPending(), 1);
    EXPECT_EQ(table->getBulletLayer()->getChildrenCount(), 2u) << "two nets, no bullets";
    for (Node* net : table->getBulletLayer()->getChildren())
        EXPECT_LT(net->getPosition().distance(target), 40.0f) << "the net opens on the fish";
    // A report carries the fish's id, its kind (5), the level of the bullet (3) and the shot cost
    // (1).
    std::string report = "10@" + std::to_string(id) + "&5&3&1";
    ASSERT_TRUE(waitFor([&] { return clientMessages("10@").size() == 2; }));
    EXPECT_EQ(clientMessages("10@"), (std::vector<std::string>{report, report}));

    // The answer (win 5) catches it: 5 coins fly to the own cannon, coins and win go up, twice.
    ASSERT_TRUE(waitFor([&] { return table->getFishesLayer()->findFish(id) == nullptr; }));
    // One node shows the count and five are coins. It is a lower bound because the second answer
    // may have been handled within the same wait and added its own flight.
    EXPECT_GE(table->getCoinLayer()->getChildrenCount(), 1u + 5u);
    EXPECT_EQ(table->getFishesLayer()->getDieLayer()->getChildrenCount(), 1u) << "the death animation";
    ASSERT_TRUE(waitFor([&] { return label("AtlasLabel_win") == "4.00"; })) << "-6 + 5 + 5, the second for a gone fish";
    // Two shots and two wins: 1000 - 3 - 3 + 5 + 5 = 1004.
    EXPECT_EQ(label("AtlasLabel_coin"), "1004.00");
}

// Hands answers straight to the table without a shot. The fish is marked by hand, so what each
// answer does to the mark can be seen by itself.
TEST_F(FISHSceneTest, MissesZeroAnswersAndDeductions)
{
    startQuietTable();
    FISHFishes* fish = placeFish(3, Vec2(400, 300));
    fish->setHitPending(1);
    int id = fish->getId();
    // With a first item of 0 the whole answer is ignored: the amounts behind it are not paid and
    // the mark stays.
    receive("10@0&" + std::to_string(id) + "&5&5&0");
    EXPECT_EQ(fish->getHitPending(), 1) << "a first item of 0 is dropped";
    // Here the first item is 1 and the fourth is 0, which makes it a miss: the mark goes and the
    // fish stays alive.
    receive("10@1&" + std::to_string(id) + "&5&0&0");
    EXPECT_EQ(fish->getHitPending(), 0) << "a miss unmarks the fish";
    EXPECT_EQ(table->getFishesLayer()->findFish(id), fish);

    // 15 with 1200 while the coins are 1000: coins end at 0 and the win drops by 1000.
    receive("15@0&1200");
    // The deduction is cut to what the player has, and the win falls by the amount really taken,
    // 1000 and not 1200.
    EXPECT_EQ(label("AtlasLabel_coin"), "0.00");
    EXPECT_EQ(label("AtlasLabel_win"), "-1000.00");
    EXPECT_EQ(label("AtlasLabel_paoshu"), "0");
}

// Covers two different refusals. Too little for the chosen level gives a plain warning, while too
// little for even the cheapest shot also starts leaving the table.
TEST_F(FISHSceneTest, TooFewCoinsWarn)
{
    startQuietTable("expect 1@601&demo\nsend 1@0&10&hi&0&room&1\nsend 5@1&room&1&10&0.3\n");
    // Nine steps take the level from 1 to 10. One more would wrap around to 1.
    for (int i = 1; i < 10; ++i)
        own()->changeLevel(true);
    ASSERT_EQ(own()->getLevel(), 10);
    harness->click(Vec2(400, 300));
    // The price has to be strictly lower than the coins, so a player cannot spend the last coin on
    // a shot.
    EXPECT_TRUE(bullets().empty()) << "a price of 10 is not below 10 coins";
    ASSERT_EQ(warnings(), 1);
    EXPECT_FALSE(table->isLeaving());
    // The box takes the touches and occupies kTopTag, so it has to go before the next click and
    // the next count.
    table->getChildByTag(UIWarning::kTopTag)->removeFromParent();

    // 10 - 9.5 leaves 0.5, which is less than the shot cost of 1.
    receive("15@0&9.5");
    // Waits past the fire interval, so that the refusal that follows comes from the coins and not
    // from the rearm timer.
    harness->advance(0.35f);
    harness->click(Vec2(400, 300));
    EXPECT_EQ(warnings(), 2) << "below the shot cost: the leaving warning, then the plain one";
    EXPECT_TRUE(table->isLeaving());
    EXPECT_NE(table->getChildByTag(UIWarning::kTopTag), nullptr);
    EXPECT_NE(table->getChildByTag(UIWarning::kTopTag - 1), nullptr);
    EXPECT_TRUE(bullets().empty());
}

// Walks a robot seat through coming, shooting, catching and leaving. Chance is replaced by forced
// random values, which are used up in the order they are queued; the number left tells whether the
// code drew at all.
TEST_F(FISHSceneTest, RobotSeatsComeFireCatchAndGo)
{
    startQuietTable();
    // The own seat is 0 or 1, so 1 minus it is the other of these two seats. It has to stay empty,
    // and robots come to seats such as 3.
    ASSERT_LT(table->getOwnSeat(), 2);
    ASSERT_EQ(table->getSeat(1 - table->getOwnSeat()), nullptr) << "only the own seat at first";
    forceRandomValues({3, 1}); // seat 3, filled
    table->simulateSeat();
    ASSERT_EQ(table->getSeat(1 - table->getOwnSeat()), nullptr) << "still only the own seat";
    FISHRole* robot = table->getSeat(3);
    ASSERT_NE(robot, nullptr);
    EXPECT_FLOAT_EQ(robot->getRotation(), 180.0f);
    // No fish: the robot does not shoot.
    harness->advance(3.0f);
    EXPECT_TRUE(bullets().empty());
    // The fish gives the robot something to aim at; its next tick can now fire.
    placeFish(17, Vec2(400, 200));
    ASSERT_TRUE(waitFor([&] { return !bullets().empty(); }));
    FISHBullet* shot = bullets().front();
    EXPECT_EQ(shot->getSeat(), 3);
    int level = shot->getLevel();
    EXPECT_STREQ(shot->getSpriteFrame()->getName().c_str(), "bullet-4.png");
    // The robot's own ticks held from here, so the draws the test forces are the catch draws.
    robot->unscheduleAllCallbacks();

    // The shot meets the fish in the physics world: the draw below 142 catches kind 17, and
    // 70 x level coins fly to seat 3.
    table->getCoinLayer()->removeAllChildren();
    // 141 is the highest draw that still catches this kind, since the limit of 142 is not
    // included.
    forceRandomValue(141);
    ASSERT_TRUE(waitFor([&] { return table->getFishesLayer()->getFishes().empty(); }));
    EXPECT_TRUE(bullets().empty());
    // None left means the catch took exactly the one forced draw.
    EXPECT_EQ(forcedRandomValuesLeft(), 0u);
    // The win is split into single coins and coins of ten, so the number of nodes is the sum of
    // both plus one for the count label. A win of 10, for example, flies as one coin.
    auto split = FISHCoin::splitCount(70 * level);
    EXPECT_EQ(table->getCoinLayer()->getChildrenCount(), 1u + static_cast<size_t>(split.units + split.tens));
    EXPECT_EQ(table->getFishesLayer()->getDieLayer()->getChildrenCount(), 1u) << "the death animation";

    // A fish the player's report waits for is left to the server.
    FISHFishes* marked = placeFish(1, Vec2(400, 200));
    marked->setHitPending(1);
    table->fire(marked->getPosition(), 3);
    ASSERT_EQ(bullets().size(), 1u);
    // A draw of 0 would catch the fish for certain, so its survival shows that the mark kept the
    // robot's bullet from drawing.
    forceRandomValue(0);
    ASSERT_TRUE(waitFor([&] { return bullets().empty(); }));
    EXPECT_EQ(table->getFishesLayer()->findFish(marked->getId()), marked);
    EXPECT_EQ(forcedRandomValuesLeft(), 1u) << "no draw for a marked fish";
    // The unused value would otherwise be taken by the next random draw, whatever that is for.
    clearForcedRandomValues();

    // The seat goes while its bullet flies: the catch kills the fish and shows no coins.
    marked->setHitPending(0);
    // The shot has to be in the air before the seat is emptied, so that it hits with no cannon
    // left to receive the coins.
    table->fire(marked->getPosition(), 3);
    ASSERT_EQ(bullets().size(), 1u);
    forceRandomValues({3, 0}); // seat 3, emptied
    table->simulateSeat();
    EXPECT_EQ(table->getSeat(3), nullptr);
    table->getCoinLayer()->removeAllChildren();
    forceRandomValue(0);
    ASSERT_TRUE(waitFor([&] { return table->getFishesLayer()->getFishes().empty(); }));
    // Not even the count label appears, as there is no seat for the coins to fly to.
    EXPECT_EQ(table->getCoinLayer()->getChildrenCount(), 0u);
    // The own seat never goes.
    table->removeSeat(table->getOwnSeat());
    // removeSeat has no effect on the player's own seat, so own() can be relied on for as long as
    // the table stands.
    EXPECT_NE(own(), nullptr);
    EXPECT_TRUE(clientMessages("10@").empty()) << "robot shots never reach the server";
}

// Calls the scene change directly instead of waiting for its timer, then passes through the slide,
// the formation and the return to random fish.
TEST_F(FISHSceneTest, TheSceneChangeSlidesTheBackgroundAndRunsFormationsInOrder)
{
    startQuietTable();
    placeFish(3, Vec2(300, 300));
    // The forced draw settles which formation comes first. Later ones follow in order, which is
    // why the second change below needs no forced value.
    forceRandomValue(4);
    int before = table->getBackground()->getIndex();
    table->onSceneChange();
    EXPECT_FALSE(table->getFireEnabled());
    EXPECT_TRUE(table->getFishesLayer()->getFishes().empty()) << "removed at once, without dying";
    EXPECT_EQ(table->getFishesLayer()->getDieLayer()->getChildrenCount(), 0u);
    EXPECT_NE(table->getBackground()->getIncoming(), nullptr);
    // 5.1 s is enough for the new background to finish sliding in and the formation to be placed.
    harness->advance(5.1f);
    // The backgrounds go round from 1 to 6: index 3 is followed by 4, and index 6 by 1.
    EXPECT_EQ(table->getBackground()->getIndex(), before % 6 + 1);
    EXPECT_TRUE(table->getFireEnabled());
    EXPECT_EQ(table->getFishesLayer()->getShoalIndex(), 4);
    EXPECT_EQ(table->getFishesLayer()->getFishes().size(), 151u);
    // 2000 / 30 is about 66.7 s, and the extra 0.2 s carries the clock past the end of the
    // formation.
    harness->advance(2000.0f / 30.0f + 0.2f);
    // A few random fish may already have spawned by now, so the check allows a small number
    // instead of demanding zero.
    EXPECT_LT(table->getFishesLayer()->getFishes().size(), 5u) << "cleared at the end; spawning again";
    harness->advance(1.0f);
    EXPECT_FALSE(table->getFishesLayer()->getFishes().empty());
    table->onSceneChange();
    harness->advance(5.1f);
    EXPECT_EQ(table->getFishesLayer()->getShoalIndex(), 5) << "the next in order";
}

// The script closes the connection only after it has read a hit report, so the test decides the
// moment of the loss by firing at a fish.
TEST_F(FISHSceneTest, WarningsAndALostConnection)
{
    startQuietTable(std::string(kLoginAndRoom) + "wait 200\nsend 254@look out\nsend 91@Catch the golden fish#2\n" +
                    "expect 10\nclose\n");
    // Message 254 shows a warning and leaves the table running, unlike the lost connection further
    // down.
    ASSERT_TRUE(waitFor([&] { return warnings() == 1; }));
    EXPECT_FALSE(table->isLeaving()) << "254 only warns";
    EXPECT_TRUE(waitFor([&] { return logged("onMessageReceived") && table->getNotice()->isVisible(); }));
    // The connection drops: the leaving warning, no more shots, the fish swim on.
    table->getChildByTag(UIWarning::kTopTag)->removeFromParent(); // its box holds the touches
    FISHFishes* fish = placeFish(2, own()->getPosition() + Vec2(0, 150));
    harness->click(fish->getPosition());
    harness->step();
    ASSERT_EQ(bullets().size(), 1u);
    ASSERT_TRUE(waitFor([&] { return table->isLeaving(); })) << "the bullet's report, then the close";
    ASSERT_NE(table->getChildByTag(UIWarning::kTopTag), nullptr);
    EXPECT_EQ(table->getChildByTag(UIWarning::kTopTag)->getScale(), 0.7f);
    // Longer than the fire interval, so a click without a bullet can only mean that leaving has
    // stopped the shooting.
    harness->advance(0.4f);
    harness->click(Vec2(400, 300));
    EXPECT_TRUE(bullets().empty());
    // Gives the fish a movement of its own. If it has moved half a second later, the table still
    // updates behind the warning.
    fish->runAction(MoveBy::create(1.0f, Vec2(50, 0)));
    Vec2 at = fish->getPosition();
    harness->advance(0.5f);
    EXPECT_NE(fish->getPosition(), at);
    pressWarningOk();
    expectBackInTheHall();
}

// Goes through the dialog twice on the same table. After the cancel the timers must be as they
// were; after the OK the exit message must be sent and the hall shown.
TEST_F(FISHSceneTest, TheExitDialogCancelledAndConfirmed)
{
    startQuietTable(std::string(kLoginAndRoom) + "expect 102\n");
    // startQuietTable has stopped the spawning, and the cancel check needs it running to see the
    // sea fill again.
    table->getFishesLayer()->startSpawn();
    harness->key(EventKeyboard::KeyCode::KEY_ESCAPE);
    ASSERT_NE(table->getChildByTag(UIDialog::kTag), nullptr);
    EXPECT_FLOAT_EQ(table->getChildByTag(UIDialog::kTag)->getScale(), 0.7f);
    pressDialog("Button_cancel");
    // A cancel leaves every timer of the table running: they are still scheduled, and the sea
    // fills again.
    for (const char* timer : {"sceneChange", "rearm", "robotSeats", "heartbeat"})
        EXPECT_TRUE(table->isScheduled(timer)) << timer;
    // The spawn timer belongs to the fishes layer and not to the table, so it is asked for
    // separately.
    EXPECT_TRUE(table->getFishesLayer()->isScheduled("spawnFish"));
    // 1 s is longer than a spawn period of 0.6 s.
    harness->advance(1.0f);
    EXPECT_FALSE(table->getFishesLayer()->getFishes().empty()) << "the timers go on";

    // A listener made by someone else survives the scene's exit.
    int heard = 0;
    // The callback refers to the local counter, so the listener has to be removed before the test
    // returns.
    auto* other = EventListenerCustom::create("fishing_test_event", [&](EventCustom*) { ++heard; });
    Director::getInstance()->getEventDispatcher()->addEventListenerWithFixedPriority(other, 1);
    harness->key(EventKeyboard::KeyCode::KEY_ESCAPE);
    pressDialog("Button_ok");
    expectBackInTheHall();
    EXPECT_TRUE(waitFor([&] { return peerSaw("102@"); })) << "102 was sent";
    EXPECT_FALSE(logged("onDisconnected")) << "leaving on purpose is no lost connection";
    Director::getInstance()->getEventDispatcher()->dispatchCustomEvent("fishing_test_event");
    EXPECT_EQ(heard, 1);
    // A listener with a fixed priority is tied to no node and stays until it is removed by hand.
    Director::getInstance()->getEventDispatcher()->removeEventListener(other);
}

// Sends room states with a cost of 0, a highest level of 0 and a cost below 0. The last good cost
// stays in force, so dividing coins by the cost is always defined and a shot always costs
// something.
TEST_F(FISHSceneTest, FaultyRoomValuesNeverDivideOrShootFree)
{
    startQuietTable("expect 1@601&demo\nsend 1@0&100&hi&0&room&1\nsend 5@1&room&0&0&0.3\n");
    EXPECT_TRUE(logged("room state: shot cost 0 refused, shots still cost 1"));
    // This label shows how many shots the coins pay for: 100 / 1 = 100.
    EXPECT_EQ(label("AtlasLabel_paoshu"), "100") << "the room keeps its cost of 1";
    EXPECT_TRUE(logged("maximum level 0 counts as 1"));
    own()->changeLevel(true);
    EXPECT_EQ(own()->getLevel(), 1) << "the level stays at 1";
    FISHFishes* fish = placeFish(6, Vec2(400, 300));
    int id = fish->getId();
    receive("10@1&" + std::to_string(id) + "&8&2&0");
    EXPECT_EQ(table->getFishesLayer()->findFish(id), nullptr) << "caught";
    // The amounts 8 and 2 make a win of 10, which flies as a single coin of ten next to its label.
    EXPECT_EQ(table->getCoinLayer()->getChildrenCount(), 2u) << "the count and one coin of ten";
    EXPECT_EQ(label("AtlasLabel_win"), "10.00");
    table->getCoinLayer()->removeAllChildren();

    // A cost below 0 would pay for every shot: refused too, so three shots at level 10 cost 30.
    receive("5@1&room&-1&10&0.3");
    // Each room state starts the spawning again, and a random fish could get in the way of the
    // shots.
    table->getFishesLayer()->stopSpawn();
    EXPECT_TRUE(logged("room state: shot cost -1 refused, shots still cost 1"));
    for (int i = 0; i < 9; ++i)
        own()->changeLevel(true);
    ASSERT_EQ(own()->getLevel(), 10);
    for (int shot = 0; shot < 3; ++shot) {
        // Without this pause the second and third shot would be refused by the rearm timer.
        harness->advance(0.35f);
        table->fire(Vec2(400, 400), table->getOwnSeat());
    }
    EXPECT_EQ(bullets().size(), 3u);
    // 100 coins plus the win of 10 make 110, less three shots at 10 each.
    EXPECT_FLOAT_EQ(table->getDelegate()->getPlayerInfo()->getCoin(), 110.0f - 30.0f);
    // Takes the bullets away before the next fish is placed, so none of them can hit it and send a
    // report.
    for (FISHBullet* bullet : bullets())
        bullet->removeFromParent();

    // A huge win at a cost of 1: at most 100 coins fly, the label says the whole count.
    receive("5@1&room&1&10");
    FISHFishes* big = placeFish(17, Vec2(400, 300));
    receive("10@1&" + std::to_string(big->getId()) + "&9999999&1&0");
    // The number of coin nodes is capped at 100 however large the win is; the one extra node is
    // the label.
    EXPECT_EQ(table->getCoinLayer()->getChildrenCount(), 1u + 100u);
}

} // namespace

namespace {

// Plays a whole session from a script file. Each shot waits for its report before the next is
// made, so the answers match the fish in the order of ids.
TEST_F(FISHSceneTest, AScriptedSessionFromLoginToTheClosingWarning)
{
    startPeerFile("fish-table.peer");
    startTable();
    ASSERT_TRUE(waitFor([&] { return table->getFireEnabled(); }));
    table->getFishesLayer()->stopSpawn();
    table->getFishesLayer()->removeAllFishes();
    // Five own hits: misses, a catch on the third, a first item of 0 on the fifth.
    std::vector<int> ids;
    for (int i = 0; i < 5; ++i) {
        // The fish stand 80 apart, from x = 200 to x = 520, so a bullet going straight up meets
        // just the one above it.
        FISHFishes* fish = placeFish(1, Vec2(200.0f + 80.0f * i, 300.0f));
        ids.push_back(fish->getId());
        // An own shot straight up into it.
        table->getBulletLayer()->addBullet(2, table->getOwnSeat(), 0.0f, Vec2(fish->getPositionX(), 100));
        ASSERT_TRUE(waitFor([&] { return clientMessages("10@").size() == static_cast<size_t>(i + 1); }));
        harness->advance(0.1f);
    }
    ASSERT_TRUE(waitFor([&] { return table->getFishesLayer()->findFish(ids[2]) == nullptr; })) << "the third is caught";
    // The fourth answer comes after the first three, so once its mark has gone the earlier ones
    // can be checked without waiting.
    ASSERT_TRUE(waitFor([&] { return table->getFishesLayer()->findFish(ids[3])->getHitPending() == 0; }));
    EXPECT_EQ(table->getFishesLayer()->findFish(ids[0])->getHitPending(), 0);
    EXPECT_EQ(table->getFishesLayer()->findFish(ids[1])->getHitPending(), 0);
    // Gives the fifth answer time to arrive, as a mark that stays cannot be waited for.
    harness->advance(0.5f);
    EXPECT_EQ(table->getFishesLayer()->findFish(ids[4])->getHitPending(), 1) << "a first item of 0 leaves it marked";
    // The catch was worth 2 x 10 + 1 = 21, the deduction 2.
    ASSERT_TRUE(waitFor([&] { return table->isLeaving(); })) << "the closing warning after the heartbeat";
    // The bullets were put straight into the layer and not fired from the cannon, so no shot price
    // appears in the sum: 1000 + 21 - 2 = 1019.
    EXPECT_FLOAT_EQ(table->getDelegate()->getPlayerInfo()->getCoin(), 1000.0f + 21.0f - 2.0f);
    ASSERT_EQ(warnings(), 2) << "the plain 254 and the closing 255";
    table->getChildByTag(UIWarning::kTopTag)->removeFromParent(); // the plain one, OK only closes it
    // pressWarningOk looks only under kTopTag, so the closing warning takes over that tag.
    table->getChildByTag(UIWarning::kTopTag - 1)->setTag(UIWarning::kTopTag);
    pressWarningOk();
    expectBackInTheHall();
    EXPECT_TRUE(peer->wait()) << "102 came and the script ended";
}

} // namespace

namespace {

// Repeats the refused cost and level with a scripted peer, this time with a real bullet and a tap
// on the cannon's button.
TEST_F(FISHSceneTest, TheFaultScriptNeitherDividesNorShootsFree)
{
    startPeerFile("fish-faults.peer");
    startTable();
    ASSERT_TRUE(waitFor([&] { return table->getFireEnabled(); }));
    table->getFishesLayer()->stopSpawn();
    table->getFishesLayer()->removeAllFishes();
    ASSERT_EQ(own()->getMaxLevel(), 1) << "a maximum of 0 counts as 1";
    // The cannon's own buttons keep the level at 1.
    Node* up = ui::Helper::seekNodeByName(own()->getRoot(), "Button_uplevel");
    ASSERT_NE(up, nullptr);
    harness->tap(up->convertToWorldSpace(Vec2(up->getContentSize().width / 2, up->getContentSize().height / 2)));
    harness->step();
    EXPECT_EQ(own()->getLevel(), 1);
    FISHFishes* fish = placeFish(9, Vec2(400, 300));
    // The id is kept because the fish is gone after the catch and its pointer can no longer be
    // used.
    int id = fish->getId();
    table->getBulletLayer()->addBullet(own()->getLevel(), table->getOwnSeat(), 0.0f, Vec2(400, 100));
    EXPECT_EQ(clientMessagesWait("10@"), "10@" + std::to_string(id) + "&9&1&1") << "at the kept cost of 1";
    // The answer of ten million: caught, at most 100 coins fly at the kept cost of 1, the win is
    // added.
    ASSERT_TRUE(waitFor([&] { return table->getFishesLayer()->findFish(id) == nullptr; }));
    EXPECT_EQ(table->getCoinLayer()->getChildrenCount(), 1u + 100u);
    // 100 coins plus a win of 10000001, divided by a cost of 1.
    EXPECT_EQ(label("AtlasLabel_paoshu"), "10000101");
    // The value is below 2^24 = 16777216, so a float still holds it exactly and the final 1 is not
    // lost.
    EXPECT_FLOAT_EQ(table->getDelegate()->getPlayerInfo()->getWin(), 10000001.0f);
    table->exitGame();
    EXPECT_TRUE(peer->wait());
}

// Feeds extreme numbers through the room state, deductions, wins and the login, and checks that
// the stored values and labels stay within bounds.
TEST_F(FISHSceneTest, HostileAmountsAndIntervalsAreBounded)
{
    startQuietTable();
    FISHGameDelegate* delegate = table->getDelegate();
    // The rearm interval stays between 0.05 s and 5 s; no number keeps the last one.
    struct Interval {
        const char* item;
        float seconds;
    } intervals[] = {{"1e-30", 0.05f}, {"nan", 0.05f}, {"-3", 0.05f}, {"1e30", 5.0f}, {"0.5", 0.5f}};
    // The rows depend on their order. The one for nan expects 0.05 because the row before it left
    // 0.05 in place, and the last row brings back an ordinary interval.
    for (const Interval& c : intervals) {
        receive(std::string("5@1&room&1&10&") + c.item);
        EXPECT_FLOAT_EQ(delegate->getRoomInfo()->getFireInterval(), c.seconds) << c.item;
        // The timer must survive each of these values, or the cannon would never be armed again.
        EXPECT_TRUE(table->isScheduled("rearm")) << c.item;
    }
    EXPECT_TRUE(logged("room state: fire interval 1e-30 s counts as 0.05 s"));
    EXPECT_TRUE(logged("room state: fire interval is no number, 0.05 s kept"));
    table->getFishesLayer()->stopSpawn();
    table->getFishesLayer()->removeAllFishes();

    // Amounts: not a number counts as 0, beyond a billion as a billion; labels in plain decimals.
    receive("15@0&nan");
    EXPECT_EQ(label("AtlasLabel_coin"), "1000.00");
    EXPECT_EQ(label("AtlasLabel_win"), "0.00");
    EXPECT_TRUE(logged("coin deduction \"nan\" is no amount and counts as 0"));
    FISHFishes* fish = placeFish(3, Vec2(400, 300));
    receive("10@1&" + std::to_string(fish->getId()) + "&1e39&1e39&0");
    // 1e39 is more than a float can hold, so each amount is cut to a billion, and the total stays
    // at a billion too.
    EXPECT_EQ(label("AtlasLabel_win"), "1000000000.00");
    for (const char* name : {"AtlasLabel_coin", "AtlasLabel_win", "AtlasLabel_paoshu"}) {
        const std::string text = label(name);
        EXPECT_EQ(text.find_first_not_of("-0123456789."), std::string::npos) << name << " " << text;
        // "1000000000.00" is ten digits, a point and two decimals, 13 characters in all.
        EXPECT_LE(text.size(), 13u) << name << " " << text;
    }
    // 2147483647 is the largest 32-bit int, the sign of a count that was too big for its type.
    EXPECT_NE(label("AtlasLabel_paoshu"), "2147483647");
    // Coins that are not finite count as 0 at login, and inf is not turned into a billion.
    for (const char* coin : {"inf", "nan", "-inf"}) {
        receive(std::string("1@0&") + coin + "&hi&0&room&1");
        EXPECT_EQ(delegate->getPlayerInfo()->getCoin(), 0.0f) << coin;
    }
}

TEST_F(FISHSceneTest, FishNotYetSeenNeitherMeetBulletsNorDrawRobotAim)
{
    startQuietTable();
    FISHFishes* hidden = placeFish(2, own()->getPosition() + Vec2(0, 150));
    // Opacity 0 is what makes the fish unseen; its body still stands in the bullet's way.
    hidden->setOpacity(0);
    table->getBulletLayer()->addBullet(1, table->getOwnSeat(), 0.0f, own()->getPosition() + Vec2(0, 60));
    harness->advance(0.6f);
    EXPECT_TRUE(clientMessages("10@").empty()) << "a bullet through an unseen fish reports nothing";
    EXPECT_EQ(hidden->getHitPending(), 0);
    EXPECT_EQ(bullets().size(), 1u) << "the bullet flies on";

    // A formation fading in: robots aim only at the fish already seen.
    table->getFishesLayer()->removeAllFishes();
    // The bullet that flew on would otherwise reach the formation.
    for (FISHBullet* bullet : bullets())
        bullet->removeFromParent();
    table->getFishesLayer()->startShoal(6);
    harness->advance(1.0f);
    int unseen = 0;
    for (FISHFishes* each : table->getFishesLayer()->getFishes())
        unseen += each->isSeen() ? 0 : 1;
    // Makes sure the formation is still partly hidden, as the loop below would prove nothing if
    // each fish were already seen.
    ASSERT_GT(unseen, 0);
    // The choice is random, so it is repeated 200 times to make a hidden fish very likely to turn
    // up if one could be chosen.
    for (int i = 0; i < 200; ++i) {
        Vec2 aim;
        ASSERT_TRUE(table->getFishesLayer()->getRandomFishPos(aim));
        bool atSeenFish = false;
        // Positions can be compared exactly because no frame passes between the choice and the
        // check.
        for (FISHFishes* each : table->getFishesLayer()->getFishes())
            atSeenFish = atSeenFish || (each->isSeen() && each->getPosition() == aim);
        EXPECT_TRUE(atSeenFish) << aim.x << ", " << aim.y;
    }
}

// Round after round at the same table: catches, a robot seat that comes and goes, the sea floor
// changing with its formation, and a room state that comes in the middle of the formation. After
// each, nothing of the round before is on the table.
TEST_F(FISHSceneTest, RoundsInARowLeaveNothingOfTheRoundBefore)
{
    startQuietTable(std::string(kLoginAndRoom) + "on 10 send 10@1&{0}&5&1&0\n");
    const int own = table->getOwnSeat();
    // Seats 0 and 3 belong together, as do 1 and 2, so the result is 3 or 2 and never the own
    // seat.
    const int robotSeat = 3 - own; // a top seat never taken by the player
    // The state that has to hold between rounds. Fish may still be there, but none of them may be
    // waiting for a report.
    auto expectClearTable = [&](const char* round) {
        SCOPED_TRACE(round);
        EXPECT_TRUE(bullets().empty());
        EXPECT_EQ(table->getCoinLayer()->getChildrenCount(), 0u) << "no coin flight left";
        EXPECT_EQ(table->getFishesLayer()->getDieLayer()->getChildrenCount(), 0u) << "no dying fish left";
        for (FISHFishes* fish : table->getFishesLayer()->getFishes())
            EXPECT_EQ(fish->getHitPending(), 0) << "fish " << fish->getId() << " still waits for a report";
        EXPECT_FALSE(table->isSeaChanging());
        EXPECT_TRUE(table->getFireEnabled());
        EXPECT_EQ(table->getBulletLayer()->getChildrenCount(), 0u) << "no net left";
    };
    struct Round {
        const char* name;
        std::function<void()> play;
    };
    const Round rounds[] = {
        {"three catches",
         [&] {
             for (int i = 0; i < 3; ++i) {
                 FISHFishes* fish = placeFish(2, Vec2(250.0f + 150.0f * i, 300.0f));
                 harness->advance(0.35f);
                 table->fire(fish->getPosition(), own);
                 const int id = fish->getId();
                 ASSERT_TRUE(waitFor([&] { return table->getFishesLayer()->findFish(id) == nullptr; }));
             }
             EXPECT_EQ(clientMessages("10@").size(), 3u);
             harness->advance(8.0f); // the coins and the death frames end
         }},
        {"a robot seat comes, fires and goes",
         [&] {
             table->addSeat(robotSeat);
             ASSERT_NE(table->getSeat(robotSeat), nullptr);
             FISHFishes* fish = placeFish(1, Vec2(400, 200));
             table->fire(fish->getPosition(), robotSeat);
             // The seat goes while its bullet is still in the air, so the hit happens without a
             // cannon.
             table->removeSeat(robotSeat);
             ASSERT_TRUE(waitFor([&] { return bullets().empty(); }));
             EXPECT_EQ(table->getSeat(robotSeat), nullptr);
             harness->advance(8.0f);
             // Whether the robot's shot catches the fish is left to chance, so any survivor is
             // cleared away.
             table->getFishesLayer()->removeAllFishes();
         }},
        {"the sea floor changes, a room state comes during the formation",
         [&] {
             table->onSceneChange();
             EXPECT_FALSE(table->getFireEnabled());
             harness->advance(5.1f);
             ASSERT_TRUE(table->isSeaChanging()) << "the formation swims";
             const size_t formation = table->getFishesLayer()->getFishes().size();
             // Ids are handed out one after another, so an unchanged next id shows that no fish
             // was added, even if some have swum out in the meantime.
             const int lastId = table->getFishesLayer()->getNextId();
             // A room state normally starts the spawning, which has to wait here until the
             // formation is over.
             receive("5@1&room&1&10&0.3");
             harness->advance(3.0f);
             EXPECT_EQ(table->getFishesLayer()->getNextId(), lastId) << "no random fish join the formation";
             EXPECT_LE(table->getFishesLayer()->getFishes().size(), formation);
             ASSERT_TRUE(waitFor([&] { return !table->isSeaChanging(); }));
             EXPECT_TRUE(table->getFishesLayer()->isScheduled("spawnFish")) << "spawning is back after it";
             table->getFishesLayer()->stopSpawn();
             table->getFishesLayer()->removeAllFishes();
             harness->advance(1.0f);
         }},
    };
    for (const Round& round : rounds) {
        round.play();
        // A failed ASSERT inside play() leaves only that lambda, so the loop has to stop the test
        // itself.
        if (HasFatalFailure())
            return;
        expectClearTable(round.name);
    }
    // Three catches of 6 at level 1 and a cost of 1: 1000 - 3 + 18.
    EXPECT_FLOAT_EQ(table->getDelegate()->getPlayerInfo()->getCoin(), 1015.0f);
}

TEST_F(FISHSceneTest, TheLevelButtonsOfTheOwnCannon)
{
    startQuietTable();
    // The three taps go through both ends of the range, 1 to 10, 10 to 1 and 1 to 2, so each wrap
    // is covered.
    for (const char* name : {"Button_downlevel", "Button_uplevel", "Button_uplevel"}) {
        Node* button = ui::Helper::seekNodeByName(own()->getRoot(), name);
        ASSERT_NE(button, nullptr) << name;
        harness->tap(button->convertToWorldSpace(Vec2(button->getContentSize().width / 2, button->getContentSize().height / 2)));
        harness->step();
    }
    EXPECT_EQ(own()->getLevel(), 2) << "down from 1 wraps to 10, up wraps to 1, up gives 2";
    // A tap that passed through a button would reach the table and fire a shot.
    EXPECT_TRUE(bullets().empty()) << "the buttons swallow their touches";
}

} // namespace

namespace {

// The second room state comes 4 s after the first. A heartbeat timer left over from the first
// would go off before the check at 8.5 s.
TEST_F(FISHSceneTest, ASecondRoomStateRestartsTheTimers)
{
    startQuietTable();
    // Counts the heartbeats in the log, where a line appears as soon as one is sent, so nothing
    // has to wait for the peer.
    auto heartbeats = [&] {
        size_t count = 0;
        for (const std::string& line : logLines)
            count += line == "send:!^^!250@$$";
        return count;
    };
    size_t before = heartbeats();
    harness->advance(4.0f);
    receive("5@1&room&1&10&0.3");
    harness->advance(4.5f); // 8.5 s after the first room state, 4.5 s after the second
    EXPECT_EQ(heartbeats(), before) << "no heartbeat yet";
    // This makes 6.5 s since the second room state: past one period of 6 s and well short of two.
    harness->advance(2.0f);
    EXPECT_EQ(heartbeats(), before + 1) << "6 s after the latest";
}

} // namespace

namespace {

// Which pairs the physics world reports, by the tags of their nodes.
std::vector<std::pair<int, int>> contactTags;

TEST_F(FISHSceneTest, OnlyBulletsAndFishMeet)
{
    startQuietTable();
    PhysicsWorld* world = fishingScene->getPhysicsWorld();
    ASSERT_NE(world, nullptr);
    // With any gravity the bullets and fish would fall instead of following their paths.
    EXPECT_EQ(world->getGravity(), Vec2::ZERO);
    // The list lives outside the test, so entries from an earlier run have to go.
    contactTags.clear();
    auto* recorder = EventListenerPhysicsContact::create();
    recorder->onContactBegin = [](PhysicsContact& contact) {
        Node* a = contact.getShapeA()->getBody()->getNode();
        Node* b = contact.getShapeB()->getBody()->getNode();
        // Which of the two shapes comes first is not fixed, so the smaller tag is stored first to
        // make pairs comparable.
        contactTags.emplace_back(std::min(a->getTag(), b->getTag()), std::max(a->getTag(), b->getTag()));
        return true;
    };
    // Priority 2 places the recorder behind the table's own contact listener, which has priority
    // 1.
    Director::getInstance()->getEventDispatcher()->addEventListenerWithFixedPriority(recorder, 2);

    // Two fish on top of each other, two bullets side by side flying level above them, away from
    // them: neither pair meets.
    FISHFishes* upper = placeFish(12, Vec2(400, 150));
    FISHFishes* lower = placeFish(6, Vec2(410, 150));
    FISHBullet* first = table->getBulletLayer()->addBullet(1, table->getOwnSeat(), 90.0f, Vec2(100, 330));
    table->getBulletLayer()->addBullet(1, 3, 90.0f, Vec2(104, 330));
    // The bullets fly 180 above the fish and 4 apart from each other, so any contact recorded here
    // would be between two of the same kind.
    harness->advance(0.5f);
    EXPECT_TRUE(contactTags.empty());
    EXPECT_EQ(bullets().size(), 2u);
    EXPECT_FALSE(first->isHit());

    // A bullet dropped onto the fish meets one of them at once.
    FISHBullet* down = table->getBulletLayer()->addBullet(1, table->getOwnSeat(), 180.0f, Vec2(400, 190));
    harness->advance(0.1f);
    ASSERT_EQ(contactTags.size(), 1u) << "one contact: the bullet is used up by the first fish";
    // Matches the sorted pair as long as the bullet's tag is the smaller of the two.
    EXPECT_EQ(contactTags[0], std::make_pair(FISHBullet::kTag, FISHFishes::kTag));
    std::vector<FISHBullet*> left = bullets();
    // The bullet may already have been freed, so its address is compared and never followed.
    EXPECT_EQ(std::count(left.begin(), left.end(), down), 0) << "the bullet went into a net";
    // Either fish may be the one that is hit, so the marks are added up.
    EXPECT_EQ(upper->getHitPending() + lower->getHitPending(), 1);
    Director::getInstance()->getEventDispatcher()->removeEventListener(recorder);
}

TEST_F(FISHSceneTest, LeavingRemovesTheTablesListenersOnly)
{
    startQuietTable(std::string(kLoginAndRoom) + "expect 102\n");
    EventListener* contact = table->getContactListener();
    ASSERT_NE(contact, nullptr);
    // With a fixed priority the listener is tied to no node, so the table has to remove it when it
    // leaves.
    EXPECT_EQ(contact->getFixedPriority(), 1);
    EXPECT_TRUE(contact->isRegistered());
    // Holds the listener beyond the end of the scene, so that it can still be asked whether it is
    // registered; the release below balances this.
    contact->retain();
    // Listeners of others: a contact listener and a custom event listener.
    int heard = 0;
    EventDispatcher* dispatcher = Director::getInstance()->getEventDispatcher();
    auto* otherContact = EventListenerPhysicsContact::create();
    otherContact->onContactBegin = [](PhysicsContact&) { return true; };
    dispatcher->addEventListenerWithFixedPriority(otherContact, 5);
    auto* other = EventListenerCustom::create("fishing_test_event", [&](EventCustom*) { ++heard; });
    dispatcher->addEventListenerWithFixedPriority(other, 1);

    table->exitGame();
    ASSERT_TRUE(waitFor([&] { return harness->runningScene() != fishingScene; }));
    table = nullptr;
    EXPECT_FALSE(contact->isRegistered()) << "the table's contact listener is gone";
    contact->release();
    EXPECT_TRUE(otherContact->isRegistered());
    dispatcher->dispatchCustomEvent("fishing_test_event");
    EXPECT_EQ(heard, 1);
    dispatcher->removeEventListener(otherContact);
    dispatcher->removeEventListener(other);
}

} // namespace
