// The roulette table, headless, against the scripted peer: a round from the login through the bets,
// the spin and the result back to betting, the refusals and faults, and leaving.
#include "UPFixture.h"

#include "common/Betting/BettingPanels.h"
#include "UP/UPGameScene.h"
#include "UP/UPHistoryNode.h"
#include "UP/UPNumbers.h"
#include "UP/UPResultLayer.h"
#include "GameHall/LoadingScene.h"
#include "2d/Scene.h"
#include "common/PublicUI/UIDialog.h"
#include "common/PublicUI/UIMainMenu.h"
#include "support/NodeBounds.h"
#include "common/PublicUI/UIWarning.h"
#include "ui/Button.h"
#include "ui/Text.h"

#include <cmath>

using namespace cocos2d;

namespace {

// Adds to the fixture the way into the table and the taps the tests repeat. Taps go to the drawn
// centre of a node, so they pass through the same touch handling as a player's and a disabled
// button gets them too.
class UPSceneTest : public UPFixture {
protected:
    // Runs the table's scene and steps once, then hands back the scene's first child. The result
    // is null if that child is no UPGameScene, so callers assert on it before use.
    UPGameScene* enterTable()
    {
        Scene* scene = UPGameScene::createScene();
        harness->runScene(scene);
        harness->step();
        // Kept for comparing its address with the running scene after leaving. Nothing here
        // retains the scene, so don't dereference this pointer once the table has been left.
        tableScene = scene;
        return dynamic_cast<UPGameScene*>(scene->getChildren().at(0));
    }
    // The owner is the node the warning hangs on: the board for a bet beyond the gold, the game
    // scene for errors reported by the server. A failed assertion ends just this helper, and the
    // calling test runs on.
    void closeWarning(Node* owner)
    {
        Node* warning = owner->getChildByTag(UIWarning::kTopTag);
        Node* buttons = warning ? findNode(warning, "Node_warning") : nullptr;
        Node* ok = buttons ? buttons->getChildByName("Button_ok") : nullptr;
        ASSERT_NE(ok, nullptr);
        harness->tap(centre(ok));
        harness->step();
    }
    // Tags 1101 to 1106 are the six chips in slot order; 2000 sends the play.
    void tapButton(UPGameLayer* board, int tag) { harness->tap(centre(board->getButton(tag))); }
    Scene* tableScene = nullptr;
};

TEST_F(UPSceneTest, RoundFromLoginToBettingAgainThenRefusalsAndLeaving)
{
    startPeer(scenarioFile("uupan-round.peer"));
    UPGameScene* game = enterTable();
    ASSERT_NE(game, nullptr);
    UPGameLayer* board = game->getBoard();
    ASSERT_NE(board, nullptr);
    UPPlayerInfo* player = game->getDelegate()->getPlayerInfo();
    // Until the room state nothing can be bet; the rules stay on.
    EXPECT_FALSE(board->getButton(1101)->isEnabled());
    EXPECT_FALSE(board->getButton(2000)->isEnabled());
    EXPECT_TRUE(board->getButton(2003)->isEnabled());
    EXPECT_EQ(sentCount("!^^!250@$$"), 0);

    // The history panel comes with the room state, so its presence tells that the state has been
    // handled and the labels and chips below can be read.
    ASSERT_TRUE(waitForServer([&] { return board->getHistoryPanel() != nullptr; }));
    EXPECT_EQ(sentCount("!^^!250@$$"), 2) << "one at the login reply, one at the room state";
    EXPECT_TRUE(logged("send:!^^!1@1401&demo&$$"));
    // The login line above is logged with its last field empty; the session text must not turn up
    // in the log at all.
    EXPECT_FALSE(logged("demosession"));
    EXPECT_EQ(board->labelText("Text_roomname"), "轮盘演示场");
    EXPECT_EQ(board->labelText("Text_gold"), "100");
    EXPECT_EQ(board->labelText("Text_ID"), "10001");
    EXPECT_EQ(board->labelText("Text_chengji"), "0");
    // In slot order, not sorted by size: tag 1101 + i carries values[i], so 1101 is 50, 1102 is 10
    // and 1105 is 100.
    const char* values[] = {"50", "10", "5", "1", "100", "500"};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(dynamic_cast<ui::Text*>(board->getButton(1101 + i)->getChildByName("Text_value"))->getString(), values[i]);
    EXPECT_TRUE(board->getButton(1101)->isEnabled());  // 100 > 50
    EXPECT_FALSE(board->getButton(1105)->isEnabled()); // 100 is not > 100
    EXPECT_EQ(board->getHistoryPanel()->lines().size(), 12u);
    EXPECT_FALSE(board->getHistoryPanel()->isVisible());
    EXPECT_EQ(board->getRecentNumbers().size(), 10u);
    // Time alone brings the next 250 message: 10.1 s add exactly one, taking the count from 2 to
    // 3.
    harness->advance(10.1f);
    EXPECT_EQ(sentCount("!^^!250@$$"), 3);

    // Chip 50, then the pointer over red.
    tapButton(board, 1101);
    // The selection is the slot index, tag minus 1101, and not the chip's value of 50.
    EXPECT_EQ(board->getSelectedChip(), 0);
    Node* chip = board->getButton(1101);
    EXPECT_TRUE(board->getChipLight()->isVisible());
    EXPECT_EQ(board->getChipLight()->getPosition(), Vec2(chip->getPositionX() - 1, chip->getPositionY() + 4));
    Vec2 red = areaPoint(board, 41);
    harness->mouseMove(red);
    EXPECT_TRUE(board->isAreaLit(41));
    // Pointing at a group area lights the numbers it covers as well. The loop counts just the
    // number areas 0 to 36, so area 41 itself is not among the 18; 32 is a red number and 33 is
    // not.
    int lit = 0;
    for (int n = 0; n <= 36; ++n)
        lit += board->isAreaLit(n) ? 1 : 0;
    EXPECT_EQ(lit, 18);
    EXPECT_TRUE(board->isAreaLit(32));
    EXPECT_FALSE(board->isAreaLit(33));
    // With a chip chosen and the pointer over an area, the chip picture replaces the system cursor
    // and follows the pointer's position.
    EXPECT_FALSE(harness->view()->isCursorVisible());
    EXPECT_TRUE(board->getChipCursor()->isVisible());
    EXPECT_EQ(board->getChipCursor()->getPosition(), red);
    EXPECT_EQ(dynamic_cast<ui::Text*>(board->getChipCursor()->getChildByTag(100))->getString(), "50");
    // This point lies over no area, so the system cursor has to return and the lights of the group
    // and its numbers have to go out together.
    harness->mouseMove(Vec2(200, 400));
    EXPECT_TRUE(harness->view()->isCursorVisible());
    EXPECT_FALSE(board->getChipCursor()->isVisible());
    for (int a = 0; a < UP_AREA_COUNT; ++a)
        EXPECT_FALSE(board->isAreaLit(a)) << a;

    // Gold 100 with a chip of 50: twice, then refused.
    harness->tap(areaPoint(board, 5));
    EXPECT_EQ(player->getGold(), 50);
    // The button needs more gold than the chip's value, and 50 is not more than 50. The chip
    // already in hand stays usable, though: the next tap still places it and brings the gold to
    // exactly 0.
    EXPECT_FALSE(board->getButton(1101)->isEnabled());
    EXPECT_EQ(board->markerText(5), "50");
    harness->tap(areaPoint(board, 17));
    EXPECT_EQ(player->getGold(), 0);
    EXPECT_EQ(board->labelText("Text_gold"), "0");
    harness->tap(areaPoint(board, 17));
    // This refusal is decided on the table without asking the server, and its warning is a child
    // of the board. The bet on 17 must stay at 50, not grow to 100.
    EXPECT_EQ(warningText(board), text("USER_NOT_MONEY"));
    EXPECT_EQ(player->getBet(17), 50);
    closeWarning(board);
    // Moves the pointer just to have a lit group in the picture.
    harness->mouseMove(areaPoint(board, 38));
    harness->step();
    savePng("roulette-betting.png");

    // Start: one play, sent once.
    tapButton(board, 2000);
    // The second tap comes before any reply and must send nothing, which the count of 1 below
    // proves. The message lists the amounts in area order, so the two bets of 50 stand at
    // positions 5 and 17, counted from 0.
    tapButton(board, 2000);
    EXPECT_EQ(sentCount("!^^!10@0,0,0,0,0,50,0,0,0,0,0,0,0,0,0,0,0,50,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0$$"), 1);
    ASSERT_TRUE(waitForServer([&] { return board->getState() == Spinning; }));
    EXPECT_TRUE(logged("Sound/UUpan/spinwheel.mp3"));
    EXPECT_FALSE(board->getButton(2000)->isEnabled());
    EXPECT_FALSE(board->getButton(2001)->isEnabled());
    EXPECT_FALSE(board->getButton(1102)->isEnabled());
    // Ring at 0, number 32: delta 1435, 20.5 s.
    UPSpinPlan plan = planSpin(0, 32);
    // 1435 is three full turns, 1080, plus 355. The ring started at 0, so it must come to rest at
    // 355, as checked after the spin.
    EXPECT_FLOAT_EQ(plan.delta, 1435);
    harness->advance(1.05f);
    // By now the wheel has finished sliding in from the left; at the end it goes back to x = -114.
    EXPECT_EQ(board->getWheel()->getPosition(), Vec2(190, 340));
    harness->advance(5.0f);
    savePng("roulette-spin.png");
    harness->tap(areaPoint(board, 17)); // ignored during the spin
    EXPECT_EQ(player->getBet(17), 50);
    // 1.05 s and 5.0 s of the spin have been run already, which makes the 6.05 taken off. The
    // extra 0.1 s carries the clock just past the end: 20.5 - 6.05 + 0.1 = 14.55 s.
    harness->advance(plan.seconds - 6.05f + 0.1f);
    EXPECT_NEAR(std::fmod(board->getRing()->getRotation(), 360.0f), 355.0f, 0.01f);
    harness->advance(4.0f); // the wheel waits 2 s more, then slides out in 1 s
    EXPECT_EQ(board->getWheel()->getPosition(), Vec2(-114, 340));
    // A result lights its own number and the group areas that contain it, among them 41, the red
    // group from above. Another number such as 36 stays dark.
    for (int area : {32, 37, 41, 40, 45, 47})
        EXPECT_TRUE(board->isAreaLit(area)) << area;
    EXPECT_FALSE(board->isAreaLit(36));
    harness->advance(3.0f);
    UPResultLayer* result = board->getResultLayer();
    ASSERT_TRUE(result->isVisible());
    // Reads a text by its node name. The node must be a direct child of the layout root and a
    // Text, because the cast is used without a check.
    auto resultText = [&](const char* name) { return dynamic_cast<ui::Text*>(result->getLayoutRoot()->getChildByName(name))->getString(); };
    EXPECT_EQ(resultText("Text_result"), "32");
    EXPECT_EQ(resultText("Text_myselfwin"), "150");
    EXPECT_EQ(resultText("Text_fuwufei"), "100");
    // The two records run in opposite directions: the history panel has the newest round at the
    // front, the recent numbers have it at the back.
    EXPECT_EQ(board->getHistoryPanel()->lines().front().substr(0, 2), "32");
    EXPECT_EQ(board->getRecentNumbers().back(), 32);
    EXPECT_TRUE(board->getResultFrame()->isVisible());
    // The gold stood at 0 after the bets, so 4950 is not 0 plus the win of 150; it is a figure
    // taken over from the server.
    EXPECT_EQ(board->labelText("Text_gold"), "4950");
    EXPECT_EQ(board->labelText("Text_chengji"), "150");
    EXPECT_TRUE(logged("Sound/UUpan/wonchips.mp3"));
    savePng("roulette-result.png");

    // After the result time: betting, no chip, no bets; the frame stays on 32.
    harness->advance(5.1f);
    EXPECT_FALSE(result->isVisible());
    EXPECT_EQ(board->getState(), Betting);
    // The chip has to be chosen anew before the next bet, which is why the following round starts
    // with a tap on 1102.
    EXPECT_EQ(board->getSelectedChip(), UPGameLayer::NO_CHIP);
    EXPECT_EQ(player->getTotalBet(), 0);
    EXPECT_FALSE(board->isMarkerShown(5));
    EXPECT_TRUE(board->getResultFrame()->isVisible());

    // A refused play (-3) keeps the bets; the gold update counts the money on the board.
    tapButton(board, 1102);
    // Choosing a chip takes the frame away; the mere return to betting left it visible.
    EXPECT_FALSE(board->getResultFrame()->isVisible());
    harness->tap(areaPoint(board, 40));
    tapButton(board, 2000);
    ASSERT_TRUE(waitForServer([&] { return warningText(game) == text("SSGoo_Wrong_3"); }));
    EXPECT_EQ(player->getBet(40), 10);
    // Start is on again with the bets still lying, so the next round sends them without placing
    // anything new.
    EXPECT_TRUE(board->getButton(2000)->isEnabled());
    ASSERT_TRUE(waitForServer([&] { return board->labelText("Text_gold") == "4990"; }));
    closeWarning(game);

    // A number of 40 is never spun to: the round closes with the general error.
    tapButton(board, 2000);
    ASSERT_TRUE(waitForServer([&] { return warningText(game) == text("SSGoo_Wrong_9"); }));
    EXPECT_EQ(board->getState(), Betting);
    EXPECT_EQ(player->getTotalBet(), 0);
    EXPECT_EQ(board->labelText("Text_gold"), "4990");
    // 10 less than after the first round, the same amount as the stake on area 40.
    EXPECT_EQ(board->labelText("Text_chengji"), "140");
    // The bad number must not enter the record, so the last good one, 32, is still the newest.
    EXPECT_EQ(board->getRecentNumbers().back(), 32);
    EXPECT_TRUE(logged("result number 40 is outside 0 to 36"));
    closeWarning(game);

    // The back key, then OK: the cursor back, CMD_LEAVE before the close, the hall.
    harness->view()->setCursorVisible(false);
    // The cursor was hidden beforehand so that finding it visible after OK shows that leaving
    // restores it.
    harness->key(EventKeyboard::KeyCode::KEY_ESCAPE);
    harness->step();
    Node* dialog = game->getChildByTag(UIDialog::kTag);
    ASSERT_NE(dialog, nullptr);
    harness->tap(centre(findByTag(dialog, UIDialog::kOkTag)));
    EXPECT_TRUE(harness->view()->isCursorVisible());
    // The message and the closed socket are checked before any further step, so both must happen
    // within the tap itself. The change of scene needs the step below.
    EXPECT_EQ(sentCount("!^^!102@$$"), 1);
    EXPECT_EQ(CCSocketServer::getInstance()->getStatus(), CCSocketServer::kStatusClosed);
    EXPECT_EQ(game->getChildByTag(UIWarning::kTopTag), nullptr) << "the close while leaving shows nothing";
    harness->step();
    EXPECT_NE(harness->runningScene(), tableScene);
    finishPeer();
}

TEST_F(UPSceneTest, FaultsAndAWarningThatLeavesDuringTheSpin)
{
    startPeer(scenarioFile("uupan-faults.peer"));
    UPGameScene* game = enterTable();
    ASSERT_NE(game, nullptr);
    UPGameLayer* board = game->getBoard();
    // Two room states (the socket may hand both over in one frame): a count of -5, then 100000.
    ASSERT_TRUE(waitForServer([&] { return receivedCount("5@") == 2; }));
    EXPECT_TRUE(logged("roulette history count = -5 is negative; using 0"));
    ASSERT_NE(board->getHistoryPanel(), nullptr);
    EXPECT_EQ(board->getHistoryPanel()->lines().size(), 100u) << "a count of 100000 is cut to 100";
    // The later panel replaced the earlier one.
    int panels = 0;
    // Counts by type among the board's children, because getHistoryPanel() gives one panel and
    // would not reveal an older one still attached.
    for (Node* child : board->getChildren())
        panels += dynamic_cast<UPHistoryNode*>(child) != nullptr;
    EXPECT_EQ(panels, 1);
    EXPECT_TRUE(board->getButton(1101)->isEnabled());
    EXPECT_FALSE(board->getButton(1102)->isEnabled()) << "a chip of 0 stays off";
    EXPECT_TRUE(board->getButton(1103)->isEnabled());
    EXPECT_FALSE(board->getButton(1104)->isEnabled()) << "a missing chip reads 0";
    tapButton(board, 1101);
    harness->tap(areaPoint(board, 0));
    tapButton(board, 2000);
    // Waits for the warning and not for the state, as the state turns to Spinning before the
    // warning arrives. Finding Spinning afterwards proves that the warning came in the middle of
    // the spin.
    ASSERT_TRUE(waitForServer([&] { return game->getChildByTag(UIWarning::kTopTag) != nullptr; }));
    EXPECT_EQ(board->getState(), Spinning);
    EXPECT_TRUE(logged("play result with no play waiting, ignored"));
    EXPECT_EQ(game->getDelegate()->getPlayerInfo()->getGold(), 990) << "the second result is not taken";
    EXPECT_EQ(warningText(game), "bye");
    Node* buttons = findNode(game->getChildByTag(UIWarning::kTopTag), "Node_warning");
    // OK on this warning leaves the table. The tap is made by hand because closeWarning() would
    // also step, and the 102 message is to be seen before that.
    harness->tap(centre(buttons->getChildByName("Button_ok")));
    EXPECT_EQ(sentCount("!^^!102@$$"), 1);
    harness->step();
    EXPECT_NE(harness->runningScene(), tableScene);
    finishPeer();
}

TEST_F(UPSceneTest, TheSwitcherOpensTheTableAndTheMenuLeadsBack)
{
    // The peer answers the login but sends no room state, so 250 goes out once here and not twice
    // as in the full round. After that it waits for the leave message.
    startPeer("timeout 120\n[server game]\nport 0\nexpect_timeout 60\nexpect 1@1401&demo\nsend 1@t0&100&10001&x&room&0\nexpect 102\n");
    PlatformInfo::getInstance()->setGameType(14);
    harness->runScene(LoadingScene::createScene(14));
    // During the change of scenes the running scene may be null, childless or still the loading
    // screen. The checks go in this order so that at(0) is not called on an empty list.
    ASSERT_TRUE(stepUntil([&] {
        Scene* running = harness->runningScene();
        return running && !running->getChildren().empty() && dynamic_cast<UPGameScene*>(running->getChildren().at(0));
    }));
    auto* game = dynamic_cast<UPGameScene*>(harness->runningScene()->getChildren().at(0));
    // The 250 message shows that the login reply has been handled; leaving earlier would run ahead
    // of the peer's script.
    ASSERT_TRUE(stepUntil([&] { return sentCount("!^^!250@$$") == 1; }));
    game->showExitDialog();
    Node* dialog = game->getChildByTag(UIDialog::kTag);
    ASSERT_NE(dialog, nullptr);
    harness->tap(centre(findByTag(dialog, UIDialog::kOkTag)));
    ASSERT_TRUE(stepUntil([&] { return sentCount("!^^!102@$$") == 1; }));
    finishPeer();
}

// The corner menu's buttons take the taps where they are drawn: no area of the table lies under
// them, so every point of every area takes its bet.
TEST_F(UPSceneTest, TheCornerMenuLeavesEveryAreaClear)
{
    // The peer waits for a message this test does not send, so it stays connected and silent while
    // the layout is measured.
    startPeer("timeout 60\n[server game]\nport 0\nexpect_timeout 50\nexpect 9999\n");
    UPGameScene* game = enterTable();
    ASSERT_NE(game, nullptr);
    std::vector<nodebounds::Box> menu, areas;
    for (int tag : {UIMainMenu::kReturnTag, UIMainMenu::kSettingTag})
        nodebounds::addBox(menu, "menu button " + std::to_string(tag), findByTag(game, tag));
    // The size checks keep the test from passing on nothing: with an empty list there would be no
    // overlaps to report.
    ASSERT_EQ(menu.size(), 2u);
    for (int area = 0; area < UP_AREA_COUNT; ++area)
        nodebounds::addBox(areas, "area " + std::to_string(area), findNode(game->getBoard(), formatText("Panel_area%d", area)));
    ASSERT_EQ(areas.size(), static_cast<size_t>(UP_AREA_COUNT));
    // Each overlap is a failure of its own that doesn't end the test, so one run names all the
    // pairs found.
    for (const std::string& overlap : nodebounds::overlapsBetween(menu, areas))
        ADD_FAILURE() << overlap;
}

} // namespace
