#pragma once
// The fruit machine's tests: the one-player table fixture in the portrait window.
#include "SSGoo/SSGooDelegate.h"
#include "SSGoo/SSGooGameLayer.h"
#include "support/OnePlayerTableFixture.h"
#include "base/Director.h"
#include "renderer/Renderer.h"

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
    // The program's landscape window on a screen of 1920 x 1080 (80 % of its width showing the
    // hall's 1136 x 640); the game turns it portrait on entering and back on leaving.
    SSGooFixture()
        : OnePlayerTableFixture("QIX_SSGOO_PNG_DIR", cocos2d::Size(1136, 640), cocos2d::Size(1536, 1536.0f * 640 / 1136),
                                "1301")
    {
    }

    // The window's frame and design sizes and, when drawing, the offscreen surface's.
    void expectWindow(const cocos2d::Size& frame, const cocos2d::Size& design)
    {
        const cocos2d::Size f = harness->view()->getFrameSize();
        const cocos2d::Size d = harness->view()->getDesignResolutionSize();
        EXPECT_NEAR(f.width, frame.width, 0.01f);
        EXPECT_NEAR(f.height, frame.height, 0.01f);
        EXPECT_NEAR(d.width, design.width, 0.5f);
        EXPECT_NEAR(d.height, design.height, 0.5f);
        const cocos2d::Size visible = cocos2d::Director::getInstance()->getVisibleSize();
        EXPECT_NEAR(visible.width, design.width, 0.5f);
        EXPECT_NEAR(visible.height, design.height, 0.5f);
        if (cocos2d::Renderer* r = harness->renderer()) {
            EXPECT_NEAR(r->getTargetWidth(), design.width, 1.0f);
            EXPECT_NEAR(r->getTargetHeight(), design.height, 1.0f);
        }
    }
    static cocos2d::Size portraitFrame() { return cocos2d::Size(620.62f, 918.0f); }
    static cocos2d::Size landscapeFrame() { return cocos2d::Size(1632.0f, 919.44f); }

    // Sounds are checked by the player's attempt to play them (the tests ship no sound files).
    int played(const std::string& name) const { return countLogged("cannot play Sound/SSGoo/" + name + ".mp3"); }
};
