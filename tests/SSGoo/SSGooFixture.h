#pragma once
// The fruit machine's tests: the one-player table fixture in the portrait window.
#include "SSGoo/SSGooDelegate.h"
#include "SSGoo/SSGooGameLayer.h"
#include "support/OnePlayerTableFixture.h"

#include <string>
#include <vector>

// Records the delegate's reports.
class RecordingSSGooScene : public SSGoo::ISSGooSceneCallback {
public:
    void onLogin() override { events.push_back("onLogin"); }
    void onRoomState() override { events.push_back("onRoomState"); }
    void onPlayResult() override { events.push_back("onPlayResult"); }
    void onDoubleUpResult() override { events.push_back("onDoubleUpResult"); }
    void showWarning(const std::string& text) override { events.push_back("showWarning " + text); }
    void showWarningAndExit(const std::string& text) override { events.push_back("showWarningAndExit " + text); }
    void onJackpot() override { events.push_back("onJackpot"); }
    void onPlayRefused(const std::string& text) override { events.push_back("onPlayRefused " + text); }
    void onDoubleUpRefused(const std::string& text) override { events.push_back("onDoubleUpRefused " + text); }
    std::vector<std::string> events;
};

class SSGooFixture : public OnePlayerTableFixture {
protected:
    // Drawn in the portrait shape the board runs in; the screen stays 1920 x 1080.
    SSGooFixture() : OnePlayerTableFixture("QIX_SSGOO_PNG_DIR", cocos2d::Size(768, 1136), "1301") {}

    // Sounds are checked by the player's attempt to play them (the tests ship no sound files).
    int played(const std::string& name) const { return countLogged("cannot play Sound/SSGoo/" + name + ".mp3"); }
};
