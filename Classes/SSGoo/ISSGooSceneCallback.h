#pragma once
#include <string>

namespace SSGoo {

// How the fruit machine's delegate reports to its scene.
class ISSGooSceneCallback {
public:
    virtual void onLogin() = 0;
    virtual void onRoomState() = 0;
    virtual void onPlayResult() = 0;
    virtual void onDoubleUpResult() = 0;
    virtual void onReserved1() {}
    virtual void onReserved2() {}
    virtual void onReserved3() {}
    virtual void showWarning(const std::string& text) = 0;
    virtual void showWarningAndExit(const std::string& text) = 0;
    // The jackpot pool changed.
    virtual void onJackpot() = 0;
    // The server refused the spin (play) or the double-up; the text says why.
    virtual void onPlayRefused(const std::string& text) = 0;
    virtual void onDoubleUpRefused(const std::string& text) = 0;
    // Whether a play result now belongs to the round on the table (a spin was sent and is not yet
    // answered); any other is dropped before it changes what the round shows.
    virtual bool acceptsPlayResult() const { return true; }
    // The same for a double-up result (a double-up was sent and is not yet answered).
    virtual bool acceptsDoubleUpResult() const { return true; }
};

} // namespace SSGoo
