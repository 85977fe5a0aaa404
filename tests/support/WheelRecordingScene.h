#pragma once
// Records every report of a wheel's delegate as a line ("onLogin", "showWarning <text>").
#include "common/Wheel/IWheelSceneCallback.h"

#include <string>
#include <vector>

class WheelRecordingScene : public wheel::IWheelSceneCallback {
public:
    void onLogin() override { events.push_back("onLogin"); }
    void onRoomState() override { events.push_back("onRoomState"); }
    void onPlayResult() override { events.push_back("onPlayResult"); }
    void showWarning(const std::string& text) override { events.push_back("showWarning " + text); }
    void showWarningAndExit(const std::string& text) override { events.push_back("showWarningAndExit " + text); }
    void onPlayRefused() override { events.push_back("onPlayRefused"); }
    bool acceptsPlayResult() const override { return takesResults; }
    std::vector<std::string> events;
    bool takesResults = true; // false: the table is showing a round
};
