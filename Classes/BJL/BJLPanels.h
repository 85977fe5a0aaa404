#pragma once
#include "common/Betting/BettingPanels.h"

// Baccarat's banker panel, with the three bet allowances and the points of the last eleven rounds.
class BJLBankInfoNode : public BettingBankInfoPanel {
public:
    static BJLBankInfoNode* create();
    bool init() override;
    void setBetAllowance(double banker, double player, double tie);
    void setRecentPoints(const std::vector<int>& bankerPoints, const std::vector<int>& playerPoints);

    BJLBankInfoNode();
};

class BJLPlayerListNode : public BettingPlayerListPanel {
public:
    static BJLPlayerListNode* create();
    bool init() override;
};

class BJLRoomInfoNode : public BettingRoomLimitsPanel {
public:
    static BJLRoomInfoNode* create();
    bool init() override;
};

class BJLResultLayer : public BettingResultPanel {
public:
    static BJLResultLayer* create();
    bool init() override;
};
