// The Zha Jin Hua delegate's decoding of every server command and its senders, against a recording
// table; seats, counts and amounts out of range included.
#include "JHRecordingScene.h"
#include "support/DelegateFeed.h"
#include "support/LogLines.h"

#include "JH/JHGameDelegate.h"
#include "JH/JHTableRules.h"
#include "base/ccLog.h"
#include "common/CocosNet/CCMessage.h"
#include "common/CocosNet/CCSocketServer.h"
#include "common/TextTable.h"
#include "platform/FileUtils.h"
#include "GameHall/PlatformInfo.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace cocos2d;

namespace {

// After the placeholders the fields are read as nickname, gold, room name, rake, base bet, bet
// limit and top bet.
const char* kLogin = "1@--&Me&--&1000&Room A&0.05&1&100&10";
// Own seat 1 of three; robotA at 0 has looked, robotB at 2 is out.
const char* kTable =
    "10@--&--&1&1000&11&2&3&10&30&1001#robotA#500#1#0,0,0,-1#3#6#1#Beijing;1002#Me#20#1#5,6,7,2#3#6#0#Here;"
    "1003#robotB#800#2#0,0,0,0#3#6#0#There";

// Feeds the delegate raw server text and looks at three results: the stored room and seats, the
// calls recorded by the scene, and the commands it sends, which are read back from the log.
class JHGameDelegateTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        FileUtils::getInstance()->setResourceRoot(QIX_SOURCE_DIR "/Resources");
        TextTable::destroyInstance();
        // The hook captures this fixture, so TearDown has to remove it before logLines is
        // destroyed.
        setLogHook([this](const std::string& line) { logLines.push_back(line); });
    }
    void TearDown() override
    {
        setLogHook(nullptr);
        CCSocketServer::destroyInstance();
        PlatformInfo::destroyInstance();
        TextTable::destroyInstance();
        FileUtils::destroyInstance();
    }
    // A failed ASSERT in here ends this helper, not the test that called it; the failure is still
    // reported.
    void receive(const std::string& text) { ASSERT_TRUE(feedMessage(delegate, text)); }
    std::vector<std::string> sent() const { return sentCommands(logLines); }
    const JHPlayerInfo& seat(int s) const { return delegate.getPlayerInfo(s); }
    const JHRoomInfo& room() const { return delegate.getRoomInfo(); }
    // Calling back() on an empty vector is undefined, so a scene without events gives an empty
    // string.
    std::string lastEvent() const { return scene.events.empty() ? "" : scene.events.back(); }

    // Declared before the delegate, which takes its address: members are built in this order and
    // destroyed in reverse, so the scene outlives the delegate.
    JHRecordingScene scene;
    JHGameDelegate delegate{&scene};
    std::vector<std::string> logLines;
};

TEST_F(JHGameDelegateTest, LoginReplyClearsTheTableThenStoresTheRoom)
{
    receive(kLogin);
    receive(kTable);
    ASSERT_EQ(seat(0).getPlayerName(), "robotA");
    // Every field differs from the first login, so a value that was not replaced shows up below.
    receive("1@--&Again&--&500&Room B&0.29&2&200&20");
    EXPECT_EQ(lastEvent(), "onLogin");
    EXPECT_EQ(seat(0).getPlayerName(), "") << "a second login reply leaves no stale seat";
    EXPECT_EQ(seat(1).getIsMe(), false);
    EXPECT_EQ(room().getBankerSeat(), -1);
    EXPECT_EQ(room().getPot(), 0);
    EXPECT_EQ(room().getMyNickName(), "Again");
    EXPECT_FLOAT_EQ(room().getMyGold(), 500);
    EXPECT_EQ(room().getRoomName(), "Room B");
    EXPECT_FLOAT_EQ(room().getRakeRate(), 0.29f);
    EXPECT_FLOAT_EQ(room().getBaseBet(), 2);
    EXPECT_FLOAT_EQ(room().getBetLimit(), 200);
    EXPECT_FLOAT_EQ(room().getTopBet(), 20);
    EXPECT_EQ(room().getMySeat(), 1) << "the table keeps its own seat";
    EXPECT_FALSE(delegate.isTableInProgress());
}

TEST_F(JHGameDelegateTest, TableStateStoresTheSeatsAndRestoresARunningHand)
{
    receive(kLogin);
    receive(kTable);
    // The order counts: the seats are stored and shown before the running hand is restored on top
    // of them.
    EXPECT_EQ(scene.events, (std::vector<std::string>{"onLogin", "onTableState", "onRestoreHand"}));
    EXPECT_EQ(sent().back(), "!^^!250@$$") << "a heartbeat at once";
    EXPECT_EQ(room().getMySeat(), 1);
    EXPECT_EQ(room().getBankerSeat(), 2);
    EXPECT_FLOAT_EQ(room().getStake(), 3);
    EXPECT_FLOAT_EQ(room().getMaxStake(), 10);
    EXPECT_FLOAT_EQ(room().getPot(), 30);
    EXPECT_EQ(room().getPlayerCount(), 3);
    EXPECT_TRUE(seat(1).getIsMe());
    // The message carries 1000 as the own gold and 20 in the own seat's record, which makes 1020.
    EXPECT_FLOAT_EQ(seat(1).getGold(), 1020) << "the own gold plus its table gold";
    // The record's list is 5,6,7,2: three cards and then the hand type.
    EXPECT_EQ(seat(1).getCard(2), 7);
    EXPECT_EQ(seat(1).getCardType(), 2);
    EXPECT_TRUE(seat(0).getLooked());
    EXPECT_EQ(seat(0).getAddress(), "Beijing");
    EXPECT_EQ(seat(2).getState(), 2);
    EXPECT_EQ(seat(3).getState(), 0) << "a missing record is an empty seat";
    EXPECT_EQ(seat(3).getPlayerName(), "");
    EXPECT_EQ(seat(4).getCard(0), 0);

    // Progress 10 is no running hand; once one ran, every table state restores until a reset.
    JHRecordingScene fresh;
    // A second delegate with its own scene is needed, because the first one has already seen a
    // running hand and would restore on any table state.
    JHGameDelegate other(&fresh);
    CCMessage message;
    message.parse("10@--&--&0&1&10&0&0&0&0&", '@', '&');
    other.onMessageReceived(&message);
    EXPECT_EQ(fresh.events, (std::vector<std::string>{"onTableState"}));
    // Progress is 0 here, yet the hand is restored, since kTable arrived earlier with progress 11.
    // After the reset by command 9 the same text brings just the table state.
    receive("10@--&--&1&1000&0&2&3&10&30&");
    EXPECT_EQ(lastEvent(), "onRestoreHand");
    receive("9@");
    receive("10@--&--&1&1000&0&2&3&10&30&");
    EXPECT_EQ(lastEvent(), "onTableState");
}

TEST_F(JHGameDelegateTest, HandTypeMinusOneKeepsTheSeatsType)
{
    receive(kTable);
    receive("22@1#5#1,2,3,4");
    EXPECT_EQ(seat(1).getCardType(), 4);
    // The fourth number is the type. With -1 the earlier 4 stays, while the cards in front of it
    // are replaced.
    receive("22@1#5#8,9,10,-1");
    EXPECT_EQ(seat(1).getCardType(), 4);
    EXPECT_EQ(seat(1).getCard(0), 8);
}

TEST_F(JHGameDelegateTest, DealTurnLookActionAndComparisonKeepTheRunningGold)
{
    receive(kLogin);
    receive("10@--&--&1&1000&0&-1&0&0&0&1001#A#500#1;1002#Me#0#1;1003#B#800#1");
    // The count of 9 is cut to the five seats. Seat 4 takes the fifth value, 8, and the remaining
    // 9 and 10 go nowhere.
    receive("11@9&4,5,6,7,8,9,10");
    EXPECT_EQ(room().getPlayerCount(), 5) << "no loop past the five seats";
    EXPECT_TRUE(seat(4).getListed());
    EXPECT_EQ(seat(4).getHandValue(), 8);
    receive("11@3&1,1,1");
    // The own seat goes from 1000 to 999 by the ante of 1. The other seats' running gold starts
    // from 0 instead, which is why negative amounts are expected for them below.
    receive("12@2&1&10&3&0#1#499#1;1#1#999#1;2#1#799#1");
    EXPECT_EQ(lastEvent(), "onDeal");
    EXPECT_EQ(room().getBankerSeat(), 2);
    EXPECT_FLOAT_EQ(seat(1).getTotalBet(), 1);
    EXPECT_FLOAT_EQ(seat(1).getGold(), 999);
    receive("51@1#14,27,40,1,2");
    EXPECT_EQ(seat(1).getCard(2), 40) << "only three cards";
    EXPECT_EQ(seat(1).getState(), 1);
    receive("17@15&1&1&10&999&1&0&1");
    EXPECT_FLOAT_EQ(room().getTurnTime(), 15);
    EXPECT_EQ(room().getTurnSeat(), 1);
    EXPECT_TRUE(seat(1).getCanLook());
    EXPECT_TRUE(seat(1).getCanCompare());
    // The turn before had allowed both looking and comparing; the reply to the look takes both
    // back.
    receive("16@1&1&10&1&0");
    EXPECT_EQ(room().getLookSeat(), 1);
    EXPECT_TRUE(seat(1).getLooked());
    EXPECT_FALSE(seat(1).getCanLook());
    EXPECT_FALSE(seat(1).getCanCompare());
    // Seat 0 stands at -1 after the ante and pays a last bet of 2, which gives -3. Its state
    // changes to out because the action kind is 0.
    receive("18@0&0&2&3&497&3&1&10&5");
    EXPECT_EQ(room().getActionKind(), 0);
    EXPECT_EQ(seat(0).getState(), 2) << "a give-up puts the seat out";
    EXPECT_FLOAT_EQ(seat(0).getGold(), -3) << "and still pays its last bet";
    // Seat 1 challenges seat 2, and the 0 after the seats means the challenger lost. Its bet of 4
    // takes the own gold from 999 to 995, and the last field is the new pot of 9.
    receive("14@1&2&0&4&5&995&5&1&10&9");
    EXPECT_EQ(lastEvent(), "onCompare");
    EXPECT_EQ(room().getChallengerSeat(), 1);
    EXPECT_EQ(room().getChallengedSeat(), 2);
    EXPECT_FALSE(room().getChallengerWon());
    EXPECT_EQ(seat(1).getState(), 2) << "the challenger lost";
    EXPECT_EQ(seat(2).getState(), 1);
    EXPECT_FLOAT_EQ(seat(1).getGold(), 995);
    EXPECT_FLOAT_EQ(seat(1).getLastBet(), 4);
    EXPECT_FLOAT_EQ(room().getPot(), 9);
    // The own win of 10 is added, 995 to 1005. Seat 2 stays at the -1 left by its ante, whatever
    // amount its record carries.
    receive("22@1#10#1,2,3,0;2#-1#4,5,6,1;0#0#7,8,9,2");
    EXPECT_FLOAT_EQ(seat(1).getGold(), 1005) << "the own win only";
    EXPECT_FLOAT_EQ(seat(2).getGold(), -1) << "another seat keeps only its ante paid";
    receive("250@77");
    EXPECT_EQ(room().getHeartbeatValue(), 77);
}

TEST_F(JHGameDelegateTest, ResultListsOwnRowFirstThenHighestFirst)
{
    receive(kLogin);
    // The own seat is 3 here, so the own row can't come first merely by being seat 0.
    receive("10@--&--&3&0&0&0&0&0&0&a#a#0#1;b#b#0#1;c#c#0#1;d#d#0#1;e#e#0#1");
    receive("60@0#11#0#20;1#12#1#-10;3#14#0#5;2#13#0#20");
    // The own 5 leads although it isn't the highest amount. The others follow downwards, and the
    // two rows of 20 keep the order in which they came, id 11 before id 13.
    EXPECT_EQ(scene.resultAmounts, (std::vector<float>{5, 20, 20, -10}));
    EXPECT_EQ(scene.resultIds, (std::vector<int>{14, 11, 13, 12}));
    EXPECT_EQ(scene.resultSeats, (std::vector<int>{3, 0, 2, 1}));
    EXPECT_EQ(scene.resultBankers, (std::vector<bool>{false, false, false, true}));
    EXPECT_FLOAT_EQ(seat(1).getResultAmount(), -10);
    EXPECT_TRUE(delegate.isResultReceived());

    // The record after the one with id 0 is valid and still isn't listed, so the list stops there
    // rather than skipping a single row.
    receive("60@3#14#0#5;0#0#0#20;2#13#0#1");
    EXPECT_EQ(scene.resultIds, (std::vector<int>{14})) << "an id of 0 ends the list";
    // A seat out of range, in contrast, drops just its own record: the following one for seat 0 is
    // listed.
    receive("60@9#15#0#5;0#11#0#2");
    EXPECT_EQ(scene.resultIds, (std::vector<int>{11})) << "a record of no seat is left out";
}

TEST_F(JHGameDelegateTest, SeatsOutsideTheTableAreIgnored)
{
    receive(kLogin);
    receive(kTable);
    // Clears what the login and the table state recorded, so an event below can only come from a
    // refused message.
    scene.events.clear();
    // Eight messages: a turn, a look, an action, a comparison with a bad seat on either side, a
    // player going offline, one coming back, and a table state with own seat 9.
    for (const char* text : {"17@15&9&1&10&999&1&0&1", "16@-1&1&10&1&1", "18@1&5&2&3&997&3&1&10&5",
                             "14@7&1&1&20&39&961&39&5&10&52", "14@1&7&1&20&39&961&39&5&10&52", "119@9",
                             "120@-3", "10@--&--&9&1&0&0&0&0&0&"})
        receive(text);
    EXPECT_TRUE(scene.events.empty()) << scene.events.front();
    EXPECT_EQ(room().getMySeat(), 1);
    int ignored = 0;
    // The comparison gives a bool that is added as 0 or 1, so this counts the log lines: one for
    // each of the eight messages.
    for (const std::string& line : logLines)
        ignored += line.find("is no seat 0 to 4, ignored") != std::string::npos;
    EXPECT_EQ(ignored, 8);

    receive("12@2&1&10&3&9#1#499#1;1#1#5#1;2#1#799#1");
    EXPECT_EQ(lastEvent(), "onDeal") << "only the record of seat 9 is left out";
    EXPECT_FLOAT_EQ(seat(1).getTableGold(), 5);
    // Asking for a seat outside 0 to 4 yields an empty record rather than reading past the array,
    // so callers get zero gold and an empty name.
    EXPECT_FLOAT_EQ(delegate.getPlayerInfo(9).getGold(), 0) << "no record past the five";
    EXPECT_EQ(delegate.getPlayerInfo(-1).getPlayerName(), "");
    receive("119@2");
    EXPECT_EQ(lastEvent(), "onPlayerOffline 2");
    receive("120@2");
    EXPECT_EQ(lastEvent(), "onPlayerOnline 2");
}

TEST_F(JHGameDelegateTest, BankersOfNoSeatAndTheHeartbeatOfAnUnseatedTableState)
{
    receive(kLogin);
    // A table state the table cannot seat (own seat 9) still gets its heartbeat, first.
    receive("10@--&--&9&1&0&0&0&0&0&");
    // Nothing but the heartbeat is sent, even though the table state itself was refused.
    EXPECT_EQ(sent(), (std::vector<std::string>{"!^^!250@$$"}));
    receive(kTable);
    EXPECT_EQ(room().getBankerSeat(), 2);
    // Between hands no banker (-1) is stored as it is; a banker of no seat as none.
    struct Case {
        const char* banker;
        int stored;
    } cases[] = {{"-1", -1}, {"7", -1}, {"2147483647", -1}, {"-2147483648", -1}, {"4", 4}};
    for (const Case& c : cases) {
        receive(std::string("10@--&--&1&1000&0&") + c.banker + "&3&10&30&");
        EXPECT_EQ(room().getBankerSeat(), c.stored) << c.banker;
    }
    // A deal whose banker is no seat is ignored whole: nothing stored, no deal shown.
    receive(kTable);
    scene.events.clear();
    // The records in this deal name seat 1 with amounts of their own, so storing any part of the
    // message would change more than the banker.
    receive("12@2147483647&2147483647&2147483647&1#100#1;1#100#2;1#100#0");
    EXPECT_TRUE(scene.events.empty());
    // Banker 2 and pot 30 are still those of kTable, and the valid deal further down shows that
    // the refusal leaves the delegate working.
    EXPECT_EQ(room().getBankerSeat(), 2);
    EXPECT_FLOAT_EQ(room().getPot(), 30);
    EXPECT_TRUE(anyLineContains(logLines, "deal banker seat 2147483647 is no seat 0 to 4"));
    receive("12@0&1&10&3&0#1#4999#1;1#1#999#1;2#1#999#1");
    EXPECT_EQ(lastEvent(), "onDeal");
    EXPECT_EQ(room().getBankerSeat(), 0);
}

TEST_F(JHGameDelegateTest, NoticesWarningsAndConnectionEvents)
{
    receive("91@Hello#3");
    EXPECT_EQ(lastEvent(), "onNotice Hello 3");
    receive("254@careful");
    EXPECT_EQ(lastEvent(), "showWarning careful 0");
    // Both commands show a warning and differ in the last argument: 254 passes 0, and 255, the
    // closing one, passes 1, as do the connection faults below.
    receive("255@closed");
    EXPECT_EQ(lastEvent(), "showWarning closed 1");
    delegate.onConnectTimeout();
    // The expected text is looked up in the same table the delegate uses, so rewording an entry
    // there doesn't break the test.
    EXPECT_EQ(lastEvent(), "showWarning " + TextTable::getInstance()->getString("Connect_Timeout") + " 1");
    delegate.onExceptionCaught(4);
    EXPECT_EQ(lastEvent(), "showWarning " + TextTable::getInstance()->getString("Connect_Error") + " 1");
    delegate.onDisconnected();
    EXPECT_EQ(lastEvent(), "showWarning " + TextTable::getInstance()->getString("Disconnect") + " 1");
    receive("60@0#11#0#20");
    scene.events.clear();
    delegate.onDisconnected();
    EXPECT_TRUE(scene.events.empty()) << "a drop after the result is silent";
    // Resetting the table records no event of its own, as the list is still empty at the end.
    receive("9@");
    delegate.setLeaving();
    delegate.onDisconnected();
    delegate.onConnectTimeout();
    EXPECT_TRUE(scene.events.empty()) << "nothing once the table is being left";
}

TEST_F(JHGameDelegateTest, SendersWriteTheirCommands)
{
    PlatformInfo::getInstance()->setRoomId("4");
    PlatformInfo::getInstance()->setUid("demo");
    PlatformInfo::getInstance()->setKey("SECRETKEY42");
    delegate.sendLogin();
    delegate.sendCompare(0);
    delegate.sendLook();
    delegate.sendBet(-1);
    delegate.sendBet(2.5f);
    delegate.sendBet(std::numeric_limits<float>::quiet_NaN());
    delegate.sendBet(std::numeric_limits<float>::infinity());
    // 3e38 is still a finite float, whose maximum is about 3.4e38, so it must be sent although it
    // needs 39 digits before the point.
    delegate.sendBet(3e38f);
    delegate.sendNotice();
    delegate.sendLeaveTable();
    delegate.sendLeave();
    delegate.sendHeartbeat();
    const std::vector<std::string> lines = sent();
    // Twelve senders are called and ten lines come out: the bets of NaN and infinity are dropped.
    ASSERT_EQ(lines.size(), 10u) << "nothing sent for an amount that is no number";
    EXPECT_EQ(lines[0], "!^^!1@4&demo&$$") << "the key is left out of the log";
    EXPECT_EQ(lines[1], "!^^!13@0$$");
    EXPECT_EQ(lines[2], "!^^!15@$$");
    EXPECT_EQ(lines[3], "!^^!17@-1.00$$");
    EXPECT_EQ(lines[4], "!^^!17@2.50$$");
    EXPECT_EQ(lines[5].substr(0, 8), "!^^!17@3");
    // The command mark takes 7 characters, the amount 39 digits and the ending 5, 51 in all; text
    // cut to a small buffer would fall short of 40 or lose its ending.
    EXPECT_GT(lines[5].size(), 40u);
    EXPECT_EQ(lines[5].substr(lines[5].size() - 5), ".00$$") << "a large amount is written whole";
    EXPECT_EQ(lines[6], "!^^!91@$$");
    EXPECT_EQ(lines[7], "!^^!8@$$");
    EXPECT_EQ(lines[8], "!^^!102@$$");
    EXPECT_EQ(lines[9], "!^^!250@$$");
    // Searches the whole log, not just the sent commands, so the key must not appear in any other
    // message either.
    for (const std::string& line : logLines)
        EXPECT_EQ(line.find("SECRETKEY42"), std::string::npos) << line;
}

TEST(JHTableRulesTest, DealOrderStartsAtTheBankerAndGoesDown)
{
    EXPECT_EQ(jh::dealPass(3, 2), (std::vector<int>{2, 1, 0}));
    EXPECT_EQ(jh::dealPass(5, 0), (std::vector<int>{0, 4, 3, 2, 1}));
    // -1 modulo 3 wraps to 2, and so does -7, since -9 + 2 = -7. A plain C++ remainder would be
    // negative here and no valid seat.
    EXPECT_EQ(jh::dealPass(3, -1), (std::vector<int>{2, 1, 0})) << "no banker: taken modulo the count";
    EXPECT_EQ(jh::dealPass(3, -7), (std::vector<int>{2, 1, 0}));
    // 9 modulo 2 is 1, so the pass starts at seat 1 and ends at 0.
    EXPECT_EQ(jh::dealPass(2, 9), (std::vector<int>{1, 0}));
    EXPECT_TRUE(jh::dealPass(0, 0).empty());
    // The extremes of a seat number are taken modulo the count without leaving the int range.
    EXPECT_EQ(jh::dealPass(3, std::numeric_limits<int>::max()), (std::vector<int>{1, 0, 2}));
    EXPECT_EQ(jh::dealPass(3, std::numeric_limits<int>::min()), (std::vector<int>{1, 0, 2}));
}

TEST(JHTableRulesTest, StakesPricesAndRaiseButtons)
{
    // With the flag set the stake counts double, 3 becoming 6; without it 2.5 stays. The label
    // leaves out trailing zeros.
    EXPECT_EQ(jh::betLabel(jh::seatStake(3, true), 12), "6 / 12");
    EXPECT_EQ(jh::betLabel(jh::seatStake(2.5f, false), 0.5f), "2.5 / 0.5");
    // A comparison costs twice the stake, 2 * 5 = 10, and the flag doubles that again to 20.
    EXPECT_FLOAT_EQ(jh::comparePrice(5, true), 20);
    EXPECT_FLOAT_EQ(jh::comparePrice(5, false), 10);
    struct Case {
        // The count follows from (maxStake - stake) / base, rounded up and held between 0 and 3:
        // 2.5, 1, 1 gives 1.5 and so 2 buttons, and 100, 1, 1 stops at 3. A base of 0 or less
        // gives none. In the last row the quotient is far beyond the float range and still has to
        // end at 3.
        float maxStake, stake, base;
        int buttons;
    } cases[] = {{3, 1, 1, 2},  {3, 3, 1, 0},  {2.5f, 1, 1, 2}, {3.5f, 1, 1, 3}, {100, 1, 1, 3},
                 {10, 1, 0, 0}, {10, 1, -1, 0}, {1, 3, 1, 0},   {1e38f, -1e38f, 1e-38f, 3}};
    for (const Case& c : cases)
        EXPECT_EQ(jh::raiseButtonCount(c.maxStake, c.stake, c.base), c.buttons)
            << c.maxStake << " " << c.stake << " " << c.base;
    // NaN fails every ordered comparison, so it needs a result of its own: no buttons.
    EXPECT_EQ(jh::raiseButtonCount(std::nanf(""), 1, 1), 0);
    EXPECT_EQ(jh::raiseImageStem(0, false), "Jinhua/jinhua_btn_jia1");
    // The index counts from 0, so index 2 is the third button; with the flag set its picture
    // number is 6, twice 3.
    EXPECT_EQ(jh::raiseImageStem(2, true), "Jinhua/jinhua_btn_jia6");
    EXPECT_STREQ(jh::handTypeImage(99), "Public/gy_ResultType_13.png");
    EXPECT_STREQ(jh::handTypeImage(2), "Public/gy_ResultType_4.png");
    // A type without a picture gives a null pointer, so callers have to check before using the
    // name. The lines above use STREQ because they compare text, not addresses.
    EXPECT_EQ(jh::handTypeImage(7), nullptr);
    EXPECT_EQ(jh::handTypeImage(-1), nullptr);
}

} // namespace
