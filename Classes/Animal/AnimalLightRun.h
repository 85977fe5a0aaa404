#pragma once
// The arithmetic of the Animal board's light run round the 28 frames.
#include <vector>

namespace Animal {

constexpr float kRunTickSeconds = 0.01f;

// A frame the result may stop on (drawn with rand() among its three), or -1 for a result
// without a frame.
int pickFrameForResult(int result);
// Steps from `current` to `target` after three laps, or four with `extraLap`; a target of -1
// stops on frame 27.
int runStepCount(int target, int current, bool extraLap);
// Ticks to wait before each of `steps` steps: 50, 35, 25, 15, then 4s, then 15, 25, 35, 50.
std::vector<int> buildStepDelays(int steps);
// Whether step `step` of `steps` ticks: the first four, every even one and the last eight.
bool stepTicks(int step, int steps);
// The run's whole length in ticks (each step waits its delay plus one tick; one tick ends it).
int runTicks(const std::vector<int>& delays);
// The betting areas a stop on `frame` wins for `result`: the animal and its group. A result
// without a frame wins no area (the stop on frame 27 announces nothing).
std::vector<int> winningAreas(int result, int frame);

} // namespace Animal
