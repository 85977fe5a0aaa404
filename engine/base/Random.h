#pragma once
#include <cstddef>
#include <initializer_list>
#include <random>

namespace cocos2d {

// The engine's random numbers.  One generator, seeded from the system on first use; tests make it
// repeatable with seedRandom().  The C library's rand(), which games also use, is seeded through
// the same call.

// Seeds the engine generator and C rand() with `seed`, and pins the seed: later seedCRand() calls
// reseed C rand() with it instead of the clock, so a test run repeats exactly.
void seedRandom(unsigned seed);
// Back to unpredictable numbers: reseeds both generators from the system and unpins the seed.
void unpinRandomSeed();
// What games call in place of srand(time(nullptr)): the clock, or the pinned test seed.
void seedCRand();

std::mt19937& randomEngine();

// Forced draws, for tests that need the value an edge case names.  The values queued here are
// taken, in order, by the next calls of random(int, int), random(float, float),
// random(double, double), rand_0_1() and rand_minus1_1(), whichever comes; once the queue is
// empty the seeded generator resumes where it was (a forced draw consumes nothing from it).
// A queued value outside the range asked is clamped into it, with a log line: the result is
// never out of range.  An integer call rounds the value to the nearest integer first.
// C rand() is not affected.
void forceRandomValue(double value);
void forceRandomValues(std::initializer_list<double> values);
void clearForcedRandomValues();
size_t forcedRandomValuesLeft();

// Uniform integer in [min, max], both included (the bounds may come in either order).
int random(int min, int max);
// Uniform real in [min, max).
float random(float min, float max);
double random(double min, double max);
// Uniform real in [0, 1) and in [-1, 1).
float rand_0_1();
float rand_minus1_1();

} // namespace cocos2d
