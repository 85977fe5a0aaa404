// The Animal table round after round against the scripted room: a win, a loss with a result that
// comes again while its panel is open, a while with no play, and a win; after each round nothing
// of the one before is on the table.
#include "AnimalSceneFixture.h"

#include "support/DelegateFeed.h"
#include "ui/Button.h"
#include "ui/TextBMFont.h"

#include <functional>

using namespace cocos2d;
using namespace Animal;

namespace {

class AnimalRoundsTest : public AnimalSceneFixture {
protected:
    void play(int area)
    {
        betOn(area);
        tap(board->getStartButton());
        ASSERT_TRUE(stepUntil([&] { return board->isLightRunning(); }));
    }
    void waitForPanel() { ASSERT_TRUE(stepUntil([&] { return game->getResultLayer()->isShown(); })); }
    void waitForClose() { ASSERT_TRUE(stepUntil([&] { return !game->getResultLayer()->isShown() && !board->isRoundOn(); })); }
    int historySize() { return static_cast<int>(board->getHistory()->getModel().getResults().size()); }
    int lastHistory() { return board->getHistory()->getLastResult(); }
    bool anyAreaShowsABet()
    {
        for (int area = 1; area <= kAreas; ++area)
            if (areaLabel(area) != "0")
                return true;
        return false;
    }
};

struct Round {
    const char* what;
    std::function<void()> play;
    int lastResult;    // the history's newest entry afterwards
    const char* gold;  // the gold label afterwards
    const char* score; // the score label afterwards
};

TEST_F(AnimalRoundsTest, EveryRoundStartsClean)
{
    startPeerFile("animal-rounds.peer");
    enterGame();
    ASSERT_TRUE(stepUntil([&] { return board->getChips().box(0)->isEnabled(); }));
    chooseChip(0); // 10
    const size_t listeners = Director::getInstance()->getEventDispatcher()->getListenerCount();
    int historyResults = 0; // results the history took from the rounds

    const Round rounds[] = {
        {"a swallow won",
         [&] {
             play(1);
             waitForPanel();
             EXPECT_EQ(game->getResultLayer()->getAmount()->getString(), "50");
             waitForClose();
             ++historyResults;
         },
         1, "5050.00", "50"},
        {"the skull lost, and a result again while the panel is open",
         [&] {
             play(9);
             waitForPanel();
             EXPECT_EQ(game->getResultLayer()->getAmount()->getString(), "-10");
             ASSERT_TRUE(feedMessage(*game->getDelegate(), "10@1&12&10&-10&5040"));
             ++historyResults; // the open round ends once, as the new run begins
             EXPECT_EQ(lastHistory(), 12);
             EXPECT_FALSE(game->getResultLayer()->isShown());
             ASSERT_TRUE(board->isLightRunning());
             // The old round's timed close would fall in the run: nothing of it acts.
             harness->advance(4.0f);
             EXPECT_TRUE(board->isLightRunning());
             EXPECT_TRUE(game->getMask()->isActive());
             EXPECT_TRUE(board->isLocked());
             EXPECT_EQ(historySize(), 20);
             betOn(2);
             EXPECT_EQ(areaLabel(2), "0");
             EXPECT_EQ(sentOf("10").size(), 2u) << "no bet and no Start during the run";
             waitForPanel();
             waitForClose();
             ++historyResults;
         },
         12, "5040.00", "30"},
        {"the player plays nothing for a while",
         [&] {
             harness->advance(20.0f);
             EXPECT_EQ(sentOf("10").size(), 2u);
             EXPECT_FALSE(board->isLightRunning());
         },
         12, "5040.00", "30"},
        {"all birds won",
         [&] {
             play(10);
             waitForPanel();
             waitForClose();
             ++historyResults;
         },
         10, "5050.00", "40"},
    };
    for (const Round& round : rounds) {
        SCOPED_TRACE(round.what);
        const std::vector<int> before = board->getHistory()->getModel().getResults();
        const int added = historyResults;
        round.play();
        EXPECT_EQ(lastHistory(), round.lastResult);
        EXPECT_EQ(historySize(), 20) << "the history keeps its length";
        EXPECT_EQ(board->labelText("BitmapFontLabel_gold"), round.gold);
        EXPECT_EQ(board->labelText("BitmapFontLabel_score"), round.score);
        EXPECT_EQ(board->labelText("BitmapFontLabel_bet"), "0");
        EXPECT_FALSE(anyAreaShowsABet());
        EXPECT_FALSE(game->getMask()->isActive());
        EXPECT_FALSE(board->isLocked());
        EXPECT_FALSE(game->getResultLayer()->isShown());
        // Each result entered the history once: the newest entries are the old ones shifted.
        const std::vector<int> after = board->getHistory()->getModel().getResults();
        const int shift = historyResults - added;
        ASSERT_EQ(after.size(), before.size());
        for (size_t i = 0; i + static_cast<size_t>(shift) < before.size(); ++i)
            EXPECT_EQ(after[i], before[i + static_cast<size_t>(shift)]) << i;
        EXPECT_LE(Director::getInstance()->getEventDispatcher()->getListenerCount(), listeners)
            << "the mask takes one listener at a time";
    }
    betOn(1);
    leaveOnClosingWarning(board->getStartButton(), game);
}

} // namespace
