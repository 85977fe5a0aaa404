#pragma once
// The Benz track of 32 cells and the arithmetic of the car's run round it.
#include "math/Vec2.h"

#include <array>
#include <string>

namespace Benz {

constexpr int kCells = 32;
constexpr float kSlowStep = 0.2f;  // seconds of the slowest cell move
constexpr float kFastStep = 0.03f; // seconds of a cruising cell move

// The first cell of each result (index 0 and results outside 1..8 take index 0's).
extern const int BENZ_RESULT_CELLS[9];
// Cell k (0..3) of the result's four cells.
int resultCell(int result, int k);
// The side of a cell: 0 the lower straight (1..8), 1 the right curve (9..16), 2 the upper
// straight (17..24), 3 the left curve (25..31 and 0).
int cellSide(int cell);
// Cells of a run from `current` to `target`: three laps and the way there (65 to 127).
int runSteps(int current, int target);
// Seconds after which the result shows: longer than the moves, so the win flash plays first.
float runSeconds(int steps, int ramp);
// Seconds of move `done` (0 first) of a run of `steps` cells speeding up and slowing over `ramp`.
float moveSeconds(int done, int steps, int ramp);
// The heading from a to b, degrees clockwise from straight up.
float headingTo(const cocos2d::Vec2& a, const cocos2d::Vec2& b);
// The four lamps the idle chase lights at `index`: eight cells apart.
std::array<int, 4> idleLamps(int index);

extern const char* const BENZ_CAR_IMAGES[5];
extern const char* const BENZ_AREA_IMAGES[9];
// The flown chip of chip button i is picture i + 1.
std::string chipImage(int picture);
// Result-panel pictures by result; empty outside 1..8.
std::string resultImage(int result);
std::string rateImage(int result);
// History pictures by value; empty outside 1..8.
std::string historyImage(int value, bool newest);

} // namespace Benz
