/*
 * Works out a light run as single-frame steps: where it stops, how many steps lead there and how
 * long each waits. The board plays the list back tick by tick.
 */
#include "Animal/AnimalLightRun.h"

#include "Animal/AnimalTables.h"

#include <cstdlib>

namespace Animal {

namespace {
const int RUN_HEAD_DELAYS[4] = {50, 35, 25, 15};
const int RUN_TAIL_DELAYS[4] = {15, 25, 35, 50};
constexpr int kMiddleDelay = 4;
} // namespace

int pickFrameForResult(int result)
{
    if (result < 1 || result > 9)
        return -1;
    return RESULT_FRAMES[result][std::rand() % 3];
}

int runStepCount(int target, int current, bool extraLap)
{
    // From 20 to 2 without the extra lap: 84 + 2 - 20 = 66 steps, and (20 + 66) % 28 = 2.
    return (3 + (extraLap ? 1 : 0)) * kFrames + target - current;
}

std::vector<int> buildStepDelays(int steps)
{
    std::vector<int> delays(RUN_HEAD_DELAYS, RUN_HEAD_DELAYS + 4);
    // Head and tail take eight entries, so 66 steps get 58 middle ones.
    for (int i = 0; i < steps - 8; ++i)
        delays.push_back(kMiddleDelay);
    delays.insert(delays.end(), RUN_TAIL_DELAYS, RUN_TAIL_DELAYS + 4);
    return delays;
}

bool stepTicks(int step, int steps)
{
    return step == steps - 1 || step < 4 || step >= steps - 8 || step % 2 == 0;
}

int runTicks(const std::vector<int>& delays)
{
    int ticks = 1;
    for (int delay : delays)
        ticks += delay + 1;
    return ticks;
}

std::vector<int> winningAreas(int result, int frame)
{
    if (result < 1 || result > 9 || frame < 0 || frame >= kFrames)
        return {};
    const int animal = FRAME_ANIMALS[frame];
    // Animal 3 wins areas 3 and 10, animal 6 wins 6 and 11; 9 has no group.
    if (animal <= 4)
        return {animal, 10};
    if (animal <= 8)
        return {animal, 11};
    return {animal};
}

} // namespace Animal
