/*
 * Counts a time down frame by frame: `start` sets the time and the first tick mark, and `advance`
 * subtracts the frame's time, then derives share, colour, end and tick from what is left.
 */
#include "common/GameUI/TurnClock.h"

#include <algorithm>
#include <cmath>

bool TurnClock::start(float seconds, bool wholeSecondTicks)
{
    shade = Colour();
    running = std::isfinite(seconds) && seconds > 0;
    nextTick = 5;
    if (wholeSecondTicks && running && seconds < 5)
        nextTick = static_cast<int>(std::floor(seconds));
    total = left = running ? seconds : 0;
    return running;
}

TurnClock::Step TurnClock::advance(float dt)
{
    Step step;
    if (!running)
        return step;
    left -= dt;
    const float p = left / total * 100.0f;
    step.percent = p;
    if (p > 70)
        shade.red = std::min(255, static_cast<int>(255 - (p - 70) * 5));
    else if (p > 30)
        shade.green = std::min(255, static_cast<int>((p - 30) * 5 + 45));
    else if (p > 0)
        shade.green = 45;
    else {
        running = false;
        step.ended = true;
    }
    // At most one tick per frame; after the mark for 0, `nextTick` is -1 and no more follow.
    if (static_cast<double>(left) - nextTick < 0.01 && nextTick >= 0) {
        --nextTick;
        step.tick = true;
    }
    return step;
}
