// The fruit machine round after round against the scripted peer: after each round nothing of the
// one before is on the board, and no late step of a round acts on the next.
#include "SSGooFixture.h"

#include "SSGoo/SSGooGameScene.h"
#include "2d/Scene.h"
#include "ui/Button.h"

#include <functional>

using namespace cocos2d;
using namespace SSGoo;

namespace {

// Plays five rounds in a row on one board over one connection and checks after each that the
// state, the labels and the waiting flags are back at rest. enterGame has to run first, because it
// fills the pointers that the other helpers use. The rounds are closures in a table and run in its
// order: each starts from the gold, the bets and the stop lamp that the one before left, so moving
// or removing a row changes the figures of the rows below it.
class SSGooRoundsTest : public SSGooFixture {
protected:
    void enterGame()
    {
        Scene* scene = SSGooGameScene::createScene();
        harness->runScene(scene);
        harness->step();
        game = dynamic_cast<SSGooGameScene*>(scene->getChildren().at(0));
        ASSERT_NE(game, nullptr);
        board = game->getBoard();
        data = game->getDelegate()->getData();
    }
    void press(int tag) { harness->tap(centre(board->getButton(tag))); }
    // Start pressed; the server's answer in; the board run until the round's end has been shown.
    void spinToEnd()
    {
        // Both counts are taken before the tap, so an answer or a round end that comes quickly
        // still counts as new.
        const int before = board->getRoundsFinished();
        const int answers = receivedCount("10@");
        press(1107);
        // Checked before the answer is awaited, since the press itself must reset the number.
        EXPECT_EQ(board->labelText("AtlasLabel_daxiao"), "0") << "the last double-up's number is gone";
        ASSERT_TRUE(waitForReceived("10@", answers));
        ASSERT_TRUE(stepUntil([&] { return board->getRoundsFinished() > before; }));
    }
    // Start pressed; the run goes on until a lucky hit of every lamp has put the board in the win
    // state, while its fruits are still to show.
    void spinToAllLamps()
    {
        const int answers = receivedCount("10@");
        press(1107);
        EXPECT_EQ(board->labelText("AtlasLabel_daxiao"), "0") << "the last double-up's number is gone";
        ASSERT_TRUE(waitForReceived("10@", answers));
        // The state is awaited and not the count of finished rounds, which would return only after
        // the fruits and leave the caller no showing to interrupt.
        ASSERT_TRUE(stepUntil([&] { return data->getState() == STATE_WIN; }));
    }
    void collect()
    {
        press(1107);
        // The win is paid out over many frames, and the return to betting marks its end.
        ASSERT_TRUE(stepUntil([&] { return data->getState() == STATE_BETTING; }));
    }
    int lampsLit() const
    {
        int n = 0;
        // A lamp can be visible and yet faded to opacity 0, so both are tested; the result adds 0
        // or 1.
        for (int p = 0; p < LAMP_COUNT; ++p)
            n += board->lamp(p)->isVisible() && board->lamp(p)->getOpacity() > 0;
        return n;
    }
    SSGooGameScene* game = nullptr;
    SSGooGameLayer* board = nullptr;
    SSGooData* data = nullptr;
};

struct Round {
    const char* what;
    // Returns nothing because the ASSERT macros inside the closures leave with a plain return.
    std::function<void()> play;
    int state;
    const char* win;
    const char* gold;
    const char* areaZero; // the chips on area 0 once the round is over
};

TEST_F(SSGooRoundsTest, EveryRoundStartsClean)
{
    startPeer(scenarioFile("ssgoo-rounds.peer"));
    enterGame();
    ASSERT_TRUE(waitForServer([&] { return data->getState() == STATE_BETTING; }));
    // The only chip placed by hand before the first spin. Later rounds that start with no chip
    // repeat it, at a cost of 1 gold.
    press(1001);

    const Round rounds[] = {
        {"a win, a stray second result, the double-up won and collected",
         [&] {
             // The stray result names lamp 9. Had it been taken, its lamp would stand beside 7 in
             // the result list and its win on top of the 20.
             spinToEnd();
             EXPECT_EQ(board->labelText("AtlasLabel_win"), "20") << "the stray result's win is not added";
             EXPECT_EQ(data->resultLamps, std::vector<int>{7});
             EXPECT_EQ(board->lamp(9)->getNumberOfRunningActions(), 0) << "lamp 9 does not blink";
             press(1105);
             // The win state already held before the press, so the reply is awaited first and the
             // state found next is the one after the double-up.
             ASSERT_TRUE(waitForReceived("11@", 0));
             ASSERT_TRUE(stepUntil([&] { return data->getState() == STATE_WIN; }));
             EXPECT_EQ(board->labelText("AtlasLabel_win"), "40");
             collect();
         },
         STATE_BETTING, "0", "5039", "0"},
        {"every lamp, collected before the fruits are through, a chip placed at once",
         [&] {
             spinToAllLamps();
             // 106 is 96 steps plus the 10 from lamp 7 to lamp 17; from lamp 9 the same stop would
             // take 104.
             EXPECT_EQ(board->getRunTotal(), 106) << "the run starts from lamp 7, not from the stray lamp 9";
             collect();
             press(1001);
             // Two seconds give any fruit step still pending from the collected round time to act
             // on the new chip's round.
             harness->advance(2.0f);
         },
         STATE_BETTING, "0", "5087", "1"},
        {"no win",
         [&] {
             // Gold stays at 5087 because the chip was paid for when it was tapped; a repeated bet
             // would have brought it to 5086.
             spinToEnd();
             EXPECT_EQ(data->lastBets[0], 1) << "the chip placed during the showing was this round's bet";
         },
         STATE_BETTING, "0", "5087", "0"},
        {"every lamp, big pressed before the fruits are through, the double-up lost",
         [&] {
             spinToAllLamps();
             press(1105);
             harness->advance(1.5f);
             EXPECT_EQ(data->getState(), STATE_DOUBLE_UP) << "the showing does not bring the win state back";
             EXPECT_FALSE(board->getButton(1107)->isEnabled());
             // The repeated chip took 5087 to 5086. The double-up stakes the win and not the gold,
             // so losing it leaves this figure alone.
             EXPECT_EQ(board->labelText("AtlasLabel_coin"), "5086");
             ASSERT_TRUE(stepUntil([&] { return data->getState() == STATE_BETTING; }));
         },
         STATE_BETTING, "0", "5086", "0"},
        {"a refused spin",
         [&] {
             const int answers = receivedCount("10@");
             press(1107);
             ASSERT_TRUE(waitForReceived("10@", answers));
             // The answer being in does not yet mean that the board has dealt with it; the flag
             // falls once it has.
             ASSERT_TRUE(waitForServer([&] { return !board->isSpinWaiting(); }));
             EXPECT_TRUE(board->isIdleOn()) << "the idle chase comes back";
             bool lit = false;
             // The chase fades its lamps, so a single frame could catch them dark. Up to 60 frames
             // are looked at and one lit lamp is enough.
             for (int frame = 0; frame < 60 && !lit; ++frame) {
                 harness->advance(1.0f / 60);
                 lit = lampsLit() > 0;
             }
             EXPECT_TRUE(lit) << "not 24 dark lamps";
         },
         STATE_BETTING, "0", "5085", "1"},
    };
    for (const Round& round : rounds) {
        SCOPED_TRACE(round.what);
        round.play();
        // Half a second more lets a late step of the round show itself before the figures are
        // compared.
        harness->advance(0.5f);
        EXPECT_EQ(data->getState(), round.state);
        EXPECT_EQ(board->labelText("AtlasLabel_win"), round.win);
        EXPECT_EQ(board->labelText("AtlasLabel_coin"), round.gold);
        EXPECT_EQ(board->areaLabelText(0), round.areaZero);
        EXPECT_FALSE(board->isSpinWaiting());
        EXPECT_FALSE(board->isDoubleUpWaiting());
        EXPECT_FALSE(board->isCollecting());
    }
    EXPECT_TRUE(logged("play result with no spin waiting, dropped"));
    finishPeer();
}

} // namespace
