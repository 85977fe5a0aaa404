/*
 * Appends one line per callback to a single list, in the order the calls arrive, so a test can
 * check both which callbacks ran and their sequence. A seat, a text with its count or a text with
 * its flag follows the name after a space. The vectors of a game result stay out of the line and
 * are kept in members of their own. Nothing here clears the list, so a test that reuses a recorder
 * sees the earlier lines too.
 */
#pragma once
// Records every call of the Zha Jin Hua delegate on its table as a line.
#include "JH/IJHUISceneCallback.h"

#include <string>
#include <vector>

class JHRecordingScene : public IJHUISceneCallback {
public:
    void onLogin() override { events.push_back("onLogin"); }
    void onContinue() override { events.push_back("onContinue"); }
    void onTableState() override { events.push_back("onTableState"); }
    void onPlayerList() override { events.push_back("onPlayerList"); }
    void onDeal() override { events.push_back("onDeal"); }
    void onCompare() override { events.push_back("onCompare"); }
    void onLookCards() override { events.push_back("onLookCards"); }
    void onTurn() override { events.push_back("onTurn"); }
    void onAction() override { events.push_back("onAction"); }
    void onGameResult(std::vector<int> seats, std::vector<int> ids, std::vector<bool> bankers,
                      std::vector<float> amounts) override
    {
        events.push_back("onGameResult");
        // Each result replaces the last one, so after two results the list holds two lines but
        // these members only the second.
        resultSeats = seats;
        resultIds = ids;
        resultBankers = bankers;
        resultAmounts = amounts;
    }
    void onPlayerOffline(int seat) override { events.push_back("onPlayerOffline " + std::to_string(seat)); }
    void onPlayerOnline(int seat) override { events.push_back("onPlayerOnline " + std::to_string(seat)); }
    void onShowAllHands() override { events.push_back("onShowAllHands"); }
    void onNotice(const std::string& text, int count) override
    {
        events.push_back("onNotice " + text + " " + std::to_string(count));
    }
    void onRestoreHand() override { events.push_back("onRestoreHand"); }
    void showWarning(const std::string& text, bool leave) override
    {
        // The flag ends the line as 1 or 0: text "x" with true gives "showWarning x 1".
        events.push_back("showWarning " + text + (leave ? " 1" : " 0"));
    }
    void onOwnCards() override { events.push_back("onOwnCards"); }

    std::vector<std::string> events;
    std::vector<int> resultSeats, resultIds;
    std::vector<bool> resultBankers;
    std::vector<float> resultAmounts;
};
