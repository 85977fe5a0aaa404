/*
 * Answers the show-hand scene interface with empty bodies, so a delegate's messages end in its own
 * room and player data. Nothing is stored between calls, and no call has to come before another.
 */
#pragma once
// A show-hand scene callback that shows nothing: the delegate runs without a table behind it
// (benchmarks, fuzzing).
#include "SH/ISHUISceneCallback.h"

#include <string>
#include <vector>

class SHQuietSceneCallback : public ISHUISceneCallback {
public:
    void onLogin() override {}
    void onTableState() override {}
    void onDealFirst() override {}
    void onPotChanged() override {}
    void onDealNext() override {}
    void onTurn() override {}
    void onAction() override {}
    // The three lists are taken by value, so they are built for the call and then dropped unread.
    void onGameResult(std::vector<int>, std::vector<int>, std::vector<float>) override {}
    void onContinue() override {}
    void onPlayerOffline(int) override {}
    void onPlayerOnline(int) override {}
    void onReserved() override {}
    void onShowdown() override {}
    void onHandWinner(int) override {}
    void onGoldChanged(int) override {}
    void onNotice(const std::string&, int) override {}
    void onRestoreHand() override {}
    void showWarning(const std::string&, bool) override {}
    void onChangeOffer(float) override {}
    void onCardChanged(int, int) override {}
    void onChangedCards() override {}
    void onOwnCards() override {}
};
