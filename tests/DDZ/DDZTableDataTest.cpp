// Room and seat records: start values and what a reset keeps.

#include "DDZ/DDZPlayerInfo.h"
#include "DDZ/DDZRoomInfo.h"

#include <gtest/gtest.h>

namespace {

// A reset splits the fields in two: what describes the room, its texts and the game state stays,
// and what belongs to a single game goes back to its start value. A new field has to be put on one
// side or the other here.
TEST(RoomInfoTest, ResetClearsTheTableAndKeepsTheRoom)
{
    DDZRoomInfo room;
    // The start value for a seat is -1, since 0 is a seat number; the first card and its seat
    // start at 255 instead.
    EXPECT_EQ(-1, room.getSelfSeat());
    EXPECT_EQ(-1, room.getLandlordSeat());
    EXPECT_EQ(255, room.getFirstCard());
    EXPECT_EQ(255, room.getFirstCardSeat());
    EXPECT_EQ("", room.getRoomName());

    // Every field gets a value that differs from its start value, so a field that is wrongly kept
    // or wrongly cleared shows up below.
    room.setRoomName("Room 7");
    room.setRakeRate(0.05f);
    room.setSpareNumber(3);
    room.setLoginValue(9.0f);
    room.setTableText0("a");
    room.setTableText1("b");
    room.setGameState(10);
    room.setTableNumber0(4);
    room.setSelfSeat(2);
    room.setLandlordSeat(1);
    room.setBidScore(4.5f);
    room.setBidTurnValue(2.0f);
    room.setMultiple(8.0f);
    room.setBaseScore(1.5f);
    room.setTableNumber1(6);
    room.setStartNumber(5);
    room.setFirstCard(0x2D);
    room.setFirstCardSeat(1);
    room.setSelfWin(true);
    room.setBottomCard(0, 0x4E);
    room.setBottomCard(2, 0x01);

    room.reset();
    EXPECT_EQ("Room 7", room.getRoomName());
    EXPECT_FLOAT_EQ(0.05f, room.getRakeRate());
    EXPECT_EQ(3, room.getSpareNumber());
    EXPECT_FLOAT_EQ(9.0f, room.getLoginValue());
    EXPECT_EQ("a", room.getTableText0());
    EXPECT_EQ("b", room.getTableText1());
    EXPECT_EQ(10, room.getGameState());
    EXPECT_EQ(4, room.getTableNumber0());

    EXPECT_EQ(-1, room.getSelfSeat());
    EXPECT_EQ(-1, room.getLandlordSeat());
    EXPECT_FLOAT_EQ(0.0f, room.getBidScore());
    EXPECT_FLOAT_EQ(0.0f, room.getBidTurnValue());
    EXPECT_FLOAT_EQ(0.0f, room.getMultiple());
    EXPECT_FLOAT_EQ(0.0f, room.getBaseScore());
    EXPECT_EQ(0, room.getTableNumber1());
    EXPECT_EQ(0, room.getStartNumber());
    EXPECT_EQ(255, room.getFirstCard());
    EXPECT_EQ(255, room.getFirstCardSeat());
    EXPECT_FALSE(room.getSelfWin());
    // Slots 0 and 2 held cards before the reset and slot 1 was never set; all three must read 0.
    for (int k = 0; k < 3; ++k)
        EXPECT_EQ(0, room.getBottomCard(k));
}

TEST(RoomInfoTest, BidScoreKeepsItsFractionAndBottomIndexesAreChecked)
{
    DDZRoomInfo room;
    // 1.5 would come back as 1 if the score passed through an integer on its way.
    room.setBidScore(1.5f);
    EXPECT_FLOAT_EQ(1.5f, room.getBidScore());

    room.setBottomCard(1, 0x0D);
    // Valid indexes are 0 to 2. A write outside them is dropped without touching a neighbour, and
    // a read outside them answers 0.
    room.setBottomCard(3, 0x4F);
    room.setBottomCard(-1, 0x4F);
    EXPECT_EQ(0x0D, room.getBottomCard(1));
    EXPECT_EQ(0, room.getBottomCard(3));
    EXPECT_EQ(0, room.getBottomCard(-1));
}

// The same name can behave differently in the two records: the spare number survives a room reset
// but returns to -1 here, while the start number is cleared in the room and kept for the player.
TEST(PlayerInfoTest, ResetClearsTheHandAndKeepsThePlayer)
{
    DDZPlayerInfo seat;
    EXPECT_EQ(-1, seat.getSpareNumber());
    EXPECT_EQ(0, seat.outCount);

    seat.setTableText("t");
    seat.setUserId("player1");
    seat.setLoginNumber(12);
    seat.setTrustee(true);
    seat.setTrusteeAllowed(true);
    seat.setOutFlag(1);
    seat.setTableValue(2.5f);
    seat.setDoubled(true);
    seat.setTableNumber(9);
    seat.setAddress("Harbour Street");
    seat.setSpareNumber(4);
    seat.setCoins(1234.5);
    seat.setStartNumber(7);
    seat.setDealNumber(17);
    seat.outCards[0] = 0x05;
    seat.outCount = 1;

    seat.reset();
    EXPECT_EQ("t", seat.getTableText());
    EXPECT_EQ("player1", seat.getUserId());
    EXPECT_EQ(1, seat.getOutFlag());
    EXPECT_FLOAT_EQ(2.5f, seat.getTableValue());
    EXPECT_EQ("Harbour Street", seat.getAddress());
    EXPECT_EQ(7, seat.getStartNumber());
    // The deal number outlives the reset although the played cards do not.
    EXPECT_EQ(17, seat.getDealNumber());

    EXPECT_EQ(0, seat.getLoginNumber());
    EXPECT_FALSE(seat.getTrustee());
    EXPECT_FALSE(seat.getTrusteeAllowed());
    EXPECT_FALSE(seat.getDoubled());
    EXPECT_EQ(0, seat.getTableNumber());
    EXPECT_EQ(-1, seat.getSpareNumber());
    EXPECT_DOUBLE_EQ(0.0, seat.getCoins());
    // Only the count is checked, not the bytes in outCards, so outCount is what tells how many
    // entries are valid.
    EXPECT_EQ(0, seat.outCount);
}

} // namespace
