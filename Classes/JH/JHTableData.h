#pragma once
// The table data of Zha Jin Hua: the table as a whole and one seat.  The delegate writes them from
// the server's messages; the scene and the action panel read copies.
#include "common/RecordProperty.h"

class JHRoomInfo {
public:
    JHRoomInfo() { reset(); }
    virtual ~JHRoomInfo() = default;
    JHRoomInfo(const JHRoomInfo&) = default;
    JHRoomInfo& operator=(const JHRoomInfo&) = default;

    // A new hand: no banker (-1), no stake, cap or pot; the room's own values stay.
    void reset()
    {
        bankerSeat = -1;
        stake = 0;
        maxStake = 0;
        pot = 0;
    }

    RECORD_PROPERTY(float, rakeRate, RakeRate, 0)
    RECORD_TEXT_PROPERTY(roomName, RoomName, "")
    RECORD_TEXT_PROPERTY(spareText, SpareText, "")
    RECORD_PROPERTY(int, heartbeatValue, HeartbeatValue, 0)
    RECORD_PROPERTY(int, playerCount, PlayerCount, 0)
    RECORD_PROPERTY(float, baseBet, BaseBet, 0)
    RECORD_PROPERTY(float, betLimit, BetLimit, 0)
    RECORD_PROPERTY(float, topBet, TopBet, 0)
    RECORD_TEXT_PROPERTY(myNickName, MyNickName, "")
    RECORD_PROPERTY(float, myGold, MyGold, 0)
    RECORD_PROPERTY(int, mySeat, MySeat, 0)
    RECORD_PROPERTY(int, bankerSeat, BankerSeat, -1)
    RECORD_PROPERTY(float, stake, Stake, 0)
    RECORD_PROPERTY(float, maxStake, MaxStake, 0)
    RECORD_PROPERTY(float, pot, Pot, 0)
    RECORD_PROPERTY(int, challengerSeat, ChallengerSeat, 0)
    RECORD_PROPERTY(int, challengedSeat, ChallengedSeat, 0)
    RECORD_PROPERTY(bool, challengerWon, ChallengerWon, false)
    RECORD_PROPERTY(int, lookSeat, LookSeat, 0)
    RECORD_PROPERTY(float, turnTime, TurnTime, 0)
    RECORD_PROPERTY(int, turnSeat, TurnSeat, 0)
    RECORD_PROPERTY(int, actionKind, ActionKind, 0)
    RECORD_PROPERTY(int, actionSeat, ActionSeat, 0)
};

class JHPlayerInfo {
public:
    static constexpr int kCards = 3;

    JHPlayerInfo() { reset(); }
    virtual ~JHPlayerInfo() = default;
    JHPlayerInfo(const JHPlayerInfo&) = default;
    JHPlayerInfo& operator=(const JHPlayerInfo&) = default;

    // A new hand: the seat empty; its result, look, last bet, hand type and win are kept until a
    // message writes them.
    void reset()
    {
        handValue = 0;
        state = 0;
        tableGold = 0;
        roundBet = 0;
        totalBet = 0;
        gold = 0;
        spareInt = 0;
        idText.clear();
        playerName.clear();
        address.clear();
        isMe = false;
        canLook = false;
        canCompare = false;
        listed = false;
        for (int& card : cards)
            card = 0;
    }

    // Card `i` (0 to 2); 0 (the back) outside.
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
    RECORD_PROPERTY(bool, looked, Looked, false)
    RECORD_PROPERTY(bool, canLook, CanLook, false)
    RECORD_PROPERTY(bool, canCompare, CanCompare, false)
    RECORD_PROPERTY(bool, listed, Listed, false)
    RECORD_PROPERTY(float, lastBet, LastBet, 0)
    RECORD_PROPERTY(int, cardType, CardType, 0)
    RECORD_PROPERTY(float, winAmount, WinAmount, 0)

private:
    int cards[kCards] = {};
};
