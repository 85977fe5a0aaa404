#pragma once
// Waiting for what only a scripted peer brings about (a reply, a message) in a headless test.
#include "platform/HeadlessHarness.h"

#include <chrono>
#include <functional>
#include <thread>

// Steps frames of no simulated time until `done` holds: however long the peer takes to answer,
// the scene's clocks (heartbeats, timers, runs) stand still meanwhile.  False after `seconds` of
// real time.
inline bool waitWithClockStill(cocos2d::HeadlessHarness& harness, const std::function<bool()>& done, int seconds = 120)
{
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    while (!done()) {
        if (std::chrono::steady_clock::now() > until)
            return false;
        harness.step(0.0f);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}
