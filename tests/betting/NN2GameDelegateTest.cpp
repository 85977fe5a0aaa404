/*
 * Feeds raw server messages to a Niu Niu delegate and checks what they leave in the player and
 * room data and which callbacks reach the scene. A message is a number, an @ and fields parted by
 * &; receive() hands it to the delegate, which updates its data and calls the recording scene.
 * Every test starts with a fresh delegate and scene, so a comparison of the whole event list also
 * proves that nothing else was called. Messages build on each other within a test, so their order
 * matters.
 */
#include "BettingFixture.h"

#include "NN2/NN2GameDelegate.h"

namespace {

// The room settings put into the snapshot messages. The comma list holds the six chip values, so a
// stake of 50 is chip index 1, the index the tests below expect.
const char* kConfig = "room#0#0#0#0#0#0#10,50,100,500,1000,5000#1000000#100000#100000#0#3000#3000";

class NN2GameDelegateTest : public BettingFixture {
protected:
    // Must stay above the delegate: members are built in order of declaration and destroyed in
    // reverse, so the scene exists as long as the delegate holds its address.
    RecordingScene<INN2UISceneCallback> scene;
    NN2GameDelegate delegate{&scene};
};

TEST_F(NN2GameDelegateTest, LoginAndSnapshotFillTheNiuniuData)
{
    receive(delegate, "1@demo&10001&0&5000&7&2500");
    EXPECT_EQ(delegate.getPlayerInfo().getBetAllowance(), 2500);
    receive(delegate, std::string("5@0&15&9&8841&") + kConfig + "&-9#1000000#0#0&1200&10,0,0,50&0a53&100,0,0,50&1,0,0,0,0,0;;;0,1,0,0,0,0");
    const NN2RoomInfo& room = delegate.getRoomInfo();
    EXPECT_EQ(room.getTableTotal(), 1200);
    EXPECT_EQ(delegate.getPlayerInfo().getOwnBet(3), 50);
    // The history comes out reversed: "0a53" is kept as "35a0".
    EXPECT_EQ(room.getHistoryText(), "35a0");
    EXPECT_EQ(room.getHistoryCapacity(), 4);
    EXPECT_EQ(room.getAreaTotal(3), 50);
    // The chip lists are parted by semicolons, and the two empty ones leave their areas without
    // chips. The fourth is 0,1,0,0,0,0: one chip of index 1, worth 50, which agrees with the area
    // total.
    EXPECT_EQ(room.getChipCount(3, 1), 1);
    EXPECT_EQ(scene.events, (std::vector<std::string>{"onLogin", "onRoomState"}));
    EXPECT_EQ(sent(), std::vector<std::string>{"!^^!250@$$"});
}

TEST_F(NN2GameDelegateTest, BetRepliesTrackTheRoundStakeAndAllowance)
{
    receive(delegate, std::string("12@5&8841&") + kConfig + "&-9#0#0#0&0");
    receive(delegate, "1@demo&10001&0&300&0&150");
    // The config has to arrive before the bet, since the chip index comes from its list. The stake
    // of 50 takes the allowance from 150 to 100.
    receive(delegate, "14@1&1&50");
    EXPECT_EQ(delegate.getPlayerInfo().getRoundBet(), 50);
    EXPECT_EQ(delegate.getPlayerInfo().getBetAllowance(), 100);
    EXPECT_EQ(delegate.getPlayerInfo().getGold(), 300); // Niu Niu keeps the gold
    receive(delegate, "14@1&4&50"); // area 4 does not exist in Niu Niu
    receive(delegate, "14@1&3&7");  // no chip: own bet grows, no callback
    receive(delegate, "14@52");
    EXPECT_EQ(delegate.getPlayerInfo().getOwnBet(3), 7);
    // The warning names the allowance left: 150 - 50 - 7 = 93. The 50 for area 4 was not taken
    // off.
    EXPECT_EQ(scene.events.back(), "showWarning " + text("niuniu2_nomoney") + "93 0");
    EXPECT_EQ(scene.events[scene.events.size() - 2], "onBetPlaced 1 1");
    EXPECT_TRUE(logged("area 4 is no betting area"));

    // Clearing the bets gives the stakes back to the allowance: 93 + 57 = 150.
    delegate.getPlayerInfo().clearOwnBets();
    EXPECT_EQ(delegate.getPlayerInfo().getBetAllowance(), 150);
    EXPECT_EQ(delegate.getPlayerInfo().getRoundBet(), 0);
}

TEST_F(NN2GameDelegateTest, HandsAreReadWithBadTypesAndCodesMadeHarmless)
{
    // Each hand is eight numbers: five cards, the type, one more number and the win flag. In the
    // first hand, card 3 is 52, the type is 10 and the flag is 1.
    receive(delegate, "20@15&9&13,26,39,52,12,10,0,1;1,15,29,43,5,0,0,0;2,16,99,44,6,11,0,0;3,17,31,45,7,-1,0,0;"
                      "4,18,32,46,8,5,0,1;-50;2;-40;0;4960;3");
    const NN2RoomInfo& room = delegate.getRoomInfo();
    EXPECT_EQ(room.getGameState(), 20);
    EXPECT_EQ(room.getResultCode(), "9");
    EXPECT_EQ(room.getHandCard(0, 3), 52);
    EXPECT_EQ(room.getHandType(0), 10);
    EXPECT_TRUE(room.getHandWin(0));
    EXPECT_FALSE(room.getHandWin(1));
    EXPECT_EQ(room.getHandCard(2, 2), 0); // code 99 shows the back
    EXPECT_EQ(room.getHandType(2), 0);    // type 11 is unknown: shown without a type
    EXPECT_EQ(room.getHandType(3), 0);
    EXPECT_EQ(room.getBankerWin(), -50);
    EXPECT_EQ(delegate.getPlayerInfo().getGold(), 4960);
    // The message carries no allowance of its own; 2480 is half of the new gold of 4960.
    EXPECT_EQ(delegate.getPlayerInfo().getBetAllowance(), 2480);
    EXPECT_EQ(delegate.getPlayerInfo().getScore(), 3);
    EXPECT_EQ(room.getHistoryText(), ""); // Niu Niu's result leaves the history alone
    EXPECT_EQ(scene.events, std::vector<std::string>{"onRoundResult"});
}

TEST_F(NN2GameDelegateTest, UpdatesHistoryAndBankerList)
{
    receive(delegate, "16@2600&0&0,1,1,0,0,0;1,0,0,0,0,0;0,2,0,0,0,0;1,1,0,0,0,0");
    receive(delegate, "17@2700&0&0,0,0,0,0,1");
    receive(delegate, "92@fed");
    receive(delegate, "29@1&10001,5000");
    const NN2RoomInfo& room = delegate.getRoomInfo();
    // Message 17 replaces the total, so it is 2700 and not the sum of both messages. It lists
    // chips for area 0 alone, and the two chips of area 2 from message 16 stay.
    EXPECT_EQ(room.getTableTotal(), 2700);
    EXPECT_EQ(room.getChipCount(0, 5), 1);
    EXPECT_EQ(room.getChipCount(2, 1), 2);
    EXPECT_EQ(room.getGameState(), 17);
    EXPECT_EQ(room.getHistoryText(), "def");
    EXPECT_EQ(room.getBankerQueueGold(0), 5000);
    EXPECT_EQ(scene.events, (std::vector<std::string>{"onBetUpdate", "onBetSync", "onHistory", "onBankerList 1"}));
}

TEST_F(NN2GameDelegateTest, AddedAreaTotalsGrowTheFourAreas)
{
    receive(delegate, std::string("5@0&15&9&8841&") + kConfig + "&-9#0#0#0&0&0,0,0,0&&10,0,0,50&");
    // Worked through from 10, 0, 0, 50: the first call gives 15, 1.5, 0, 30, where the empty third
    // value adds nothing, and the second gives 16, 2.5, 1, 30. The empty text changes nothing.
    delegate.addAreaTotals("5,1.5,,-20");
    delegate.addAreaTotals("1,1,1"); // a missing fourth value adds nothing
    delegate.addAreaTotals("");
    const NN2RoomInfo& room = delegate.getRoomInfo();
    EXPECT_EQ(room.getAreaTotal(0), 16);
    EXPECT_EQ(room.getAreaTotal(1), 2.5);
    EXPECT_EQ(room.getAreaTotal(2), 1);
    EXPECT_EQ(room.getAreaTotal(3), 30);
}

} // namespace
