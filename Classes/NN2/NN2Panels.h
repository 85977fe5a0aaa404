/*
 * Declares the four panels of the hundred-player Niu Niu table, each a thin layer over a shared
 * betting panel that does the actual work. Only the bank panel adds a call, for the bet allowance
 * text.
 */
#pragma once
#include "common/Betting/BettingPanels.h"

// Hundred-player Niu Niu's banker panel, with the one bet amount.
class NN2BankInfoNode : public BettingBankInfoPanel {
public:
    static NN2BankInfoNode* create();
    bool init() override;
    void setBetAllowance(double amount);

    NN2BankInfoNode();
};

class NN2PlayerListNode : public BettingPlayerListPanel {
public:
    static NN2PlayerListNode* create();
    bool init() override;
};

class NN2RoomInfoNode : public BettingRoomLimitsPanel {
public:
    static NN2RoomInfoNode* create();
    bool init() override;
};

class NN2ResultLayer : public BettingResultPanel {
public:
    static NN2ResultLayer* create();
    bool init() override;
};
