#pragma once
// The records the five-seat card tables share: the room's own values, the player's from the
// login, the turn and the action, and one seat with its cards.  Each game's records add the
// fields of its own rules.
#include "common/RecordProperty.h"

class CardTableRoomInfo {
public:
    virtual ~CardTableRoomInfo() = default;

    RECORD_PROPERTY(float, rakeRate, RakeRate, 0)
    RECORD_TEXT_PROPERTY(roomName, RoomName, "")
    RECORD_TEXT_PROPERTY(spareText, SpareText, "")
    RECORD_PROPERTY(int, heartbeatValue, HeartbeatValue, 0)
    RECORD_PROPERTY(int, playerCount, PlayerCount, 0)
    RECORD_PROPERTY(float, baseBet, BaseBet, 0)
    RECORD_PROPERTY(float, betLimit, BetLimit, 0)
    RECORD_TEXT_PROPERTY(myNickName, MyNickName, "")
    RECORD_PROPERTY(float, myGold, MyGold, 0)
    RECORD_PROPERTY(int, mySeat, MySeat, 0)
    RECORD_PROPERTY(float, pot, Pot, 0)
    RECORD_PROPERTY(float, turnTime, TurnTime, 0)
    RECORD_PROPERTY(int, turnSeat, TurnSeat, 0)
    RECORD_PROPERTY(int, actionKind, ActionKind, 0)
    RECORD_PROPERTY(int, actionSeat, ActionSeat, 0)
};

template <int Cards> class CardTableSeatInfo {
public:
    static constexpr int kCards = Cards;

    virtual ~CardTableSeatInfo() = default;

    // Card `i` (0 to kCards - 1); 0 (the back) outside.
    int getCard(int i) const { return i >= 0 && i < kCards ? cards[i] : 0; }
    void setCard(int i, int value)
    {
        if (i >= 0 && i < kCards)
            cards[i] = value;
    }

    RECORD_PROPERTY(int, handValue, HandValue, 0)
    RECORD_PROPERTY(int, state, State, 0)
    RECORD_PROPERTY(float, tableGold, TableGold, 0)
    RECORD_PROPERTY(float, roundBet, RoundBet, 0)
    RECORD_PROPERTY(float, totalBet, TotalBet, 0)
    RECORD_PROPERTY(float, gold, Gold, 0)
    RECORD_PROPERTY(int, spareInt, SpareInt, 0)
    RECORD_TEXT_PROPERTY(idText, IdText, "")
    RECORD_TEXT_PROPERTY(playerName, PlayerName, "")
    RECORD_TEXT_PROPERTY(address, Address, "")
    RECORD_PROPERTY(float, resultAmount, ResultAmount, 0)
    RECORD_PROPERTY(bool, isMe, IsMe, false)
    RECORD_PROPERTY(float, winAmount, WinAmount, 0)

protected:
    // A new hand: the seat empty and its cards backs; its result and win stay until a message
    // writes them.
    void resetSeat()
    {
        handValue = state = spareInt = 0;
        tableGold = roundBet = totalBet = gold = 0;
        isMe = false;
        idText.clear();
        playerName.clear();
        address.clear();
        for (int& card : cards)
            card = 0;
    }

private:
    int cards[kCards] = {};
};
