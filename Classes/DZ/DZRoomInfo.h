#pragma once
// The hold'em table and the hand in progress, as the server told them: written by the game
// delegate, read by the scene, the action bar and the raise panel. Stores only.  The values every
// five-seat table keeps (room name, rake, pot, player count, own seat and gold, heartbeat value,
// turn seat) are the shared record's.
#include "common/CardTable/CardTableRecords.h"
#include "common/RecordProperty.h"

class DZRoomInfo : public CardTableRoomInfo {
public:
    static constexpr int kBoardCards = 5;

    DZRoomInfo() { reset(); }
    ~DZRoomInfo() override = default;
    DZRoomInfo(const DZRoomInfo&) = default;
    DZRoomInfo& operator=(const DZRoomInfo&) = default;

    // The pot, board, marker seats and the last result back to their start; the rest is kept.
    void reset();
    // The five board cards back to none: no code, none present, none best.
    void clearBoard();

    RECORD_PROPERTY(float, smallBlind, SmallBlind, 0)
    RECORD_TEXT_PROPERTY(loginText, LoginText, "")
    RECORD_PROPERTY(int, myResult, MyResult, 0)
    RECORD_PROPERTY(int, dealerSeat, DealerSeat, -1)
    RECORD_PROPERTY(int, smallBlindSeat, SmallBlindSeat, -1)
    RECORD_PROPERTY(int, bigBlindSeat, BigBlindSeat, -1)
    RECORD_PROPERTY(float, turnSeconds, TurnSeconds, 0)
    RECORD_PROPERTY(float, callAmount, CallAmount, 0)
    RECORD_PROPERTY(float, turnValue, TurnValue, 0)
    RECORD_PROPERTY(float, maxBet, MaxBet, 0)
    RECORD_BOOL_PROPERTY(turnFlag, TurnFlag, false)
    RECORD_PROPERTY(int, lastAction, LastAction, 0)
    RECORD_PROPERTY(int, lastActionSeat, LastActionSeat, 0)
    RECORD_PROPERTY(float, lastActionAmount, LastActionAmount, 0)
    RECORD_PROPERTY(float, actionValue1, ActionValue1, 0)
    RECORD_PROPERTY(float, actionValue2, ActionValue2, 0)
    RECORD_PROPERTY(float, lastSeatBet, LastSeatBet, 0)
    RECORD_PROPERTY(int, handType, HandType, 0)

public:
    // Board card k (0 to 4; another index reads 0 or false and writes nothing). A code other than
    // 0 also marks the card present; a 0 never clears that mark.
    int getBoardCard(int k) const;
    void setBoardCard(int k, int code);
    bool isBoardBest(int k) const;
    void setBoardBest(int k, bool flag);
    bool isBoardPresent(int k) const;

private:
    static bool isBoardIndex(int k) { return k >= 0 && k < kBoardCards; }
    int boardCards[kBoardCards] = {};
    bool boardBest[kBoardCards] = {};
    bool boardPresent[kBoardCards] = {};
};
