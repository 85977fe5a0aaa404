#pragma once
#include <cstdint>
#include <string>

namespace wheel {

// How a betting wheel's delegate reports to its scene (the Animal and Benz games alike).
class IWheelSceneCallback {
public:
    virtual ~IWheelSceneCallback() = default;
    virtual void onLogin() = 0;
    virtual void onRoomState() = 0;
    virtual void onPlayResult() = 0;
    virtual void onSpareEvent(int32_t, int32_t) {}
    virtual void showWarning(const std::string& text) = 0;
    virtual void showWarningAndExit(const std::string& text) = 0;
    virtual void onSpareSignal() {}
    // The server refused the round's play (status 0): the board takes bets again.
    virtual void onPlayRefused() = 0;
    // Whether a play result now belongs to the round on the table; any other is dropped (with a
    // log line) before it changes the round's figures.
    virtual bool acceptsPlayResult() const { return true; }
};

} // namespace wheel
