#pragma once
// The seat and table records of the grab-the-banker tables (Niu Niu, San Gong): what the server
// told about each seat and about the table, every field behind a virtual getter and setter pair
// in field order.  The games differ only in the hand size.
#include "common/CardTable/CardTableRules.h"
#include "common/RecordProperty.h"

#include <string>

// Server seats are 0 to 4 on every grab-the-banker table.
constexpr int kGrabSeats = cardtable::kSeats;
inline bool isGrabSeat(int seat) { return cardtable::isSeat(seat); }

template <int Cards> class GrabSeatRecord {
    RECORD_PROPERTY(int, seatStatus, SeatStatus, 0)
    RECORD_PROPERTY(int, gameState, GameState, 0)
    RECORD_PROPERTY(float, extraCoin, ExtraCoin, 0)
    RECORD_PROPERTY(float, betCoin, BetCoin, 0)
    RECORD_PROPERTY(float, gold, Gold, 0)
    RECORD_PROPERTY(int, extraCount, ExtraCount, 0)
    RECORD_TEXT_PROPERTY(userId, UserId, "")
    RECORD_TEXT_PROPERTY(nickName, NickName, "")
    RECORD_TEXT_PROPERTY(address, Address, "")
    RECORD_PROPERTY(bool, isWin, IsWin, false)
    RECORD_PROPERTY(bool, isSelf, IsSelf, false)
    RECORD_PROPERTY(bool, isShown, IsShown, false)
    RECORD_PROPERTY(bool, canBet, CanBet, false)
    RECORD_PROPERTY(float, winCoin, WinCoin, 0)
    RECORD_PROPERTY(int, handType, HandType, 0)
    RECORD_PROPERTY(int, handExtra, HandExtra, 0)

public:
    static constexpr int kCards = Cards;

    GrabSeatRecord() { reset(); }

    // Card codes by index 0 to Cards - 1; other indexes read 0 and write nothing.
    int getCard(int index) const { return index >= 0 && index < Cards ? cards[index] : 0; }
    void setCard(int index, int code)
    {
        if (index >= 0 && index < Cards)
            cards[index] = code;
    }

    // Clears the seat for a new table; the last round's win, type, extra and bet flag are kept.
    void reset()
    {
        seatStatus = 0;
        gameState = 0;
        extraCoin = 0;
        betCoin = 0;
        gold = 0;
        isSelf = false;
        for (int& card : cards)
            card = 0;
        extraCount = 0;
        userId.clear();
        nickName.clear();
        address.clear();
        isShown = false;
    }

private:
    int cards[Cards] = {};
};

class GrabRoomRecord {
    RECORD_PROPERTY(float, taxRate, TaxRate, 0)
    RECORD_TEXT_PROPERTY(roomName, RoomName, "")
    RECORD_TEXT_PROPERTY(roomText, RoomText, "")
    RECORD_PROPERTY(int, playerCount, PlayerCount, 0)
    RECORD_PROPERTY(float, roomCoin, RoomCoin, 0)
    RECORD_PROPERTY(int, heartbeatValue, HeartbeatValue, 0)
    RECORD_TEXT_PROPERTY(myNickName, MyNickName, "")
    RECORD_PROPERTY(float, myGold, MyGold, 0)
    RECORD_PROPERTY(int, mySeat, MySeat, 0)
    RECORD_PROPERTY(int, bankerSeat, BankerSeat, 0)

public:
    static constexpr int kMultiples = 5;

    GrabRoomRecord() { reset(); }

    float getMultiple(int index) const { return index >= 0 && index < kMultiples ? multiples[index] : 0.0f; }
    void setMultiple(int index, float value)
    {
        if (index >= 0 && index < kMultiples)
            multiples[index] = value;
    }

    // The rate, the banker and the multiples go back to their defaults; names, gold, seat and
    // player count are kept until the next login or table state writes them.
    void reset()
    {
        taxRate = 0.1f;
        bankerSeat = -1;
        for (float& multiple : multiples)
            multiple = 1.0f;
    }

    // The seats the per-seat loops run over: 0 to playerCount - 1, never past seat 4.
    int seatsInPlay() const
    {
        if (playerCount < 0)
            return 0;
        return playerCount < kGrabSeats ? playerCount : kGrabSeats;
    }

private:
    float multiples[kMultiples] = {};
};
