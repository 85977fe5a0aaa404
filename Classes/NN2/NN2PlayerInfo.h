#pragma once
#include "common/Betting/BettingProtocol.h"
#include "common/Betting/BettingProperties.h"

// The hundred-player Niu Niu player's own data; like baccarat's, with the bet allowance: how much
// more the player may bet this round.
class NN2PlayerInfo {
    BETTING_TEXT_PROPERTY(loginName, LoginName, "")
    BETTING_TEXT_PROPERTY(userId, UserId, "")
    BETTING_PROPERTY(double, gold, Gold, 0)
    BETTING_PROPERTY(double, roundBet, RoundBet, 0)
    BETTING_PROPERTY(double, spareDouble, SpareDouble, 0)
    BETTING_PROPERTY(double, score, Score, 0)
    BETTING_PROPERTY(double, betAllowance, BetAllowance, 0)

public:
    NN2PlayerInfo() = default;
    NN2PlayerInfo(const NN2PlayerInfo&) = default;
    NN2PlayerInfo& operator=(const NN2PlayerInfo&) = default;
    ~NN2PlayerInfo() = default;

    float ownBets[betting::kNiuniu2Areas] = {};
    float getOwnBet(int area) const { return area >= 0 && area < betting::kNiuniu2Areas ? ownBets[area] : 0.0f; }
    void setOwnBet(int area, float value)
    {
        if (area >= 0 && area < betting::kNiuniu2Areas)
            ownBets[area] = value;
    }
    // Zeroes the own bets and the round's stake; the whole allowance is half the gold again.
    void clearOwnBets()
    {
        for (float& bet : ownBets)
            bet = 0;
        betAllowance = gold / 2;
        roundBet = 0;
    }
};
