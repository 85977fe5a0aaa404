#pragma once
// A Zha Jin Hua scene callback that shows nothing: the delegate runs without a table behind it
// (benchmarks, fuzzing).
#include "JH/IJHUISceneCallback.h"

#include <string>
#include <vector>

class JHQuietSceneCallback : public IJHUISceneCallback {
public:
    void onLogin() override {}
    void onContinue() override {}
    void onTableState() override {}
    void onPlayerList() override {}
    void onDeal() override {}
    void onCompare() override {}
    void onLookCards() override {}
    void onTurn() override {}
    void onAction() override {}
    void onGameResult(std::vector<int>, std::vector<int>, std::vector<bool>, std::vector<float>) override {}
    void onPlayerOffline(int) override {}
    void onPlayerOnline(int) override {}
    void onShowAllHands() override {}
    void onNotice(const std::string&, int) override {}
    void onRestoreHand() override {}
    void showWarning(const std::string&, bool) override {}
    void onOwnCards() override {}
};
