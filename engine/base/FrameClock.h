#pragma once

#include <functional>

namespace cocos2d {

// The clock the frame loop and the message budget read, in seconds of a monotonic clock. Tests
// replace it to give frames a known length.
namespace frameclock {

double now();
// Null puts the real clock back.
void setForTesting(std::function<double()> clock);

} // namespace frameclock
} // namespace cocos2d
