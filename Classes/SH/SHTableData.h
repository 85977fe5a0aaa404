#pragma once
// The table data of show hand: the table as a whole and one seat.  The delegate writes them from
// the server's messages; the scene, the hands and the panels read copies.
#include "common/CardTable/CardTableRecords.h"

class SHRoomInfo : public CardTableRoomInfo {
public:
    static constexpr int kSeats = 5;

    SHRoomInfo() { reset(); }
    ~SHRoomInfo() override = default;
    SHRoomInfo(const SHRoomInfo&) = default;
    SHRoomInfo& operator=(const SHRoomInfo&) = default;

    // A new hand: no pot, the newest card the second; the room's own values and the turn stay.
    void reset()
    {
        setPot(0);
        spareSeat1 = spareSeat2 = spareSeat3 = -1;
        topCardIndex = 1;
        for (int i = 0; i < kSeats; ++i) {
            seatValues[i] = 0;
            seatFlags[i] = false;
            seatValueSet[i] = false;
        }
    }

    RECORD_PROPERTY(float, spareValue, SpareValue, 0)
    RECORD_PROPERTY(int, spareSeat1, SpareSeat1, -1)
    RECORD_PROPERTY(int, spareSeat2, SpareSeat2, -1)
    RECORD_PROPERTY(int, spareSeat3, SpareSeat3, -1)
    RECORD_PROPERTY(int, topCardIndex, TopCardIndex, 1)
    RECORD_PROPERTY(int, dealStartSeat, DealStartSeat, 0)
    RECORD_PROPERTY(float, callAmount, CallAmount, 0)
    RECORD_PROPERTY(float, turnExtra, TurnExtra, 0)
    RECORD_PROPERTY(float, maxBet, MaxBet, 0)
    RECORD_PROPERTY(float, showHandAmount, ShowHandAmount, 0)
    RECORD_PROPERTY(bool, turnFlag, TurnFlag, false)
    RECORD_PROPERTY(float, actionAmount, ActionAmount, 0)
    RECORD_PROPERTY(float, actionValue3, ActionValue3, 0)
    RECORD_PROPERTY(float, actionValue4, ActionValue4, 0)
    RECORD_PROPERTY(float, actionTotal, ActionTotal, 0)
    RECORD_PROPERTY(int, bestHandType, BestHandType, 0)

public:
    // Per-seat values nothing in the game reads; a value other than 0 marks the seat's as set.
    int getSeatValue(int seat) const { return inSeats(seat) ? seatValues[seat] : 0; }
    void setSeatValue(int seat, int value)
    {
        if (!inSeats(seat))
            return;
        seatValues[seat] = value;
        if (value != 0)
            seatValueSet[seat] = true;
    }
    bool getSeatValueSet(int seat) const { return inSeats(seat) && seatValueSet[seat]; }
    bool getSeatFlag(int seat) const { return inSeats(seat) && seatFlags[seat]; }
    void setSeatFlag(int seat, bool flag)
    {
        if (inSeats(seat))
            seatFlags[seat] = flag;
    }

private:
    static bool inSeats(int seat) { return seat >= 0 && seat < kSeats; }
    int seatValues[kSeats] = {};
    bool seatFlags[kSeats] = {};
    bool seatValueSet[kSeats] = {};
};

class SHPlayerInfo : public CardTableSeatInfo<5> {
public:
    SHPlayerInfo() { reset(); }
    ~SHPlayerInfo() override = default;
    SHPlayerInfo(const SHPlayerInfo&) = default;
    SHPlayerInfo& operator=(const SHPlayerInfo&) = default;

    // A new hand: the seat empty; its result, showdown values and win are kept.
    void reset()
    {
        resetSeat();
        cardCount = 0;
    }

    RECORD_PROPERTY(int, cardCount, CardCount, 0)
    RECORD_PROPERTY(int, showdownValue1, ShowdownValue1, 0)
    RECORD_PROPERTY(int, showdownValue2, ShowdownValue2, 0)
};
