/*
 * Reads the steady clock unless a replacement function is installed.
 */
#include "base/FrameClock.h"

#include <chrono>
#include <utility>

namespace cocos2d {
namespace frameclock {

namespace {
std::function<double()>& replacement()
{
    // Created on first use, so it is ready even for calls made during static initialization. Empty
    // means the real clock.
    static std::function<double()> clock;
    return clock;
}
} // namespace

double now()
{
    if (const auto& clock = replacement())
        return clock();
    using Seconds = std::chrono::duration<double>;
    return Seconds(std::chrono::steady_clock::now().time_since_epoch()).count();
}

void setForTesting(std::function<double()> clock) { replacement() = std::move(clock); }

} // namespace frameclock
} // namespace cocos2d
