#pragma once
// The table data of Zha Jin Hua: the table as a whole and one seat.  The delegate writes them from
// the server's messages; the scene and the action panel read copies.
#include "common/CardTable/CardTableRecords.h"

class JHRoomInfo : public CardTableRoomInfo {
public:
    JHRoomInfo() { reset(); }
    ~JHRoomInfo() override = default;
    JHRoomInfo(const JHRoomInfo&) = default;
    JHRoomInfo& operator=(const JHRoomInfo&) = default;

    // A new hand: no banker (-1), no stake, cap or pot; the room's own values stay.
    void reset()
    {
        bankerSeat = -1;
        stake = 0;
        maxStake = 0;
        setPot(0);
    }

    RECORD_PROPERTY(float, topBet, TopBet, 0)
    RECORD_PROPERTY(int, bankerSeat, BankerSeat, -1)
    RECORD_PROPERTY(float, stake, Stake, 0)
    RECORD_PROPERTY(float, maxStake, MaxStake, 0)
    RECORD_PROPERTY(int, challengerSeat, ChallengerSeat, 0)
    RECORD_PROPERTY(int, challengedSeat, ChallengedSeat, 0)
    RECORD_PROPERTY(bool, challengerWon, ChallengerWon, false)
    RECORD_PROPERTY(int, lookSeat, LookSeat, 0)
};

class JHPlayerInfo : public CardTableSeatInfo<3> {
public:
    JHPlayerInfo() { reset(); }
    ~JHPlayerInfo() override = default;
    JHPlayerInfo(const JHPlayerInfo&) = default;
    JHPlayerInfo& operator=(const JHPlayerInfo&) = default;

    // A new hand: the seat empty; its result, look, last bet, hand type and win are kept until a
    // message writes them.
    void reset()
    {
        resetSeat();
        canLook = false;
        canCompare = false;
        listed = false;
    }

    RECORD_PROPERTY(bool, looked, Looked, false)
    RECORD_PROPERTY(bool, canLook, CanLook, false)
    RECORD_PROPERTY(bool, canCompare, CanCompare, false)
    RECORD_PROPERTY(bool, listed, Listed, false)
    RECORD_PROPERTY(float, lastBet, LastBet, 0)
    RECORD_PROPERTY(int, cardType, CardType, 0)
};
