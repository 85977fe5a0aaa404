// Both tables, headless, against the scripted peer: a round from the snapshot to the result with a
// chip placed by clicks, the banker application, the player list, the road map and a second
// snapshot during the round.
#include "BaccaratScript.h"
#include "BettingSceneFixture.h"

namespace {

// The script and the clicks drive each other: the peer holds back what follows an "expect" until
// the table has sent that message. The banker application releases 24 and 29, and the player list
// request releases 93, the sync and the result. Leaving out a click would therefore stall the
// round before its deal.
TEST_F(BettingSceneTest, BaccaratRoundWithABetTheBankerQueueAndThePlayerList)
{
    std::string areas = "100000,100000,100000,100000,100000,100000,100000";
    startPeer(std::string("timeout 90\n[server game]\nport 0\nexpect_timeout 60\n") + baccaratRoundOpening(kConfig, areas) +
              "send 16@" + areas + "&0&1,2,0,0,0,0;0,0,1,0,0,0;;;;;0,0,0,0,0,1\n"
              "expect 24\n"
              "send 24@1\n"
              "send 29@1&10001,5000;20001,800\n"
              "expect 93\n"
              "send 93@1&10001,demo;20001,robot1\n"
              "send 17@" + areas + "&0&;;;;;;\n"
              "send 20@15&b3&85&1,17,5;34,13;100;0;-100;0;4900;-100\n");
    Scene* scene = BJLGameScene::createScene();
    harness->runScene(scene);
    harness->step();
    auto* table = dynamic_cast<BJLGameScene*>(scene->getChildren().at(0));
    ASSERT_NE(table, nullptr);
    auto state = [table] { return table->getDelegate()->getRoomInfo().getGameState(); };
    ASSERT_TRUE(stepUntil([&] { return state() == 15; }));

    // Chip 2 (100), then the banker area.
    Node* root = table->getRootNode();
    // The buttons are numbered from 1 and the chips from 0, so Button_chip3 selects chip 2.
    harness->tap(centre(harness->find(root, "layout_chipbutton/Button_chip3")));
    harness->step();
    EXPECT_EQ(table->getSelectedChip(), 2);
    Node* bankerArea = harness->find(root, "layout_chipArea/Panel_area1");
    Vec2 bankerPoint = bankerArea->convertToWorldSpace(Vec2(bankerArea->getContentSize().width / 2, 40));
    // Moving over an area lights it without a click. The pointer is later brought back before the
    // tap, since the move away has taken it off the chips area.
    harness->mouseMove(bankerPoint);
    EXPECT_TRUE(table->isAreaLit(1));
    EXPECT_FALSE(harness->view()->isCursorVisible()); // the chip image follows the pointer instead
    harness->mouseMove(Vec2(20, 620));                 // off the chip area: the light stays
    EXPECT_TRUE(harness->view()->isCursorVisible());
    EXPECT_TRUE(table->isAreaLit(1));
    harness->mouseMove(bankerPoint);
    harness->tap(bankerPoint);
    // The arguments are the area and the chip index. In the script's message 16 the groups between
    // semicolons are areas and the numbers in them counts per chip: the first, "1,2,0,0,0,0", puts
    // two of chip 1 on area 0, and the seventh puts one of chip 5 on area 6.
    ASSERT_TRUE(stepUntil([&] { return table->getTableChips().shown(1, 2) == 1; }));
    EXPECT_EQ(table->getDelegate()->getPlayerInfo().getOwnBet(1), 100);
    EXPECT_EQ(ownLabel(root, "Text_myjinbi"), "4900.00") << "an accepted bet is paid at once";
    // Other players' chips come in through the sync.
    ASSERT_TRUE(stepUntil([&] { return table->getTableChips().shown(0, 1) == 2 && table->getTableChips().shown(6, 5) == 1; }));

    harness->tap(centre(harness->find(root, "Button_shenqingshangzhuang")));
    // The answer 29 carries two "id,coins" items; the second, 20001,800, becomes a padded line
    // with two decimals.
    ASSERT_TRUE(stepUntil([&] { return table->getBankInfoNode()->bankerLines().size() == 2; }));
    EXPECT_EQ(table->getBankInfoNode()->bankerLines()[1], "20001             800.00");
    harness->tap(centre(harness->find(root, "Button_playerlist")));
    ASSERT_TRUE(stepUntil([&] { return table->getPlayerListNode()->lines().size() == 2; }));
    EXPECT_TRUE(table->getPlayerListNode()->isVisible());
    EXPECT_EQ(table->getPlayerListNode()->lines()[1], "20001  robot1");
    // The same button closes the list again, and this needs no answer from the peer.
    harness->tap(centre(harness->find(root, "Button_playerlist")));
    EXPECT_FALSE(table->getPlayerListNode()->isVisible());
    harness->tap(centre(harness->find(root, "Button_luzi")));
    EXPECT_TRUE(table->getLuziNode()->isVisible());
    EXPECT_EQ(table->getLuziNode()->grid().getTotal(), 4);
    harness->tap(centre(harness->find(root, "Button_luzi")));
    EXPECT_FALSE(table->getLuziNode()->isVisible());

    ASSERT_TRUE(stepUntil([&] { return state() == 20; }));
    harness->advance(1.0f);
    savePng("baccarat-deal.png");
    EXPECT_TRUE(table->getOutCardNode()->isVisible());
    harness->advance(2.0f); // five cards take 2.75 s; the lights then flash for 2.5 s
    // The result deals three cards to the player and two to the banker. Three seconds in, all five
    // are down and the step stands at 6, one past the last card.
    EXPECT_EQ(table->getOutCardNode()->getDealStep(), 6);
    EXPECT_TRUE(table->isAreaLit(0)); // b3: player, player pair, player natural
    EXPECT_TRUE(table->isAreaLit(5));
    EXPECT_TRUE(table->isAreaLit(3));
    EXPECT_FALSE(table->isAreaLit(1));
    EXPECT_EQ(ownLabel(root, "Text_mychengji"), "0") << "the score waits for the round's end";
    harness->advance(2.0f);
    EXPECT_TRUE(table->getResultLayer()->isVisible());
    // The last field of message 20 is the score, here -100. It arrived with the result but reaches
    // the label only together with the panel.
    EXPECT_EQ(ownLabel(root, "Text_mychengji"), "-100");
    savePng("baccarat-result.png");
    // Four entries in the window: the oldest made room for the round's.
    EXPECT_EQ(table->getLuziNode()->grid().getTotal(), 4);
    // New rounds are appended, so the latest winner is at the back.
    EXPECT_EQ(table->getHistoryNode()->strip().entries().back(), 1);
    finishPeer();
    // This is the session text given to the peer in startPeer. It must not show up in the log, and
    // checking after finishPeer covers the lines of the closing too.
    EXPECT_FALSE(logged("demosession"));
}

// Each "expect 250" makes the peer wait for a keep-alive, so the second, identical snapshot
// arrives when the table has already drawn the first. The result that follows is deliberately
// poor: its code "a" is one character short.
TEST_F(BettingSceneTest, SecondSnapshotDuringARoundDoesNotDrawChipsTwice)
{
    std::string areas = "9,9,9,9,9,9,9";
    std::string snapshot = std::string("send 5@1&15&9&7731&") + kConfig + "&-9#0#0#0&" + areas +
                           "&0,100,0,0,0,0,0&&&1000,100,0,0,0,0,0&2,1,0,0,0,0;0,0,1,0,0,0;;;;;\n";
    startPeer("timeout 90\n[server game]\nport 0\nexpect_timeout 60\nexpect 1\nsend 1@demo&10001&0&5000&0\n" + snapshot + "expect 250\n" +
              snapshot + "expect 250\nsend 20@5&a&&;;0;0;0;0;0;0\nexpect 250\nsend 255@bye\n");
    Scene* scene = BJLGameScene::createScene();
    harness->runScene(scene);
    auto* table = dynamic_cast<BJLGameScene*>(scene->getChildren().at(0));
    ASSERT_NE(table, nullptr);
    ASSERT_TRUE(stepUntil([&] { return table->getDelegate()->getRoomInfo().getGameState() == 20; }));
    // The snapshot holds 2 and 1 chips on area 0 and 1 on area 1, four in all. Adding the second
    // snapshot to the first instead of replacing it would give eight, and shown(0, 0) would be 4.
    EXPECT_EQ(table->chipSpriteCount(), 4);
    EXPECT_EQ(table->getTableChips().shown(0, 0), 2);
    // An empty history, a short result code and an empty point pair harm nothing, and the round
    // adds no result to either display (no winner is made up for it).
    harness->advance(5.0f);
    EXPECT_TRUE(table->getHistoryNode()->strip().entries().empty());
    EXPECT_EQ(table->getLuziNode()->grid().getTotal(), 0);
    EXPECT_EQ(table->getDelegate()->getRoomInfo().getWinner(), betting::WINNER_NONE);

    // The room title is cut to 127 bytes before the first character that does not fit whole.
    std::string wide;
    for (int i = 0; i < 43; ++i)
        wide += "\xE6\x88\xBF"; // three bytes each: 129 in all
    // With 127 bytes of room, 42 characters of three bytes make 126 and the next would need 129.
    // One leading "a" fills the room exactly (1 + 126), while "ab" leaves space for only 41 (2 +
    // 123 = 125), as a 42nd would end at 128.
    struct TitleCase {
        std::string name;
        size_t shownBytes;
    } titles[] = {{wide, 126}, {"a" + wide, 127}, {"ab" + wide, 125}, {"short", 5}};
    for (const TitleCase& c : titles) {
        table->getDelegate()->getRoomInfo().setRoomName(c.name);
        // The title is built from the room info, so the name has to be set before this call.
        table->setRoomTitle();
        auto* title = dynamic_cast<ui::Text*>(harness->find(table->getRootNode(), "Text_roomtitle"));
        ASSERT_NE(title, nullptr);
        EXPECT_EQ(title->getString(), c.name.substr(0, c.shownBytes)) << c.name.size();
    }
    // The keep-alive goes out every 8 seconds; the closing warning's OK leaves for the hall.
    harness->advance(3.5f);
    ASSERT_TRUE(stepUntil([&] { return table->getChildByTag(UIWarning::kTopTag) != nullptr; }));
    // Hidden on purpose, as over the chips area, so that the check after the tap proves that
    // leaving brings the cursor back.
    harness->view()->setCursorVisible(false);
    Node* warningButtons = findNode(table->getChildByTag(UIWarning::kTopTag), "Node_warning");
    Node* ok = warningButtons ? warningButtons->getChildByName("Button_ok") : nullptr;
    ASSERT_NE(ok, nullptr);
    harness->tap(centre(ok));
    harness->step();
    EXPECT_TRUE(harness->view()->isCursorVisible());
    EXPECT_EQ(CCSocketServer::getInstance()->getStatus(), CCSocketServer::kStatusClosed);
    harness->step();
    // The OK button closes the connection first; the scene has been replaced once a further frame
    // has run.
    EXPECT_NE(harness->runningScene(), scene);
    finishPeer();
}

// In message 20 each hand is a group of five card codes followed by its type, the banker's hand
// first. Two values are out of range on purpose: type 99 in hand 3, and card 99 in hand 4, which
// is beyond the last card code, 54. The deal has to go through with both.
TEST_F(BettingSceneTest, NiuniuRoundDealsFiveHandsAndLightsTheWinners)
{
    startPeer(std::string("timeout 90\n[server game]\nport 0\nexpect_timeout 60\n") +
              "expect 1@701&demo\n"
              "send 1@demo&10001&0&5000&0&2500\n"
              "send 5@0&12&3&8841&" + kConfig + "&-9#1000000#0#0&0&0,0,0,0&0a53\n"
              "expect 250\n"
              "send 15@20\n"
              "expect 14@8841&2&100\n"
              "send 14@1&2&100\n"
              "send 16@1200&0&1,2,0,0,0,0;0,1,1,0,0,0;2,0,0,0,0,0;0,0,1,0,0,0\n"
              "expect 24\n"
              "send 24@1\n"
              "send 17@2600&0&;;;\n"
              "send 20@15&9&13,26,39,52,12,10,0,1;1,15,29,43,5,0,0,0;2,16,30,44,6,7,0,0;3,17,31,45,7,99,0,0;4,18,32,99,8,5,0,0;100;0;-100;0;4900;-100\n");
    Scene* scene = NN2GameScene::createScene();
    harness->runScene(scene);
    harness->step();
    auto* table = dynamic_cast<NN2GameScene*>(scene->getChildren().at(0));
    ASSERT_NE(table, nullptr);
    Node* root = table->getRootNode();
    EXPECT_FALSE(harness->find(root, "Button_playerlist")->isVisible());
    ASSERT_TRUE(stepUntil([&] { return table->getDelegate()->getRoomInfo().getGameState() == 15; }));
    harness->tap(centre(harness->find(root, "layout_chipbutton/Button_chip3")));
    Node* xuan = harness->find(root, "layout_chipArea/Panel_area2");
    harness->tap(xuan->convertToWorldSpace(Vec2(100, 100)));
    ASSERT_TRUE(stepUntil([&] { return table->getTableChips().shown(2, 2) == 1; }));
    EXPECT_EQ(ownLabel(root, "Text_myjinbi"), "5000.00") << "Niu Niu settles the coins with the hands";
    // The peer sends the sync and the result only after this application, so the round cannot
    // reach state 20 without the click.
    harness->tap(centre(harness->find(root, "Button_shenqingshangzhuang")));
    ASSERT_TRUE(stepUntil([&] { return table->getDelegate()->getRoomInfo().getGameState() == 20; }));
    harness->advance(3.1f);
    savePng("niuniu-deal.png");
    // The last card of the last hand stands for the whole deal: once it is visible, all five hands
    // are out.
    EXPECT_TRUE(table->getHandNode(4)->getCardSprite(4)->isVisible());
    harness->advance(1.2f);
    savePng("niuniu-lights.png");
    // Hand 0 of type 10 shows its badge; hand 1 of type 0 its plain cards; type 99 reads as 0.
    EXPECT_TRUE(table->getTypedHandNode(0)->isVisible());
    EXPECT_FALSE(table->getTypedHandNode(1)->isVisible());
    EXPECT_TRUE(table->getHandNode(1)->getCardSprite(0)->isVisible());
    EXPECT_FALSE(table->getTypedHandNode(3)->isVisible());
    EXPECT_TRUE(table->isAreaLit(0)); // 9: tian and huang
    EXPECT_TRUE(table->isAreaLit(3));
    EXPECT_FALSE(table->isAreaLit(1));
    // Lights 0 to 3 are the areas; the one after them belongs to the banker.
    EXPECT_TRUE(table->isAreaLit(4)); // the banker won
    harness->advance(3.0f);
    EXPECT_TRUE(table->getResultLayer()->isVisible());
    EXPECT_EQ(ownLabel(root, "Text_myjinbi"), "4900.00");
    EXPECT_EQ(ownLabel(root, "Text_mychengji"), "-100");
    savePng("niuniu-result.png");
    // The snapshot's history "0a53" is turned round to "35a0" and this round's 9 is appended. The
    // strip shows four entries, so the oldest, 3, drops out.
    EXPECT_EQ(table->getHistoryNode()->strip().text(), "5a09");
    finishPeer();
}

} // namespace
