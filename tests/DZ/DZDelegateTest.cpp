// The hold'em delegate's decoding against a recording scene, its senders' texts, the table data
// and the rules the table's nodes compute.
#include "DZ/DZGameDelegate.h"
#include "DZ/DZTableRules.h"
#include "base/ccLog.h"
#include "common/CocosNet/CCMessage.h"
#include "common/SendCommand.h"
#include "support/DelegateFeed.h"
#include "support/LogLines.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace {

// Feeds message texts to the hold'em delegate and checks both ends of their way: what is stored in
// the room and seat data, and which callback reaches the scene. RecordingScene takes the place of
// the table's view and writes the callbacks down in the order they come; receive hands in a
// message and last gives the newest callback. State builds up within a test, so the order of its
// messages matters. The later tests call the amount text, the data classes and the DZ rules
// directly, without a delegate.
class RecordingScene : public IDZUISceneCallback {
public:
    // Arguments follow the name after a blank, so one string comparison checks both. A warning
    // with the exit flag set ends in " exit".
    std::vector<std::string> calls;
    // This list and the two below belong together by index: a seat, its id and its amount, as the
    // last onGameResult gave them.
    std::vector<int> resultSeats;
    std::vector<unsigned int> resultIds;
    std::vector<float> resultAmounts;
    void onLogin() override { calls.push_back("onLogin"); }
    void onTableState() override { calls.push_back("onTableState"); }
    void onHandStart() override { calls.push_back("onHandStart"); }
    void onPotChanged() override { calls.push_back("onPotChanged"); }
    void dealHoleCards() override { calls.push_back("dealHoleCards"); }
    void onBoardCards(int stage) override { calls.push_back("onBoardCards " + std::to_string(stage)); }
    void onTurn() override { calls.push_back("onTurn"); }
    void onPlayerAction() override { calls.push_back("onPlayerAction"); }
    void onGameResult(std::vector<int> seats, std::vector<unsigned int> ids, std::vector<float> amounts) override
    {
        calls.push_back("onGameResult");
        resultSeats = seats;
        resultIds = ids;
        resultAmounts = amounts;
    }
    void onContinue() override { calls.push_back("onContinue"); }
    void onPlayerOffline(int seat) override { calls.push_back("onPlayerOffline " + std::to_string(seat)); }
    void onPlayerOnline(int seat) override { calls.push_back("onPlayerOnline " + std::to_string(seat)); }
    void onHoleCards() override { calls.push_back("onHoleCards"); }
    void onShowdown() override { calls.push_back("onShowdown"); }
    void onSeatWin(int seat) override { calls.push_back("onSeatWin " + std::to_string(seat)); }
    void onSeatGoldAdded(int seat) override { calls.push_back("onSeatGoldAdded " + std::to_string(seat)); }
    void onNotice(const std::string& text, int count) override
    {
        calls.push_back("onNotice " + text + " " + std::to_string(count));
    }
    void onOwnCards() override { calls.push_back("onOwnCards"); }
    void showWarning(const std::string& text, bool exit) override
    {
        calls.push_back("showWarning " + text + (exit ? " exit" : ""));
    }
};

class DZDelegateTest : public ::testing::Test {
protected:
    // A failed ASSERT_TRUE returns from this helper only, so the calling test is marked as failed
    // but runs on.
    void receive(const std::string& text) { ASSERT_TRUE(feedMessage(delegate, text)); }
    std::string last() const { return scene.calls.empty() ? "" : scene.calls.back(); }
    const DZRoomInfo& room() const { return *delegate.getRoomInfo(); }
    const DZPlayerInfo& seat(int s) const { return *delegate.getPlayerInfo(s); }
    // Own seat 0, three players, small blind 1.
    void tableOfThree(const std::string& bigBlind = "1")
    {
        // The parameter bigBlind is the big blind's seat, not an amount; with -1 the table has no
        // hand in progress. The 100 and 900 in each record add up to 1000 gold, from which the
        // later checks count.
        receive("1@5000&hi&0&room&0.05");
        receive("10@0&0&0&0&0&1&0&-1&-1&" + bigBlind +
                "&&0&1#a#100#1#0#0#900#x;2#b#100#1#0#0#900#y;3#c#100#1#0#0#900#z;0;0");
    }

    RecordingScene scene;
    DZGameDelegate delegate{&scene};
};

TEST_F(DZDelegateTest, LoginAndTableStateStoreEveryField)
{
    receive("1@5000&hi&0&德州&0.05");
    EXPECT_EQ(last(), "onLogin");
    EXPECT_FLOAT_EQ(room().getMyGold(), 5000);
    EXPECT_EQ(room().getLoginText(), "hi");
    EXPECT_EQ(room().getRoomName(), "德州");
    EXPECT_FLOAT_EQ(room().getRakeRate(), 0.05f);
    // The text carries own seat 3, small blind 2.5, dealer 4, the blinds' seats 0 and 1, the
    // board, then one record a seat. The bare 0 between the records leaves seat 1 empty.
    receive("10@0&0&3&0&0&2.5&0&4&0&1&12,0,40&0&1#a#100#1#7#5#900#x;0;2#b#50#2#0#10#450#y;3#c#1#1#0#0#0#z;4#d#1#1#0#0#0#w");
    EXPECT_EQ(last(), "onTableState");
    EXPECT_EQ(room().getMySeat(), 3);
    EXPECT_TRUE(seat(3).isSeatFlag());
    EXPECT_EQ(room().getDealerSeat(), 4);
    EXPECT_EQ(room().getSmallBlindSeat(), 0);
    EXPECT_EQ(room().getBigBlindSeat(), 1);
    EXPECT_TRUE(delegate.isHandInProgress());
    EXPECT_FLOAT_EQ(room().getSmallBlind(), 2.5f);
    EXPECT_EQ(room().getBoardCard(0), 12);
    EXPECT_EQ(room().getBoardCard(2), 40);
    EXPECT_TRUE(room().isBoardPresent(0));
    EXPECT_FALSE(room().isBoardPresent(1));
    EXPECT_TRUE(room().isBoardPresent(2));
    // The count ends at the empty seat 1, yet the records behind it are stored: seat 2 keeps its
    // state, and its bet of 10 enters the pot, 5 + 10 = 15.
    EXPECT_EQ(room().getPlayerCount(), 1) << "an empty seat ends the count";
    EXPECT_FLOAT_EQ(room().getPot(), 15) << "the sum of all five bets";
    EXPECT_EQ(seat(0).getNickName(), "a");
    EXPECT_FLOAT_EQ(seat(0).getGold(), 1000);
    EXPECT_FLOAT_EQ(seat(0).getSpareValue(), 7);
    EXPECT_EQ(seat(2).getState(), 2);
    EXPECT_EQ(seat(2).getAddress(), "y");
}

TEST_F(DZDelegateTest, BoardOfOneValueAndPlayerCountsAreBounded)
{
    receive("10@0&0&0&0&0&1&0&-1&-1&-1&12&0&100#a;0;200#c");
    EXPECT_FALSE(room().isBoardPresent(0)) << "a single value is no board";
    EXPECT_EQ(room().getBoardCard(0), 0);
    EXPECT_EQ(room().getPlayerCount(), 1);
    EXPECT_FALSE(delegate.isHandInProgress());
    // The number of players comes from the message but is held within 0 to 5: 100 becomes 5, and
    // -3 below becomes 0.
    receive("11@100&9,9,9,9,9,9,9");
    EXPECT_EQ(room().getPlayerCount(), 5);
    receive("11@-3&9");
    EXPECT_EQ(room().getPlayerCount(), 0);
    receive("11@2&9,4");
    EXPECT_EQ(seat(0).getStatus(), 9);
    EXPECT_EQ(seat(1).getStatus(), 4);
    EXPECT_TRUE(scene.calls.size() == 1) << "the seat status calls nothing";
}

TEST_F(DZDelegateTest, SeatsOutsideTheTableAreIgnoredWithALogLine)
{
    tableOfThree();
    std::vector<std::string> lines;
    // The hook writes into a local list, so it must be taken off before that list goes out of
    // scope.
    cocos2d::setLogHook([&](const std::string& line) { lines.push_back(line); });
    const size_t before = scene.calls.size();
    // Seat 5 is the first past the table, and -1 and -2 lie before it. The last text is a whole
    // table state with own seat 7, which must leave the own seat at 0.
    for (const char* text : {"16@15&7&2&0&10&0", "17@2&-1&5&0&0&5", "19@5&0&100", "24@9&0&5&0&1&1,2", "119@7",
                             "120@-2", "10@0&0&7&0&0&1&0&1&1&1&&0&1#a"})
        receive(text);
    cocos2d::setLogHook(nullptr);
    EXPECT_EQ(scene.calls.size(), before) << "no callback for a seat outside 0 to 4";
    EXPECT_EQ(room().getMySeat(), 0);
    EXPECT_FLOAT_EQ(room().getPot(), 0);
    EXPECT_TRUE(anyLineContains(lines, "seat 7 is no seat 0 to 4"));
    EXPECT_TRUE(anyLineContains(lines, "seat -1 is no seat 0 to 4"));
}

TEST_F(DZDelegateTest, HandStartTurnActionAndCards)
{
    tableOfThree();
    receive("12@2&0&1&1#100#1;1#100#2;1#100#0");
    EXPECT_EQ(last(), "onHandStart");
    EXPECT_FLOAT_EQ(room().getPot(), 3) << "three small blinds";
    EXPECT_FLOAT_EQ(seat(1).getGold(), 998);
    receive("30@40,52");
    EXPECT_EQ(last(), "onOwnCards");
    EXPECT_EQ(seat(0).getHoleCard(1), 52);
    receive("16@15&0&2&0&10&1");
    EXPECT_EQ(last(), "onTurn");
    EXPECT_TRUE(delegate.isBetOpen());
    EXPECT_FLOAT_EQ(room().getCallAmount(), 2);
    EXPECT_FLOAT_EQ(room().getMaxBet(), 10);
    EXPECT_TRUE(room().isTurnFlag());
    // Action 0 is a fold, so the 30 in its message is not taken as a bet and the pot stays at 1 +
    // 2 + 0 = 3. The next message bets 5 for seat 2: the pot grows to 8 and the seat's gold falls
    // from 1000 to 995.
    receive("17@0&1&30&0&0&4");
    EXPECT_FLOAT_EQ(room().getLastActionAmount(), 0) << "a fold adds nothing";
    EXPECT_EQ(seat(1).getState(), 2);
    EXPECT_FLOAT_EQ(room().getPot(), 3);
    receive("17@2&2&5&0&0&5");
    EXPECT_FLOAT_EQ(room().getPot(), 8);
    EXPECT_FLOAT_EQ(seat(2).getGold(), 995);
    receive("13@1,2,3");
    EXPECT_EQ(last(), "onBoardCards 0");
    receive("15@0");
    EXPECT_FALSE(room().isBoardPresent(4));
    receive("21@5,6;7,8;9,10;11,12");
    EXPECT_EQ(seat(2).getHoleCard(0), 9);
    EXPECT_EQ(delegate.getPlayerInfo(3)->getHoleCard(0), 0) << "only seats below the player count";
}

TEST_F(DZDelegateTest, OwnCardsWithoutAHandStoreAndCallNothing)
{
    tableOfThree("-1");
    receive("30@7,8");
    // The cards are kept although the scene is not told: with the big blind's seat at -1 no hand
    // is in progress.
    EXPECT_EQ(seat(0).getHoleCard(0), 7);
    EXPECT_EQ(last(), "onTableState");
}

TEST_F(DZDelegateTest, ShowdownStopsAtACardZeroAndResultsAreOrdered)
{
    tableOfThree();
    // The first card of seat 1 is 0, which ends the reading, so the 9 and 10 of seat 2 are not
    // stored. Seat 0 came before that and gains its win: 1000 + 22 = 1022.
    receive("22@0&0&9&0&1,0,1,1,0&0#40,52#1,0#3#1#22;1#0,5#0,0#0#0#0;2#9,10#1,1#0#0#7");
    EXPECT_EQ(last(), "onShowdown");
    EXPECT_EQ(room().getHandType(), 9);
    EXPECT_TRUE(room().isBoardBest(0));
    EXPECT_FALSE(room().isBoardBest(1));
    EXPECT_TRUE(seat(0).isHoleBest(0));
    EXPECT_FLOAT_EQ(seat(0).getGold(), 1022);
    EXPECT_EQ(seat(2).getHoleCard(0), 0) << "reading stopped at the card 0";
    // Seats 3, 0 (own) and 1 with 5, -20 and 40.
    receive("10@0&0&0&0&0&1&0&-1&-1&1&&0&1#a;2#b;3#c;4#d;0");
    // Records hold seat, id and amount. They arrive as 3, 0, 1 and are passed on as 0, 1, 3, ids
    // and amounts moving along. The record with id 0 is dropped together with its 99. The own loss
    // of 20 is kept as -1 in getMyResult.
    receive("25@3#13#5;0#10#-20;1#11#40;2#0#99");
    EXPECT_EQ(scene.resultSeats, (std::vector<int>{0, 1, 3}));
    EXPECT_EQ(scene.resultAmounts, (std::vector<float>{-20, 40, 5}));
    EXPECT_EQ(scene.resultIds, (std::vector<unsigned int>{10, 11, 13}));
    EXPECT_EQ(room().getMyResult(), -1);
    EXPECT_TRUE(delegate.isResultReceived());
    // After the result a drop is silent.
    delegate.onDisconnected();
    EXPECT_EQ(last(), "onGameResult");
}

TEST_F(DZDelegateTest, ConnectionEventsWarnAndLeavingSilencesThem)
{
    delegate.onConnectTimeout();
    // With the start at 0, rfind matches only at the beginning, which makes this a test for the
    // prefix and leaves the warning's wording open.
    EXPECT_EQ(last().rfind("showWarning", 0), 0u);
    EXPECT_NE(last().find(" exit"), std::string::npos);
    receive("254@careful");
    EXPECT_EQ(last(), "showWarning careful");
    receive("255@bye");
    EXPECT_EQ(last(), "showWarning bye exit");
    receive("91@news#3");
    EXPECT_EQ(last(), "onNotice news 3");
    const size_t before = scene.calls.size();
    // From here on the player is leaving by choice, so neither a drop nor an error may raise a
    // warning.
    delegate.setLeaving();
    delegate.onDisconnected();
    delegate.onExceptionCaught(4);
    EXPECT_EQ(scene.calls.size(), before);
}

TEST_F(DZDelegateTest, OneBetPerOwnTurnAndOnlyFiniteAmounts)
{
    tableOfThree();
    EXPECT_FALSE(delegate.sendBet(2)) << "not the player's turn";
    // A turn message opens the bet only for the own seat, 0, and one accepted bet closes it until
    // the next such message. A refused amount like NaN does not use up the turn, so the player can
    // still bet.
    receive("16@15&1&2&0&10&0");
    EXPECT_FALSE(delegate.isBetOpen()) << "another seat's turn";
    receive("16@15&0&2&0&10&0");
    EXPECT_FALSE(delegate.sendBet(std::numeric_limits<float>::quiet_NaN()));
    EXPECT_TRUE(delegate.isBetOpen());
    EXPECT_TRUE(delegate.sendBet(2));
    EXPECT_FALSE(delegate.sendBet(2)) << "a second press sends nothing";
    receive("16@15&0&2&0&10&0");
    EXPECT_TRUE(delegate.sendBet(-1));
}

TEST(DZBetText, AmountsAreWrittenWithTwoDecimalsInFull)
{
    std::string text;
    ASSERT_TRUE(betAmountText(12.5, text));
    EXPECT_EQ(text, "12.50");
    ASSERT_TRUE(betAmountText(-1, text));
    EXPECT_EQ(text, "-1.00");
    // This amount has 31 digits before the point, so with the decimals the text is 34 characters
    // long.
    ASSERT_TRUE(betAmountText(1e30f, text));
    EXPECT_GT(text.size(), 30u) << "a large maximum bet is never cut";
    EXPECT_FALSE(betAmountText(std::numeric_limits<double>::infinity(), text));
}

TEST(DZTableData, ResetKeepsTheRoomsOwnValues)
{
    DZRoomInfo room;
    room.setRoomName("r");
    room.setMySeat(3);
    room.setSmallBlind(2);
    room.setBoardCard(2, 30);
    room.setBoardCard(2, 0);
    EXPECT_TRUE(room.isBoardPresent(2)) << "a 0 never clears the mark";
    // The copy is taken before reset to show that the board is held by value: clearing the room
    // leaves the copy's mark.
    const DZRoomInfo copy = room;
    room.setDealerSeat(1);
    // Values of one hand are cleared, the dealer's seat going back to -1, while the name, the own
    // seat and the small blind outlast the hand.
    room.reset();
    EXPECT_EQ(room.getDealerSeat(), -1);
    EXPECT_EQ(room.getBigBlindSeat(), -1);
    EXPECT_FALSE(room.isBoardPresent(2));
    EXPECT_EQ(room.getRoomName(), "r");
    EXPECT_EQ(room.getMySeat(), 3);
    EXPECT_FLOAT_EQ(room.getSmallBlind(), 2);
    EXPECT_TRUE(copy.isBoardPresent(2)) << "a copy does not change";
    EXPECT_EQ(room.getBoardCard(9), 0);
    DZPlayerInfo seat;
    seat.setGold(10);
    seat.setWinAmount(3);
    seat.setHoleCard(1, 5);
    seat.reset();
    EXPECT_FLOAT_EQ(seat.getGold(), 10);
    EXPECT_FLOAT_EQ(seat.getWinAmount(), 3);
    EXPECT_EQ(seat.getHoleCard(1), 0);
}

TEST(DZTableRules, DealFromTheDealerAroundTheTable)
{
    // Three players, the dealer at seat 2: first cards to 2, 0, 1 at 0, 0.2, 0.4 s, then 0.6 to 1.0.
    const auto plan = DZ::dealPlan(3, 2);
    ASSERT_EQ(plan.size(), 6u);
    const int seats[6] = {2, 0, 1, 2, 0, 1};
    const float times[6] = {0, 0.2f, 0.4f, 0.6f, 0.8f, 1.0f};
    for (size_t i = 0; i < plan.size(); ++i) {
        EXPECT_EQ(plan[i].seat, seats[i]) << i;
        EXPECT_NEAR(plan[i].delay, times[i], 1e-5) << i;
        // A card is revealed 0.3 s after its own delay, so the last of the six, started at 1.0 s,
        // is revealed at 1.3 s.
        EXPECT_NEAR(plan[i].revealAt, times[i] + 0.3f, 1e-5) << i;
        EXPECT_EQ(plan[i].card, i < 3 ? 0 : 1);
        EXPECT_EQ(plan[i].target, static_cast<int>(i));
    }
    // Entry i of the plan has target i, so this list must name the same seats in the same order as
    // the plan.
    EXPECT_EQ(DZ::dealTargetSeats(3, 2), (std::vector<int>{2, 0, 1, 2, 0, 1}));
    // No players, or a dealer of -1 as a room has after reset, gives an empty plan.
    EXPECT_TRUE(DZ::dealPlan(0, 1).empty());
    EXPECT_TRUE(DZ::dealPlan(3, -1).empty());
    // Only a seat 0 to 4 is dealt from: the sums never overflow.
    for (int dealer : {5, 2147483647, -2147483647 - 1}) {
        EXPECT_TRUE(DZ::dealPlan(3, dealer).empty()) << dealer;
        EXPECT_TRUE(DZ::dealTargetSeats(3, dealer).empty()) << dealer;
    }
    EXPECT_TRUE(DZ::dealPlan(6, 0).empty()) << "six players sit at no table";
}

TEST(DZTableRules, BarModeRaiseStepsPromptsAndMarkers)
{
    // Equal arguments give mode 2, a first argument of 0 gives mode 0, and 2 against 10 gives mode
    // 1. Both of the first two conditions hold for 0 and 0, so their order decides.
    EXPECT_EQ(DZ::barModeFor(0, 0), 2) << "the equality wins over the check";
    EXPECT_EQ(DZ::barModeFor(0, 10), 0);
    EXPECT_EQ(DZ::barModeFor(2, 10), 1);
    EXPECT_EQ(DZ::barModeFor(10, 10), 2);
    float value = DZ::raiseStart(1, 2);
    EXPECT_FLOAT_EQ(value, 3);
    EXPECT_TRUE(DZ::raiseStep(value, 3, 1, 10));
    EXPECT_TRUE(DZ::raiseStep(value, 3, 1, 10));
    EXPECT_FLOAT_EQ(value, 9);
    // From 9, a step of 3 would pass the maximum of 10, so it is refused and the value stays at 9
    // instead of being cut to 10. A step of 1 still fits, since the maximum itself is allowed.
    EXPECT_FALSE(DZ::raiseStep(value, 3, 1, 10));
    EXPECT_FLOAT_EQ(value, 9);
    EXPECT_TRUE(DZ::raiseStep(value, 1, 1, 10));
    EXPECT_FLOAT_EQ(value, 10);
    int images[4];
    // The array starts uninitialised, so it may be read only after the call has returned true.
    ASSERT_TRUE(DZ::barButtonImages(2, images));
    EXPECT_EQ(images[1], 5);
    EXPECT_EQ(images[2], 0);
    EXPECT_FALSE(DZ::barButtonImages(3, images));

    EXPECT_FALSE(DZ::promptPlan(9, false).valid);
    EXPECT_FALSE(DZ::promptPlan(-1, false).valid);
    EXPECT_TRUE(DZ::promptPlan(2, true).swapOnly) << "a call over a fading check swaps the picture";
    EXPECT_TRUE(DZ::promptPlan(0, true).fade);
    EXPECT_TRUE(DZ::promptPlan(0, true).mask);
    EXPECT_TRUE(DZ::promptPlan(6, false).stays);
    EXPECT_TRUE(DZ::promptPlan(8, true).hidePrompt);

    EXPECT_EQ(DZ::secondMarkerTag(0), 1610);
    EXPECT_EQ(DZ::secondMarkerTag(1), 1611);
    EXPECT_EQ(DZ::secondMarkerTag(2), 1614);
    EXPECT_EQ(DZ::secondMarkerTag(4), 1614);
}

} // namespace
