/*
 * Turns the scene calls into short texts in one list, in the order they arrive, so a test can
 * compare what a message caused with a literal list. Arguments that matter are written into the
 * text, while the lists of a result are kept beside it.
 */
#pragma once
// A show-hand table that records what the delegate tells it, for the delegate's and the nodes'
// tests.
#include "SH/ISHUISceneCallback.h"

#include <string>
#include <vector>

class SHRecordingScene : public ISHUISceneCallback {
public:
    void onLogin() override { events.push_back("onLogin"); }
    void onTableState() override { events.push_back("onTableState"); }
    void onDealFirst() override { events.push_back("onDealFirst"); }
    // Left out of the list, as are onContinue and onReserved; recording them would break tests
    // that compare the whole list.
    void onPotChanged() override {}
    void onDealNext() override { events.push_back("onDealNext"); }
    void onTurn() override { events.push_back("onTurn"); }
    void onAction() override { events.push_back("onAction"); }
    // Each result replaces the previous one's lists, while its event is added to those before.
    void onGameResult(std::vector<int> s, std::vector<int> i, std::vector<float> a) override
    {
        events.push_back("onGameResult");
        seats = s;
        ids = i;
        amounts = a;
    }
    void onContinue() override {}
    void onPlayerOffline(int seat) override { events.push_back("offline " + std::to_string(seat)); }
    void onPlayerOnline(int seat) override { events.push_back("online " + std::to_string(seat)); }
    void onReserved() override {}
    void onShowdown() override { events.push_back("onShowdown"); }
    void onHandWinner(int seat) override { events.push_back("winner " + std::to_string(seat)); }
    void onGoldChanged(int seat) override { events.push_back("gold " + std::to_string(seat)); }
    void onNotice(const std::string& text, int count) override
    {
        events.push_back("notice " + text + " " + std::to_string(count));
    }
    void onRestoreHand() override { events.push_back("onRestoreHand"); }
    // The trailing 1 or 0 is the exit flag, as in "warn bye 1".
    void showWarning(const std::string& text, bool exit) override { events.push_back("warn " + text + (exit ? " 1" : " 0")); }
    void onChangeOffer(float) override { events.push_back("offer"); }
    void onCardChanged(int seat, int changed) override
    {
        events.push_back("changed " + std::to_string(seat) + " " + std::to_string(changed));
    }
    void onChangedCards() override { events.push_back("onChangedCards"); }
    void onOwnCards() override { events.push_back("onOwnCards"); }
    // Grows until a test clears it, so a test clears it before checking that a message causes
    // nothing.
    std::vector<std::string> events;
    std::vector<int> seats, ids;
    std::vector<float> amounts;
};
