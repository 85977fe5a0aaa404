// The demo's roulette room through the real scene: the first two numbers of its cycle, with the
// win following the bets and the gold following the wins.
#include "UPFixture.h"
#include "support/DemoScenario.h"
#include "support/GamePeerSession.h"

#include "UP/UPGameScene.h"
#include "2d/Scene.h"
#include "ui/Button.h"

using namespace cocos2d;

namespace {

class UPDemoTest : public UPFixture {
protected:
    // A failed ASSERT leaves only this helper, not the test that called it. The session is pointed
    // at the peer before the test creates the scene.
    void startDemo()
    {
        std::string error;
        peer = startDemoPeer(error);
        ASSERT_NE(peer, nullptr) << error;
        pointSessionAt(*peer, "uupan", "1401", "demosession");
    }
    // The chip is tapped first because the area tap places the chip chosen last.
    void bet(UPGameLayer* board, int chipTag, int area)
    {
        harness->tap(centre(board->getButton(chipTag)));
        harness->tap(areaPoint(board, area));
    }
    void playRound(UPGameLayer* board)
    {
        harness->tap(centre(board->getButton(2000)));
        // Spinning has to be seen first: the board is still Betting just after the tap, so waiting
        // for Betting alone could end at once.
        ASSERT_TRUE(waitForServer([&] { return board->getState() == Spinning; }));
        ASSERT_TRUE(stepUntil([&] { return board->getState() == Betting; }));
    }
};

TEST_F(UPDemoTest, TheDemoRoomPaysItsNumbers)
{
    startDemo();
    Scene* scene = UPGameScene::createScene();
    harness->runScene(scene);
    harness->step();
    auto* game = dynamic_cast<UPGameScene*>(scene->getChildren().at(0));
    ASSERT_NE(game, nullptr);
    UPGameLayer* board = game->getBoard();
    // The history panel comes only after the server has been heard, so its presence marks the room
    // as ready.
    ASSERT_TRUE(waitForServer([&] { return board->getHistoryPanel() != nullptr; }));
    EXPECT_EQ(board->labelText("Text_gold"), "5000");
    EXPECT_EQ(board->getHistoryPanel()->lines().size(), 10u);

    bet(board, 1103, 17); // 10 on 17 pays 35 to 1
    bet(board, 1103, 41); // 10 on red is lost: 17 is black
    playRound(board);
    EXPECT_EQ(board->getRecentNumbers().back(), 17);
    // The win is net of the lost bet: 10 x 35 - 10 = 340, and 5000 + 340 = 5340.
    EXPECT_EQ(game->getDelegate()->getPlayerInfo()->getWinAmount(), 340);
    EXPECT_EQ(board->labelText("Text_gold"), "5340");

    bet(board, 1102, 0); // 5 on 0
    bet(board, 1102, 37); // 5 on big: lost with 0
    // Only the two new chips count, 5 + 5, so nothing of the first round's 20 is left.
    EXPECT_EQ(game->getDelegate()->getPlayerInfo()->getTotalBet(), 10);
    EXPECT_EQ(game->getDelegate()->getPlayerInfo()->getBet(0), 5);
    playRound(board);
    // 5 x 35 - 5 = 170.
    EXPECT_EQ(game->getDelegate()->getPlayerInfo()->getWinAmount(), 170);
    EXPECT_EQ(board->getRecentNumbers().back(), 0);
    EXPECT_TRUE(logged("10@1&0&0&170&5510")) << "the gold after 340 and 170 won";
    // The score adds up over the rounds: 340 + 170 = 510.
    EXPECT_EQ(board->labelText("Text_chengji"), "510");
}

} // namespace
