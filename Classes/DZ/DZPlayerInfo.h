#pragma once
// One seat of the hold'em table, by server seat, as the server told it. Stores only.
#include "common/RecordProperty.h"

class DZPlayerInfo {
public:
    static constexpr int kHoleCards = 2;

    DZPlayerInfo() { reset(); }
    virtual ~DZPlayerInfo() = default;
    DZPlayerInfo(const DZPlayerInfo&) = default;
    DZPlayerInfo& operator=(const DZPlayerInfo&) = default;

    // The seat's hand and identity back to empty; gold, chips, the flags and the win are kept.
    void reset();

    RECORD_PROPERTY(int, status, Status, 0)
    RECORD_PROPERTY(int, state, State, 0)
    RECORD_PROPERTY(float, handChips, HandChips, 0)
    RECORD_PROPERTY(float, spareValue, SpareValue, 0)
    RECORD_PROPERTY(float, bet, Bet, 0)
    RECORD_PROPERTY(float, gold, Gold, 0)
    RECORD_TEXT_PROPERTY(userId, UserId, "")
    RECORD_TEXT_PROPERTY(nickName, NickName, "")
    RECORD_TEXT_PROPERTY(address, Address, "")
    RECORD_BOOL_PROPERTY(seatFlag, SeatFlag, false)
    RECORD_PROPERTY(int, showdownValue, ShowdownValue, 0)
    RECORD_PROPERTY(float, winAmount, WinAmount, 0)

public:
    // Hole card j (0 or 1; another index reads 0 or false and writes nothing).
    int getHoleCard(int j) const { return isHoleIndex(j) ? holeCards[j] : 0; }
    void setHoleCard(int j, int code)
    {
        if (isHoleIndex(j))
            holeCards[j] = code;
    }
    bool isHoleBest(int j) const { return isHoleIndex(j) && holeBest[j]; }
    void setHoleBest(int j, bool flag)
    {
        if (isHoleIndex(j))
            holeBest[j] = flag;
    }

private:
    static bool isHoleIndex(int j) { return j >= 0 && j < kHoleCards; }
    int holeCards[kHoleCards] = {};
    bool holeBest[kHoleCards] = {};
};
