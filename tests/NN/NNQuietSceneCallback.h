#pragma once
// A Niu Niu scene callback that shows nothing: the delegate and the table's panels run without a
// table behind them (benchmarks, a node's own tests).
#include "NN/INNUISceneCallback.h"

#include <string>
#include <vector>

class NNQuietSceneCallback : public INNUISceneCallback {
public:
    void onLogin() override {}
    void onTableState() override {}
    void onSeatStatus() override {}
    void onGrabTurn(float, int) override {}
    void onGrabAnswer(int, bool) override {}
    void onBankerChosen(float) override {}
    void onBetPlaced(int) override {}
    void onDeal() override {}
    void onShowTurn(float) override {}
    void onHandShown(int) override {}
    void onGameResult(std::vector<int>, std::vector<std::string>, std::vector<bool>, std::vector<float>, std::vector<float>,
                      std::vector<bool>, std::vector<int>) override {}
    void onRegroup() override {}
    void onPlayerOffline(int) override {}
    void onPlayerOnline(int) override {}
    void onReserved() override {}
    void onGoldUpdate() override {}
    void onNotice(const std::string&, int) override {}
    void onTableRestore() override {}
    void showWarning(const std::string&, bool) override {}
    void onOwnCards() override {}
};
