#pragma once
// The roulette's round result over the dimmed table: the number, the round's win and the total bet.
#include "common/Betting/BettingPanels.h"

struct UPResultRecord {
    int number = 0;
    float winAmount = 0;
    float totalBet = 0;
};

class UPResultLayer : public BettingResultPanel {
public:
    static UPResultLayer* create();
    bool init() override;
    // The layout root back at the window's centre.
    void recentre();
    void setResult(const UPResultRecord& record);
};
