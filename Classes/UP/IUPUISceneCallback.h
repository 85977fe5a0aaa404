#pragma once
#include <string>

// How the roulette's delegate reports to its scene.
class IUPUISceneCallback {
public:
    virtual void onLogin() = 0;
    virtual void onRoomState() = 0;
    virtual void onPlayResult() = 0;
    virtual void onGoldUpdate() = 0;
    virtual void onReserved1(int, int) {}
    virtual void onReserved2(int) {}
    virtual void onReserved3(int) {}
    virtual void showWarning(const std::string& text) = 0;
    virtual void showWarningAndExit(const std::string& text) = 0;
    // The server refused the play that was sent; the text says why.
    virtual void onPlayRefused(const std::string& text) = 0;
};
