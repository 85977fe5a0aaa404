// The show-hand delegate's decoding and senders against a recording table, and the table's rules:
// the deal orders, the turn's mode and raise start, the frames and the one answer per turn.
#include "SHRecordingScene.h"
#include "support/DelegateFeed.h"
#include "support/LogLines.h"

#include "SH/SHGameDelegate.h"
#include "SH/SHTableRules.h"
#include "base/ccLog.h"
#include "common/CocosNet/CCMessage.h"
#include "common/CocosNet/CCSocketServer.h"
#include "common/TextTable.h"
#include "platform/FileUtils.h"

#include <gtest/gtest.h>

#include <limits>

using namespace cocos2d;

namespace {

class SHGameDelegateTest : public ::testing::Test {
protected:
    // The senders are checked through the log: sent() picks the outgoing commands out of the
    // captured lines, so the hook must be in place before a test sends anything.
    void SetUp() override
    {
        FileUtils::getInstance()->setResourceRoot(QIX_SOURCE_DIR "/Resources");
        setLogHook([this](const std::string& line) { logLines.push_back(line); });
    }
    void TearDown() override
    {
        // The hook's lambda captures this fixture, so it is removed before the fixture and its
        // logLines go away. The shared instances are then destroyed so that the next test starts
        // with fresh ones.
        setLogHook(nullptr);
        CCSocketServer::destroyInstance();
        TextTable::destroyInstance();
        FileUtils::destroyInstance();
    }
    // A failed ASSERT here returns from receive() only; the test body goes on with its next line.
    void receive(const std::string& text) { ASSERT_TRUE(feedMessage(delegate, text)); }
    std::vector<std::string> sent() const { return sentCommands(logLines); }
    const SHPlayerInfo& seat(int s) const { return delegate.getPlayerInfo(s); }
    const SHRoomInfo& room() const { return delegate.getRoomInfo(); }

    // The scene is declared ahead of the delegate because the delegate is built with its address;
    // members are destroyed in reverse order, so the scene also outlives it.
    SHRecordingScene scene;
    SHGameDelegate delegate{&scene};
    std::vector<std::string> logLines;
};

// A hand in progress (11) with the player at seat 2 holding 1000 gold. Seat records are separated
// by ";" and their fields by "#"; the seats hold 2, 3 and 2 cards and have staked 20 each.
const char* kTable = "10@--&--&2&1000&11&a#A#10#1#5,6#5#20#x;b#B#0#1#0,7,8#5#20#y;c#C#0#1#0,9#5#20#z";

TEST_F(SHGameDelegateTest, TableStateDealsAndCards)
{
    receive(kTable);
    EXPECT_EQ(scene.events, (std::vector<std::string>{"onTableState", "onRestoreHand"}));
    EXPECT_EQ(room().getPlayerCount(), 3);
    // Three stakes of 20 make the pot of 60, and the longest hand, seat 1's three cards, puts the
    // top card index at 3 - 1 = 2.
    EXPECT_FLOAT_EQ(room().getPot(), 60);
    EXPECT_EQ(room().getTopCardIndex(), 2);
    EXPECT_EQ(seat(1).getCardCount(), 3);
    EXPECT_FLOAT_EQ(seat(2).getGold(), 1000);
    // The first deal keeps the own two cards and gives every seat two.
    receive("12@1#1,2#5#5;1#3,4#5#5;1#0,0#5#5");
    // The message names the player's cards as 0,0, yet the 9 known from the table state stays. The
    // gold falls by the 5 of the record, from 1000 to 995.
    EXPECT_EQ(seat(2).getCard(0), 0);
    EXPECT_EQ(seat(2).getCard(1), 9);
    EXPECT_EQ(seat(2).getCardCount(), 2);
    EXPECT_EQ(seat(0).getCard(1), 2);
    EXPECT_FLOAT_EQ(seat(2).getGold(), 995);
    // A next card: start -1 is 0; the record's seat is never a card; seat 7 is ignored.
    receive("13@-1&0,11,12;1,13,14;7,1,2");
    EXPECT_EQ(room().getDealStartSeat(), 0);
    EXPECT_EQ(seat(0).getCard(0), 1) << "the seat number is not stored as the hole card";
    EXPECT_EQ(seat(1).getCard(2), 14);
    EXPECT_EQ(seat(1).getCardCount(), 3);
    EXPECT_FLOAT_EQ(seat(0).getRoundBet(), 0);
    // A list of seven values keeps five.
    receive("51@1,2,3,4,5,6,7");
    EXPECT_EQ(seat(2).getCardCount(), 5);
    EXPECT_EQ(seat(2).getCard(4), 5);
    receive("32@1&1&1,2,3,4,5,6,7");
    EXPECT_EQ(seat(1).getCardCount(), 5);
    receive("9@");
    // A reset empties the hands, but the top card index goes back to 1, not 0, which is the last
    // index of a two-card first deal.
    EXPECT_EQ(room().getTopCardIndex(), 1);
    EXPECT_EQ(seat(1).getCardCount(), 0);
}

TEST_F(SHGameDelegateTest, TheNewestCardComesOnlyFromTheTableStateAndTheDeals)
{
    // The hands are empty here, so the index of 1 checked below is that of the first deal's two
    // cards.
    receive("10@--&--&0&1000&0&a#A#10#1##0#0#x;b#B#0#1##0#0#y;c#C#0#1##0#0#z");
    receive("11@3&1,1,1");
    receive("12@1#0,2#5#5;1#0,3#5#5;1#0,4#5#5");
    EXPECT_EQ(room().getTopCardIndex(), 1);
    // The player's cards, a showdown, a single winner and the card changes name five cards and
    // leave the newest card where the deals put it.
    for (const char* text : {"51@5,6,7,8,9", "22@--&1&0#1,2,3,4,5#0#0#5;1#1,2,3,4,5#0#0#0",
                             "24@0&10&--&0#1,2,3,4,5;1#1,2,3,4,5", "32@1&1&1,2,3,4,5", "33@;1,2,3,4,5;1,2,3,4,5"}) {
        receive(text);
        EXPECT_EQ(room().getTopCardIndex(), 1) << text;
    }
    receive("13@0&0,11,12;1,13,14;2,15,16");
    EXPECT_EQ(room().getTopCardIndex(), 2);
    // A table state raises it from the longest hand.
    receive("10@--&--&0&1000&0&a#A#10#1#1,2,3,4#0#0#x");
    EXPECT_EQ(room().getTopCardIndex(), 3);
}

TEST_F(SHGameDelegateTest, StartSeatsOfNoSeatTheHeartbeatAndTheOwnActionClosingTheBet)
{
    // A table state the table cannot seat still gets its heartbeat, first.
    receive("10@--&--&9&1000&0&");
    // The whole list of sent commands is compared, so the heartbeat must be the one command that
    // went out, although seat 9 keeps the scene from hearing of the table at all.
    EXPECT_EQ(sent(), (std::vector<std::string>{"!^^!250@$$"}));
    EXPECT_TRUE(scene.events.empty());
    receive(kTable);
    receive("11@3&1,1,1");
    // A next card from a start seat of no seat is ignored whole; -1 deals from seat 0.
    scene.events.clear();
    // The two int limits show that the range check comes before any arithmetic on the seat; 5 and
    // -2 lie just outside what is accepted.
    for (const char* start : {"-2147483648", "2147483647", "5", "-2"})
        receive(std::string("13@") + start + "&0,11,12;1,13,14;2,15,16");
    EXPECT_TRUE(scene.events.empty());
    EXPECT_EQ(seat(1).getCardCount(), 3) << "the table state's cards stand";
    EXPECT_TRUE(anyLineContains(logLines, "next-card start seat -2147483648 is no seat 0 to 4"));
    receive("13@4&0,11,12;1,13,14;2,15,16");
    EXPECT_EQ(room().getDealStartSeat(), 4) << "a seat past the players is taken modulo their count";
    EXPECT_EQ(seat(1).getCard(2), 14);

    // The server reports the player's own action: the turn's bet is closed, so a press while the
    // panel slides out sends nothing; another seat's action leaves it open.
    receive("16@15&2&10&0&60&50&1");
    receive("17@2&1&10&0&0&30");
    EXPECT_TRUE(delegate.isActionOpen()) << "another seat's action";
    receive("17@2&2&10&0&0&30");
    EXPECT_FALSE(delegate.isActionOpen());
    EXPECT_FALSE(delegate.takeBet());
}

TEST_F(SHGameDelegateTest, TurnsActionsOneAnswerAndResults)
{
    receive(kTable);
    EXPECT_FALSE(delegate.takeBet()) << "no turn yet";
    receive("16@15&2&10&0&60&50&1");
    EXPECT_FLOAT_EQ(room().getCallAmount(), 10);
    EXPECT_FLOAT_EQ(room().getShowHandAmount(), 50);
    EXPECT_TRUE(room().getTurnFlag());
    // takeBet() both asks and consumes: the first call closes the turn's bet, so a second press
    // gets false. The card-change offer is a separate flag, opened by message 31 and untouched by
    // the bet.
    EXPECT_TRUE(delegate.takeBet());
    EXPECT_FALSE(delegate.takeBet()) << "one answer per turn";
    EXPECT_FALSE(delegate.takeChange());
    receive("31@5");
    EXPECT_TRUE(delegate.takeChange());
    receive("17@0&2&20&0&0&0");
    EXPECT_EQ(seat(2).getState(), 2);
    EXPECT_FLOAT_EQ(room().getPot(), 60) << "a give-up adds nothing to the pot";
    EXPECT_FLOAT_EQ(seat(2).getGold(), 1000);
    receive("17@4&1&15&0&0&35");
    // The action puts 15 in: the pot goes from 60 to 75, and seat 1's round bet from the 5 of the
    // table state to 20.
    EXPECT_FLOAT_EQ(room().getPot(), 75);
    EXPECT_FLOAT_EQ(seat(1).getRoundBet(), 20);
    receive("19@2&--&100");
    EXPECT_FLOAT_EQ(seat(2).getGold(), 1100);
    receive("24@1&30&--&0#1,2;1#3,4;2#5,6");
    EXPECT_FLOAT_EQ(seat(1).getGold(), 30) << "the winner's gold grows for any seat";
    EXPECT_EQ(scene.events.back(), "winner 1");
    // The second record names seat 9, which no table has; the best hand type is still taken from
    // the message.
    receive("22@--&12&0#1,2,3#0#0#5;9#1#0#0#5");
    EXPECT_EQ(room().getBestHandType(), 12);
    receive("60@2#12#5;0#10#-3;4#14#9");
    // The lists do not follow the message's order: seat 4 with 9 comes ahead of seat 0 with -3,
    // though it was sent after it. Seats and amounts are reordered together, so index i means the
    // same player in both.
    EXPECT_EQ(scene.seats, (std::vector<int>{2, 4, 0}));
    EXPECT_EQ(scene.amounts, (std::vector<float>{5, 9, -3}));
    receive("60@2#12#5;0#0#-3;4#14#9");
    // A record with player id 0 ends the list, so seat 4's valid record behind it is dropped as
    // well.
    EXPECT_EQ(scene.ids, (std::vector<int>{12}));
    scene.events.clear();
    delegate.onDisconnected();
    EXPECT_TRUE(scene.events.empty());
    receive("9@");
    EXPECT_FLOAT_EQ(seat(1).getWinAmount(), 30) << "a reset keeps the wins";
    EXPECT_FLOAT_EQ(seat(0).getResultAmount(), -3);
    // A turn for seat 7, an action by seat 9, a lost connection at seat 5 and an own seat of 7 all
    // lie outside seats 0 to 4, and none reaches the scene.
    for (const char* bad : {"16@15&7&0&0&0&0&0", "17@1&9&1&0&0&1", "119@5", "10@--&--&7&1&0&"})
        receive(bad);
    EXPECT_TRUE(scene.events.empty());
}

TEST_F(SHGameDelegateTest, LoginProgressAndTheSmallCommands)
{
    receive("1@--&Me&--&1000.5&Room S&0.05&5&100");
    EXPECT_EQ(room().getMyNickName(), "Me");
    EXPECT_FLOAT_EQ(room().getMyGold(), 1000.5f);
    EXPECT_EQ(room().getRoomName(), "Room S");
    EXPECT_FLOAT_EQ(room().getRakeRate(), 0.05f);
    EXPECT_FLOAT_EQ(room().getBaseBet(), 5);
    EXPECT_FLOAT_EQ(room().getBetLimit(), 100);
    // Progress 10 is a hand about to start, 11 one already running.
    struct Progress {
        const char* item;
        bool restores;
    } progress[] = {{"10", false}, {"11", true}, {"-3", false}};
    for (const Progress& p : progress) {
        scene.events.clear();
        // The reset clears the hand left by the previous round of the loop, so each progress value
        // is judged on its own.
        receive("9@");
        receive(std::string("10@--&--&0&1000&") + p.item + "&a#A#0#1#1,2#0#5#x");
        EXPECT_EQ(delegate.isTableInProgress(), p.restores) << p.item;
        EXPECT_EQ(scene.events.back(), p.restores ? "onRestoreHand" : "onTableState") << p.item;
    }
    struct Case {
        const char* message;
        std::vector<std::string> events;
    } cases[] = {{"91@Hello#3", {"notice Hello 3"}},
                 {"119@2", {"offline 2"}},
                 {"120@4", {"online 4"}},
                 {"120@-1", {}},
                 {"254@careful", {"warn careful 0"}},
                 {"255@bye", {"warn bye 1"}},
                 {"250@7", {}},
                 {"31@5", {"offer"}},
                 {"19@0&--&25", {"gold 0"}},
                 {"11@9&4,5,6,7,8,9", {}},
                 {"33@1,2;0,3,4;0,5,6", {"onChangedCards"}}};
    // The messages run in order on one delegate, and the checks after the loop read the state they
    // leave together; moving or dropping a case can change those results.
    for (const Case& c : cases) {
        scene.events.clear();
        receive(c.message);
        EXPECT_EQ(scene.events, c.events) << c.message;
    }
    EXPECT_EQ(room().getHeartbeatValue(), 7);
    // The last table state gave the player 1000, and message 19 added 25.
    EXPECT_FLOAT_EQ(seat(0).getGold(), 1025);
    EXPECT_EQ(room().getPlayerCount(), 5) << "a player list names five seats at the most";
    // The list claims nine players and carries six values. The fifth, 8, belongs to seat 4, and
    // the 9 after it is dropped.
    EXPECT_EQ(seat(4).getHandValue(), 8);
    EXPECT_EQ(seat(1).getCardCount(), 3) << "33: record i is seat i";
    EXPECT_EQ(seat(1).getCard(2), 4);
    EXPECT_EQ(seat(0).getCard(1), 2) << "33 leaves the own cards alone";
    // A give-up (kind 0) stores the stake, puts nothing in and takes the seat out.
    receive("17@0&1&15&0&0&0");
    EXPECT_EQ(seat(1).getState(), 2);
    EXPECT_FLOAT_EQ(seat(1).getTotalBet(), 15);
    // The 15 shows up as the action's total while its amount is 0, which keeps it out of the pot.
    EXPECT_FLOAT_EQ(room().getActionAmount(), 0);
    EXPECT_FLOAT_EQ(room().getActionTotal(), 15);
}

TEST_F(SHGameDelegateTest, Senders)
{
    // No turn was received, and the commands go out all the same: the senders do not check for an
    // open turn, so callers must ask takeBet() or takeChange() first. Amounts are written with two
    // decimals, and a NaN sends nothing, which leaves four commands from five calls.
    delegate.sendBet(12.5f);
    delegate.sendBet(-1);
    delegate.sendBet(std::numeric_limits<float>::quiet_NaN());
    delegate.sendChangeCard(true);
    delegate.sendChangeCard(false);
    EXPECT_EQ(sent(), (std::vector<std::string>{"!^^!16@12.50$$", "!^^!16@-1.00$$", "!^^!32@1$$", "!^^!32@0$$"}));
}

TEST(SHTableRulesTest, DealOrdersTurnChoicesAndFrames)
{
    // The first deal runs down through the seats and the next deals run up. For the first deal a
    // start of 0 modulo the count means the last seat, so 3 and 0 both begin at seat 2.
    EXPECT_EQ(sh::firstDealOrder(3, 1), (std::vector<int>{1, 0, 2}));
    EXPECT_EQ(sh::firstDealOrder(3, 3), (std::vector<int>{2, 1, 0}));
    EXPECT_EQ(sh::firstDealOrder(3, 0), (std::vector<int>{2, 1, 0}));
    EXPECT_EQ(sh::nextDealOrder(3, 2), (std::vector<int>{2, 0, 1}));
    EXPECT_EQ(sh::nextDealOrder(3, 7), (std::vector<int>{1, 2, 0})) << "taken modulo the count";
    // The extremes of a seat number are taken modulo the count without leaving the int range.
    EXPECT_EQ(sh::nextDealOrder(3, std::numeric_limits<int>::min()), (std::vector<int>{1, 2, 0}));
    EXPECT_EQ(sh::nextDealOrder(3, std::numeric_limits<int>::max()), (std::vector<int>{1, 2, 0}));
    EXPECT_EQ(sh::firstDealOrder(3, std::numeric_limits<int>::max()), (std::vector<int>{1, 0, 2}));
    // With no players there is nothing to divide by, so the order comes back empty.
    EXPECT_TRUE(sh::nextDealOrder(0, 0).empty());
    struct Case {
        int cards;
        float call, base, max, start;
        int mode;
        // With four cards the raise starts at call plus base, capped by the maximum: 10 + 5 = 15
        // stays under 20 but is cut to 12. With five cards it starts at the maximum itself.
        bool keep;
    } cases[] = {{4, 10, 5, 12, 12, 3, false}, {4, 10, 5, 20, 15, 4, false}, {4, 0, 5, 20, 5, 5, false},
                 {5, 60, 5, 60, 60, 2, false}, {5, 30, 5, 60, 60, 7, false}, {5, 0, 5, 60, 60, 6, false},
                 {5, 80, 5, 60, 60, 0, true},  {5, 0, 5, 100, 100, 6, false}};
    for (const Case& c : cases) {
        const sh::TurnChoice choice = sh::turnChoice(c.cards, c.call, c.base, c.max);
        EXPECT_FLOAT_EQ(choice.raiseStart, c.start) << c.cards << " " << c.call << " " << c.max;
        EXPECT_EQ(choice.keepMode, c.keep);
        // For a call of 80 above the maximum of 60 the panel's mode is left as it was, so the 0 in
        // that row is only a filler and is not compared.
        if (!c.keep) {
            EXPECT_EQ(choice.mode, c.mode) << c.cards << " " << c.call << " " << c.max;
        }
    }
    EXPECT_STREQ(sh::frameImage(3), "Showhand/suoha_kuang_03.png");
    // Frame numbers 0 and 6 have no picture and give a null pointer, which a caller must test for
    // before using it as a file name.
    EXPECT_EQ(sh::frameImage(0), nullptr);
    EXPECT_EQ(sh::frameImage(6), nullptr);
    EXPECT_EQ(sh::modeButton(6, 3), 5);
    EXPECT_EQ(sh::modeButton(9, 0), 0);
    EXPECT_STREQ(sh::actionSound(6), "Sound/dz_sh/dz_effect_opencard.mp3");
    EXPECT_EQ(sh::actionSound(7), nullptr);
}

} // namespace
