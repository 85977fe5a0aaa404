#pragma once
// Waiting for what only a scripted peer brings about (a reply, a message) in a headless test.
#include "platform/HeadlessHarness.h"

#include <chrono>
#include <functional>
#include <thread>

// Steps frames of `dt` (the harness's own frame where negative) until `done` holds, resting `rest`
// of real time after each so that the peer's messages come in.  False after `seconds` of real
// time: the deadline only guards against a hang, however slowly the machine steps.
inline bool stepFramesUntil(cocos2d::HeadlessHarness& harness, const std::function<bool()>& done, int seconds,
                            float dt = -1.0f, std::chrono::microseconds rest = std::chrono::milliseconds(1))
{
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    while (!done()) {
        if (std::chrono::steady_clock::now() > until)
            return false;
        harness.step(dt);
        std::this_thread::sleep_for(rest);
    }
    return true;
}

// Steps frames of no simulated time until `done` holds: however long the peer takes to answer,
// the scene's clocks (heartbeats, timers, runs) stand still meanwhile.  False after `seconds` of
// real time.
inline bool waitWithClockStill(cocos2d::HeadlessHarness& harness, const std::function<bool()>& done, int seconds = 120)
{
    return stepFramesUntil(harness, done, seconds, 0.0f);
}
