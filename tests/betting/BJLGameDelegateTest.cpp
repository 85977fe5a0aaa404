/*
 * Feeds server messages as raw text to the table's delegate and checks what it makes of them. A
 * recording scene stands in for the user interface: the delegate parses a message, updates its
 * room and player data, then calls the scene, which notes the call as a line of text. The tests
 * compare those lines, the stored data, the messages sent and the log. Order matters within a
 * test, since a snapshot or login sets the round, chips and gold that later replies are measured
 * against.
 */
#include "BettingFixture.h"

#include "BJL/BJLGameDelegate.h"
#include "GameHall/PlatformInfo.h"

namespace {

// The room's settings, separated by #. The eighth field holds the chip values, so chip index 4 is
// 100 and index 5 is 500; the last field is the player list interval in milliseconds.
const char* kConfig = "room#0#0#0#0#0#0#1,5,10,50,100,500#1000000#100000#100000#0#3000#4000";

class BJLGameDelegateTest : public BettingFixture {
protected:
    // Declared before the delegate, which is given its address, so the scene is built first and
    // destroyed last.
    RecordingScene<IBJLUISceneCallback> scene;
    BJLGameDelegate delegate{&scene};

    // A snapshot in state `state` with the history and point items given and the rest filled in.
    void snapshot(int state, const std::string& points, const std::string& history, const std::string& tail = "")
    {
        // Items are separated by & and counted from 0: the reconnect flag, state, countdown, round
        // id, settings, banker record, what is left to bet per area, own bets, points and history.
        // Those are the first ten; a tail starts at item 10 and must bring its own leading &.
        receive(delegate, "5@1&" + std::to_string(state) + "&7.9&7731&" + kConfig + "&-9#1000000#3.7#-20&" +
                              "1,2,3,4,5,6,7&10,0,0,0,0,0,0.5&" + points + "&" + history + tail);
    }
};

TEST_F(BJLGameDelegateTest, SnapshotInStateTwelveStoresItsFirstTenItems)
{
    snapshot(12, "5877", "e2a1", "&1,1,1,1,1,1,1&1,1,1,1,1,1;;;;;;");
    const BJLRoomInfo& room = delegate.getRoomInfo();
    EXPECT_TRUE(room.getReconnected());
    EXPECT_EQ(room.getGameState(), 12);
    // Fractions are cut off, not rounded: 7.9 becomes 7, and the 3.7 banker rounds below become 3.
    EXPECT_EQ(room.getCountdown(), 7);
    EXPECT_EQ(room.getRoundId(), "7731");
    EXPECT_EQ(room.getRoomName(), "room");
    EXPECT_EQ(room.getChipValue(5), 500);
    EXPECT_EQ(room.getBankerLimit(), 1000000);
    EXPECT_EQ(room.getPlayerListIntervalMs(), 4000);
    // The banker id -9 stands for the house and is shown by a text instead of the id.
    EXPECT_EQ(room.getBankerName(), text("bjl_system_is_banker"));
    EXPECT_FALSE(room.getBankerChanged()); // the snapshot clears it
    EXPECT_EQ(room.getBankerRounds(), 3);
    EXPECT_EQ(room.getAreaBetLeft(6), 7);
    EXPECT_EQ(delegate.getPlayerInfo().getOwnBet(6), 0.5f);
    // The server lists the newest round first and the room stores the oldest first, so the
    // two-character records swap places: e2a1 becomes a1e2. The capacity is the number of records
    // received, here 2.
    EXPECT_EQ(room.getHistoryText(), "a1e2");
    EXPECT_EQ(room.getHistoryCapacity(), 2);
    // Each round has two digits, player then banker. 5877 splits into 58 and 77, and turned to
    // oldest first it gives 7, 5 for the player and 7, 8 for the banker.
    EXPECT_EQ(room.playerPoints, (std::vector<int>{7, 5}));
    EXPECT_EQ(room.bankerPoints, (std::vector<int>{7, 8}));
    EXPECT_EQ(room.getAreaTotal(0), 0); // items 10 onwards are not read in state 12
    EXPECT_EQ(room.getChipCount(0, 0), 0);
    EXPECT_EQ(scene.events, std::vector<std::string>{"onRoomState"});
    EXPECT_EQ(sent(), std::vector<std::string>{"!^^!250@$$"});
}

TEST_F(BJLGameDelegateTest, SnapshotInResultStateStoresChipsCardsAndPayouts)
{
    // The tail has three items: area totals, chip counts and the result. Semicolons part the chip
    // counts by area and commas by chip, so the five empty lists leave areas 1 to 5 at zero and
    // the last list belongs to area 6. The result holds the player's cards, the banker's cards and
    // then the amounts.
    snapshot(20, "58", "e0", "&100,0,0,0,0,0,20&1,2,0,0,0,0;;;;;;0,0,3,0,0,0&1,17;34,13,5;-100;2.5;95;5;4900;12");
    const BJLRoomInfo& room = delegate.getRoomInfo();
    EXPECT_EQ(room.getAreaTotal(6), 20);
    EXPECT_EQ(room.getChipCount(0, 1), 2);
    EXPECT_EQ(room.getChipCount(6, 2), 3);
    EXPECT_EQ(room.playerCards, (std::vector<int>{1, 17}));
    EXPECT_EQ(room.bankerCards, (std::vector<int>{34, 13, 5}));
    EXPECT_EQ(room.getBankerWin(), -100);
    EXPECT_EQ(room.getBankerFee(), 2.5);
    EXPECT_EQ(room.getOwnWin(), 95);
    EXPECT_EQ(delegate.getPlayerInfo().getGold(), 4900);
    EXPECT_EQ(delegate.getPlayerInfo().getScore(), 12);
}

TEST_F(BJLGameDelegateTest, RoundResultSlidesTheHistoryWindowAndDecidesTheWinner)
{
    // In the expected winner 0 is the banker, 1 the player and 2 a tie, decided by the point pair:
    // 58 gives 0, 85 gives 1, 77 gives 2. In the first row the snapshot is stored as e2a1; i3 is
    // appended and the oldest record dropped to keep two, which leaves a1i3.
    struct Case {
        const char* snapshotHistory;
        const char* historyMessage; // null: none
        const char* code;
        const char* points;
        const char* history;
        int winner;
    } cases[] = {
        {"a1e2", nullptr, "i3", "58", "a1i3", 0},
        {"a1", nullptr, "e0", "77", "e0", 2},
        {"", nullptr, "a0", "85", "a0", 1},        // capacity 0: appended, never removed
        {"a1e2", "a0a0a0a0", "i3", "58", "a0i3", 0}, // keeps the snapshot's capacity of 2
        // A code or a point pair of one character: the round changes no history and has no winner.
        {"a1e2", nullptr, "i", "58", "e2a1", betting::WINNER_NONE},
        {"a1e2", nullptr, "i3", "5", "e2a1", betting::WINNER_NONE},
        {"a1e2", nullptr, "", "", "e2a1", betting::WINNER_NONE},
    };
    for (const Case& c : cases) {
        // A new delegate for each row, so that neither the history nor the one result allowed per
        // round carries over.
        BJLGameDelegate fresh(&scene);
        receive(fresh, std::string("5@0&12&5&1&") + kConfig + "&-9#0#0#0&&&&" + c.snapshotHistory);
        if (c.historyMessage)
            receive(fresh, std::string("92@") + c.historyMessage);
        receive(fresh, std::string("20@15&") + c.code + "&" + c.points + "&1,2;3,4;0;0;0;0;100;0");
        EXPECT_EQ(fresh.getRoomInfo().getHistoryText(), c.history) << c.snapshotHistory << " " << c.code;
        EXPECT_EQ(fresh.getRoomInfo().getWinner(), c.winner) << c.points;
        // The state moves to 20 even for the rows whose code or points are refused.
        EXPECT_EQ(fresh.getRoomInfo().getGameState(), 20);
    }
}

TEST_F(BJLGameDelegateTest, ARoundTakesOneResultAndTheNextRoundItsOwn)
{
    // The empty history gives a capacity of 0, so results are appended without dropping any and a
    // wrongly recorded repeat would show.
    receive(delegate, std::string("5@0&12&5&1&") + kConfig + "&-9#0#0#0&&&&");
    receive(delegate, "20@15&e0&58&1,17;34,13;0;0;0;0;100;0");
    scene.events.clear();
    // The repeat differs in code, points and gold, so taking over any of these would be noticed:
    // the gold must stay 100 and not become 900.
    receive(delegate, "20@15&a0&85&1,17;34,13;0;0;0;0;900;0");
    EXPECT_TRUE(scene.events.empty());
    EXPECT_EQ(delegate.getRoomInfo().getHistoryText(), "e0") << "the repeat is not recorded";
    EXPECT_EQ(delegate.getPlayerInfo().getGold(), 100);
    EXPECT_TRUE(logged("the round has its result already"));
    // Message 12 opens a new round, after which the very same result is accepted.
    receive(delegate, std::string("12@5&2&") + kConfig + "&-9#0#0#0&1,1,1,1,1,1,1");
    receive(delegate, "20@15&a0&85&1,17;34,13;0;0;0;0;900;0");
    EXPECT_EQ(delegate.getRoomInfo().getHistoryText(), "e0a0");
}

TEST_F(BJLGameDelegateTest, RoundResultKeepsAtMostThreeRealCardsASide)
{
    // A 0 in the message is no card and is skipped, so 1,0,2,3,4,5 yields 1, 2, 3 and the rest is
    // cut. Codes out of range, 60 and -2, keep their place as 0.
    receive(delegate, "20@15&e0&58&1,0,2,3,4,5;60,-2,54;0;0;0;0;0;0");
    EXPECT_EQ(delegate.getRoomInfo().playerCards, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(delegate.getRoomInfo().bankerCards, (std::vector<int>{0, 0, 54})); // bad codes show the back
    EXPECT_TRUE(logged("more than 3 cards"));
}

TEST_F(BJLGameDelegateTest, BetsGoOutExactlyAndRepliesMatchChips)
{
    snapshot(15, "", "");
    // Drops the snapshot's own 250 answer, so that sent() returns the bets alone.
    logLines.clear();
    delegate.sendBet(2, 100);
    delegate.sendBet(2, 0.5f);
    delegate.sendBet(0, 1000000);
    // Amounts are written in plain decimal: no trailing zeros on 100, the fraction of 0.5 kept,
    // and no exponent for 1000000.
    EXPECT_EQ(sent(), (std::vector<std::string>{"!^^!14@7731&2&100$$", "!^^!14@7731&2&0.5$$", "!^^!14@7731&0&1000000$$"}));

    receive(delegate, "1@demo&10001&x&5000&3");
    scene.events.clear();
    receive(delegate, "14@1&2&100");
    // 7 is no chip value, so the scene hears of no chip, yet the money counts: the own bet becomes
    // 107 and the gold 5000 - 107 = 4893. The reply before it matched chip index 4.
    receive(delegate, "14@1&2&7");
    receive(delegate, "14@1&9&100");  // no such area: ignored
    receive(delegate, "14@1&-1&100");
    receive(delegate, "14@52");
    EXPECT_EQ(scene.events, (std::vector<std::string>{"onBetPlaced 2 4", "showWarning " + text("bjl_nomoney") + " 0"}));
    EXPECT_EQ(delegate.getPlayerInfo().getOwnBet(2), 107);
    EXPECT_EQ(delegate.getPlayerInfo().getGold(), 4893);
    EXPECT_TRUE(logged("area 9 is no betting area"));
}

TEST_F(BJLGameDelegateTest, FractionalChipRepliesCount)
{
    // These settings have a chip of 0.5 in slot 0, so the reply must be matched as a fraction; cut
    // to a whole number it would be 0 and match nothing.
    receive(delegate, "12@5&88&room#0#0#0#0#0#0#0.5,1,2,5,10,20#0#0#0#0#0#0&-9#0#0#0&1,1,1,1,1,1,1");
    receive(delegate, "1@demo&10001&x&10&0");
    scene.events.clear();
    receive(delegate, "14@1&0&0.5");
    EXPECT_EQ(scene.events, std::vector<std::string>{"onBetPlaced 0 0"});
    EXPECT_EQ(delegate.getPlayerInfo().getOwnBet(0), 0.5f);
    EXPECT_EQ(delegate.getPlayerInfo().getGold(), 9.5);
}

TEST_F(BJLGameDelegateTest, BankerRecordNotesChangesAndNewRoundKeepsTheNote)
{
    receive(delegate, std::string("12@5&1&") + kConfig + "&-9#0#0#0&");
    EXPECT_TRUE(delegate.getRoomInfo().getBankerChanged()); // the first house banker counts
    // The same banker as in the round before, so the note is taken back. It compares each record
    // with the previous one, and at the very start there is none.
    receive(delegate, std::string("12@5&2&") + kConfig + "&-9#0#0#0&");
    EXPECT_FALSE(delegate.getRoomInfo().getBankerChanged());
    receive(delegate, std::string("12@5&3&") + kConfig + "&20001#500#2.9#7&");
    EXPECT_TRUE(delegate.getRoomInfo().getBankerChanged());
    EXPECT_EQ(delegate.getRoomInfo().getBankerName(), "20001");
    EXPECT_EQ(delegate.getRoomInfo().getBankerRounds(), 2);
    EXPECT_EQ(delegate.getRoomInfo().getGameState(), 12);
}

TEST_F(BJLGameDelegateTest, ChipUpdatesAddAndSyncSetsItsState)
{
    // One chip of index 0 lies on area 0. Messages 16 and 17 each add one more, 1 + 1 + 1 = 3,
    // while the amounts left to bet are replaced and end at 8.
    snapshot(15, "", "", "&0,0,0,0,0,0,0&1,0,0,0,0,0;;;;;;");
    receive(delegate, "16@9,9,9,9,9,9,9&x&1,2,0,0,0,0;;;;;;0,0,0,0,0,4");
    receive(delegate, "17@8,8,8,8,8,8,8&x&1,0,0,0,0,0");
    const BJLRoomInfo& room = delegate.getRoomInfo();
    EXPECT_EQ(room.getChipCount(0, 0), 3);
    EXPECT_EQ(room.getChipCount(0, 1), 2);
    EXPECT_EQ(room.getChipCount(6, 5), 4);
    EXPECT_EQ(room.getAreaBetLeft(3), 8);
    EXPECT_EQ(room.getGameState(), 17);
    EXPECT_EQ(scene.events, (std::vector<std::string>{"onRoomState", "onBetUpdate", "onBetSync"}));
}

TEST_F(BJLGameDelegateTest, HugeAndNonFiniteNumbersSaturate)
{
    // Written out in full because snapshot() fixes the countdown and the banker record, the very
    // fields that carry nan and 1e300 here.
    receive(delegate, "5@1&15&nan&7731&" + std::string(kConfig) + "&-9#1000000#1e300#-20&" +
                          "1,2,3,4,5,6,7&0,0,0,0,0,0,0&&&0,0,0,0,0,0,0&2147483647,0,0,0,0,0;;;;;;");
    // Two ways past the int range: the first count overflows in the sum with the stored maximum,
    // the second is already too large when read. Both must end at 2147483647 without wrapping to a
    // negative number.
    receive(delegate, "16@9,9,9,9,9,9,9&x&2147483647,99999999999,0,0,0,0;;;;;;");
    const BJLRoomInfo& room = delegate.getRoomInfo();
    EXPECT_EQ(room.getCountdown(), 0);
    EXPECT_EQ(room.getBankerRounds(), 2147483647);
    EXPECT_EQ(room.getChipCount(0, 0), 2147483647) << "the sum saturates";
    EXPECT_EQ(room.getChipCount(0, 1), 2147483647);
}

TEST_F(BJLGameDelegateTest, ListsOfAnyLengthFillQueueAndPlayerList)
{
    std::string players;
    for (int i = 0; i < 60; ++i)
        players += std::to_string(20000 + i) + ",p" + std::to_string(i) + ";";
    // The last entry has an empty id and is skipped, which leaves 60.
    receive(delegate, "93@1&" + players + ",skipped");
    EXPECT_EQ(delegate.getRoomInfo().playerListIds.size(), 60u);
    // Message 94 adds to the list that 93 began, so this player gets index 60. With a leading 0,
    // as in the next message, the entry is dropped and the scene isn't called.
    receive(delegate, "94@1&30001,late");
    receive(delegate, "94@0&30002,ignored");
    EXPECT_EQ(delegate.getRoomInfo().getPlayerListId(60), "30001");
    EXPECT_EQ(delegate.getRoomInfo().playerListIds.size(), 61u);
    receive(delegate, "93@0&63");

    std::string bankers;
    for (int i = 0; i < 40; ++i)
        bankers += (i ? ";" : "") + std::to_string(10000 + i) + "," + std::to_string(i) + ".5";
    receive(delegate, "29@1&" + bankers);
    EXPECT_EQ(delegate.getRoomInfo().bankerQueueIds.size(), 40u);
    EXPECT_EQ(delegate.getRoomInfo().getBankerQueueGold(39), 39.5);
    // Kind 2 brings texts where kind 1 brings gold, and each list replaces the one before, so the
    // 40 gold values must be gone.
    receive(delegate, "29@2&a,first;b,second");
    EXPECT_EQ(delegate.getRoomInfo().bankerQueueTexts, (std::vector<std::string>{"first", "second"}));
    EXPECT_TRUE(delegate.getRoomInfo().bankerQueueGold.empty());
    receive(delegate, "29@1&");
    EXPECT_TRUE(delegate.getRoomInfo().bankerQueueIds.empty());
    EXPECT_EQ(scene.events, (std::vector<std::string>{"onPlayerList", "onPlayerListMore",
                                                      "showWarning " + text("bjl_upspeed_apply_playerlist") + " 0",
                                                      "onBankerList 1", "onBankerList 2", "onBankerList 1"}));
}

TEST_F(BJLGameDelegateTest, AFloodOfPlayerListsStopsAtItsBound)
{
    receive(delegate, "93@1&1,first");
    // Offers 1 + 30 * 40 = 1201 players with ids that never repeat, so it is the bound that stops
    // the list and not a check for duplicates. Ids and texts are filled side by side and must end
    // at the same length.
    for (int message = 0; message < 30; ++message) {
        std::string players;
        for (int i = 0; i < 40; ++i)
            players += std::to_string(100000 + message * 40 + i) + ",p;";
        receive(delegate, "94@1&" + players);
    }
    EXPECT_EQ(delegate.getRoomInfo().playerListIds.size(), betting::kMostListedPlayers);
    EXPECT_EQ(delegate.getRoomInfo().playerListTexts.size(), betting::kMostListedPlayers);
    receive(delegate, "93@1&2,again");
    EXPECT_EQ(delegate.getRoomInfo().playerListIds, std::vector<std::string>{"2"}) << "a new list starts over";
}

TEST_F(BJLGameDelegateTest, ApplicationsWarningsAndConnectionEvents)
{
    receive(delegate, "1@demo&10001&x&5000&0");
    // Our own application was accepted. The queue entry is built from the id and gold of the
    // login, so the login has to come first.
    receive(delegate, "24@1");
    receive(delegate, "24@58");
    receive(delegate, "254@careful");
    receive(delegate, "255@bye");
    // Messages 91 and 99 reach no scene call, as the list of events below shows.
    receive(delegate, "91@text#3");
    receive(delegate, "99@whatever");
    delegate.onConnectTimeout();
    delegate.onDisconnected();
    delegate.onExceptionCaught(4);
    EXPECT_EQ(delegate.getRoomInfo().bankerQueueIds, std::vector<std::string>{"10001"});
    EXPECT_EQ(delegate.getRoomInfo().getBankerQueueGold(0), 5000);
    // The number after a warning is 1 for message 255 and the three connection failures, and 0 for
    // a refused application or message 254.
    EXPECT_EQ(scene.events, (std::vector<std::string>{
                                "onLogin", "onApplyBanker", "showWarning " + text("bjl_bankerlist_is_full") + " 0",
                                "showWarning careful 0", "showWarning bye 1",
                                "showWarning " + text("Connect_Timeout") + " 1",
                                "showWarning " + text("Disconnect") + " 1", "showWarning " + text("Connect_Error") + " 1"}));
}

TEST_F(BJLGameDelegateTest, LoginLogLeavesTheSessionKeyOut)
{
    PlatformInfo::getInstance()->setRoomId("701");
    PlatformInfo::getInstance()->setUid("demo");
    PlatformInfo::getInstance()->setKey("secretkey2026");
    // Connecting sends the login from the values set above, so they must be in place first. The
    // recorded message ends in an empty field where the key would stand.
    delegate.onConnected();
    EXPECT_EQ(sent(), std::vector<std::string>{"!^^!1@701&demo&$$"});
    EXPECT_FALSE(logged("secretkey2026"));
    // The platform data is shared by the whole process; destroying it keeps this account out of
    // later tests.
    PlatformInfo::destroyInstance();
}

} // namespace
