/*
 * Holds one player's figures for a baccarat round as a plain copyable value. The per-area bets sit
 * in a fixed array behind range-checked accessors.
 */
#pragma once
#include "common/Betting/BettingProtocol.h"
#include "common/Betting/BettingProperties.h"

// The baccarat player's own data: login, gold, score and the own bets of the round.
class BJLPlayerInfo {
    BETTING_TEXT_PROPERTY(loginName, LoginName, "")
    BETTING_TEXT_PROPERTY(userId, UserId, "")
    BETTING_PROPERTY(double, gold, Gold, 0)
    BETTING_PROPERTY(double, roundBet, RoundBet, 0)
    BETTING_PROPERTY(double, spareDouble, SpareDouble, 0)
    BETTING_PROPERTY(double, score, Score, 0)
    BETTING_PROPERTY(int, spareInt, SpareInt, 0)

public:
    BJLPlayerInfo() = default;
    BJLPlayerInfo(const BJLPlayerInfo&) = default;
    BJLPlayerInfo& operator=(const BJLPlayerInfo&) = default;
    ~BJLPlayerInfo() = default;

    float ownBets[betting::kBaccaratAreas] = {};
    // An area outside 0 to kBaccaratAreas - 1 reads as 0, the same as an area without a bet, and
    // setOwnBet ignores a write to it.
    float getOwnBet(int area) const { return area >= 0 && area < betting::kBaccaratAreas ? ownBets[area] : 0.0f; }
    void setOwnBet(int area, float value)
    {
        if (area >= 0 && area < betting::kBaccaratAreas)
            ownBets[area] = value;
    }
    void clearOwnBets()
    {
        for (float& bet : ownBets)
            bet = 0;
    }
};
