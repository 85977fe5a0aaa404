// The roulette round after round against the scripted peer: a win whose result comes twice with a
// gold update during the spin, a loss, a while with no play and a win on 0; after each round
// nothing of the one before is on the table.
#include "UPFixture.h"

#include "UP/UPGameScene.h"
#include "UP/UPResultLayer.h"
#include "2d/Scene.h"
#include "ui/Button.h"

#include <functional>

using namespace cocos2d;

namespace {

class UPRoundsTest : public UPFixture {
protected:
    void bet(int chipTag, int area)
    {
        harness->tap(centre(board->getButton(chipTag)));
        harness->tap(areaPoint(board, area));
    }
    // Start pressed; the result in; the spin and the result's close run to betting again.
    void playRound()
    {
        // The count is taken before the tap, so the wait below ends on this round's answer and not
        // on an earlier one.
        const int answers = receivedCount("10@");
        harness->tap(centre(board->getButton(2000)));
        ASSERT_TRUE(waitForReceived("10@", answers));
        ASSERT_TRUE(stepUntil([&] { return board->getState() == Spinning; }));
        ASSERT_TRUE(stepUntil([&] { return board->getState() == Betting; }));
    }
    // Both point into the running scene and are set by the test body; bet and playRound may be
    // called only after that.
    UPGameLayer* board = nullptr;
    UPGameDelegate* delegate = nullptr;
};

// One round: how it is played, and what the table must show once it is back to betting.
struct Round {
    const char* what;
    std::function<void()> play;
    int number; // the newest recent number
    const char* gold;
    const char* score;
};

TEST_F(UPRoundsTest, EveryRoundStartsClean)
{
    startPeer(scenarioFile("uupan-rounds.peer"));
    Scene* scene = UPGameScene::createScene();
    harness->runScene(scene);
    harness->step();
    auto* game = dynamic_cast<UPGameScene*>(scene->getChildren().at(0));
    ASSERT_NE(game, nullptr);
    board = game->getBoard();
    delegate = game->getDelegate();
    ASSERT_TRUE(waitForServer([&] { return board->getHistoryPanel() != nullptr; }));
    // The line count before the first round, used below as a limit on the panel's growth.
    const size_t historyLines = board->getHistoryPanel()->lines().size();

    // The rounds run in this order on one table, so gold and score carry over: 10 x 35 = 350 won
    // gives 1350, the lost 10 gives 1340, and 5 x 35 = 175 gives 1515 and a score of 515.
    const Round rounds[] = {
        {"10 on 17 won, the result twice, a gold update during the spin",
         [&] {
             bet(1103, 17);
             const int answers = receivedCount("10@");
             harness->tap(centre(board->getButton(2000)));
             // One more than in playRound, because the peer sends this result twice and both must
             // be in before the checks.
             ASSERT_TRUE(waitForReceived("10@", answers + 1));
             ASSERT_TRUE(waitForReceived("15@", 0));
             EXPECT_TRUE(logged("play result with no play waiting, ignored"));
             // The second result must neither stop nor restart the round. The first one settled
             // the bet, so the gold update shows 1350 and not 1340.
             EXPECT_EQ(board->getState(), Spinning);
             EXPECT_EQ(board->labelText("Text_gold"), "1350") << "the server's figure, its bets already settled";
             ASSERT_TRUE(stepUntil([&] { return board->getState() == Betting; }));
         },
         17, "1350", "350"},
        {"10 on red lost on 8",
         [&] {
             bet(1103, 41);
             playRound();
         },
         8, "1340", "340"},
        {"a while with no play",
         [&] {
             // Counted before the pause, so that any play sent by itself in the 20 seconds would
             // show.
             const int plays = sentCount("!^^!10@");
             harness->advance(20.0f);
             EXPECT_EQ(board->getState(), Betting);
             EXPECT_EQ(sentCount("!^^!10@"), plays);
         },
         8, "1340", "340"},
        {"5 on 0 won",
         [&] {
             bet(1102, 0);
             playRound();
         },
         0, "1515", "515"},
    };
    // The same checks follow each round, also the one without a play, where the last number, gold
    // and score must stay as they were.
    for (const Round& round : rounds) {
        SCOPED_TRACE(round.what);
        round.play();
        EXPECT_EQ(board->getRecentNumbers().back(), round.number);
        EXPECT_EQ(board->labelText("Text_gold"), round.gold);
        EXPECT_EQ(board->labelText("Text_chengji"), round.score);
        EXPECT_EQ(delegate->getPlayerInfo()->getTotalBet(), 0);
        EXPECT_FALSE(delegate->isPlayWaiting());
        EXPECT_FALSE(board->getResultLayer()->isVisible());
        // The areas run from 0 to 48, and a marker left on any of them would be a bet of the round
        // before.
        for (int area = 0; area < 49; ++area)
            EXPECT_FALSE(board->isMarkerShown(area)) << area;
        // The panel may hold its starting lines or 10, whichever is more, so lines cannot pile up
        // round after round.
        EXPECT_LE(board->getHistoryPanel()->lines().size(), std::max<size_t>(historyLines, 10u));
        // The frame stays up for the newest number, except for 0, which has none.
        EXPECT_EQ(board->getResultFrame()->isVisible(), round.number != 0);
        // The chips must be open again, or the next round could not bet.
        EXPECT_TRUE(board->getButton(1103)->isEnabled());
    }
    finishPeer();
}

} // namespace
