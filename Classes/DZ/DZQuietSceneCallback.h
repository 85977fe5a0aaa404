/*
 * Answers each scene callback with an empty body, so a delegate can run its logic with no nodes or
 * cocos2d scene. A pure virtual added to the interface needs an empty override here too, or this
 * class turns abstract and can no longer be created.
 */
#pragma once
// A scene callback that shows nothing: the delegate runs without a table behind it (benchmarks,
// fuzzing).
#include "DZ/IDZUISceneCallback.h"

class DZQuietSceneCallback : public IDZUISceneCallback {
public:
    void onLogin() override {}
    void onTableState() override {}
    void onHandStart() override {}
    void onPotChanged() override {}
    void dealHoleCards() override {}
    void onBoardCards(int) override {}
    void onTurn() override {}
    void onPlayerAction() override {}
    void onGameResult(std::vector<int>, std::vector<unsigned int>, std::vector<float>) override {}
    void onContinue() override {}
    void onPlayerOffline(int) override {}
    void onPlayerOnline(int) override {}
    void onHoleCards() override {}
    void onShowdown() override {}
    void onSeatWin(int) override {}
    void onSeatGoldAdded(int) override {}
    void onNotice(const std::string&, int) override {}
    void onOwnCards() override {}
    void showWarning(const std::string&, bool) override {}
};
