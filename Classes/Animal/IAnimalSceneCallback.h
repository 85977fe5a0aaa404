#pragma once
#include <cstdint>
#include <string>

namespace Animal {

// How the Animal delegate reports to its scene.
class IAnimalSceneCallback {
public:
    virtual ~IAnimalSceneCallback() = default;
    virtual void onLogin() = 0;
    virtual void onRoomState() = 0;
    virtual void onPlayResult() = 0;
    virtual void onSpareEvent(int32_t, int32_t) {}
    virtual void showWarning(const std::string& text) = 0;
    virtual void showWarningAndExit(const std::string& text) = 0;
    virtual void onSpareSignal() {}
    // The server refused the round's play (status 0): the board takes bets again.
    virtual void onPlayRefused() = 0;
};

} // namespace Animal
