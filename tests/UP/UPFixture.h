/*
 * Gives the roulette tests a recorder for the delegate's callbacks and a fixture that opens the
 * table at 1136 x 640 for room 1401. The recorder keeps the calls as strings in the order they
 * came, so a test compares one list to check calls, texts and order together. The fixture adds the
 * point to tap for a betting area.
 */
#pragma once
// The roulette's tests: the one-player table fixture in the landscape window.
#include "UP/UPGameDelegate.h"
#include "UP/UPGameLayer.h"
#include "UP/UPHistoryNode.h"
#include "support/OnePlayerTableFixture.h"

#include <string>
#include <vector>

// Records the delegate's reports ("onRoomState", "showWarning <text>").
class RecordingUPScene : public IUPUISceneCallback {
public:
    void onLogin() override { events.push_back("onLogin"); }
    void onRoomState() override { events.push_back("onRoomState"); }
    void onPlayResult() override { events.push_back("onPlayResult"); }
    void onGoldUpdate() override { events.push_back("onGoldUpdate"); }
    void showWarning(const std::string& text) override { events.push_back("showWarning " + text); }
    void showWarningAndExit(const std::string& text) override { events.push_back("showWarningAndExit " + text); }
    void onPlayRefused(const std::string& text) override { events.push_back("onPlayRefused " + text); }
    std::vector<std::string> events;
};

class UPFixture : public OnePlayerTableFixture {
protected:
    UPFixture() : OnePlayerTableFixture("QIX_UP_PNG_DIR", cocos2d::Size(1136, 640), "1401") {}

    static cocos2d::Vec2 areaPoint(UPGameLayer* board, int area)
    {
        // The middle of the area keeps a tap clear of its neighbours' borders.
        cocos2d::Rect r = board->getAreaRect(area);
        return cocos2d::Vec2(r.getMidX(), r.getMidY());
    }
};
