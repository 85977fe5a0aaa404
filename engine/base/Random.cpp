/*
 * Draws the engine's random numbers from one shared generator, with a queue of forced values that
 * takes precedence. Each draw first tries to take a queued value, fits it into the requested range
 * and returns without touching the generator; otherwise a standard distribution uses the engine.
 * Nothing here locks the shared state, so concurrent callers need their own synchronisation.
 */
#include "base/Random.h"

#include "base/ccLog.h"

#include <cmath>
#include <cstdlib>
#include <ctime>
#include <deque>
#include <utility>

namespace cocos2d {

namespace {
struct RandomState {
    std::mt19937 engine{std::random_device{}()};
    bool pinned = false;
    unsigned seed = 0;
    std::deque<double> forced;
};

RandomState& state()
{
    // Built on first use, so a draw made during another file's static initialisation finds it
    // ready.
    static RandomState s;
    return s;
}

bool takeForced(double& value)
{
    std::deque<double>& forced = state().forced;
    if (forced.empty())
        return false;
    value = forced.front();
    forced.pop_front();
    return true;
}

// A forced real in [min, max): max itself lies outside, so it is clamped to the value just below.
template <typename Real> Real clampForcedReal(double value, Real min, Real max)
{
    // For [0, 1) in float this is about 0.99999994. An empty or reversed range leaves min as the
    // one accepted value.
    const Real highest = min < max ? std::nextafter(max, min) : min;
    // Compared as double: 0.99999999 cast to float first would become 1, which is outside [0, 1).
    if (value >= static_cast<double>(min) && value <= static_cast<double>(highest)) // not NaN
        return static_cast<Real>(value);
    const Real result = value > static_cast<double>(highest) ? highest : min;
    log("random: the forced value %g lies outside [%g, %g), %.9g is used", value,
        static_cast<double>(min), static_cast<double>(max), static_cast<double>(result));
    return result;
}

template <typename Real> Real uniformReal(Real min, Real max)
{
    double forced;
    if (takeForced(forced))
        return clampForcedReal(forced, min, max);
    // Real bounds are not swapped as integer ones are; a reversed, empty or NaN range gives min
    // and draws nothing.
    if (!(min < max))
        return min;
    Real r = std::uniform_real_distribution<Real>(min, max)(state().engine);
    return r < max ? r : min; // the distribution may round up to max
}
} // namespace

void seedRandom(unsigned seed)
{
    // Queued forced values survive reseeding and still come first.
    RandomState& s = state();
    s.engine.seed(seed);
    s.pinned = true;
    s.seed = seed;
    std::srand(seed);
}

void unpinRandomSeed()
{
    RandomState& s = state();
    s.pinned = false;
    std::random_device device;
    s.engine.seed(device());
    std::srand(device());
}

void seedCRand()
{
    const RandomState& s = state();
    // Only C rand() is reseeded; the engine generator keeps its sequence.
    std::srand(s.pinned ? s.seed : static_cast<unsigned>(std::time(nullptr)));
}

std::mt19937& randomEngine() { return state().engine; }

void forceRandomValue(double value) { state().forced.push_back(value); }

void forceRandomValues(std::initializer_list<double> values)
{
    for (double v : values)
        state().forced.push_back(v);
}

void clearForcedRandomValues() { state().forced.clear(); }
size_t forcedRandomValuesLeft() { return state().forced.size(); }

int random(int min, int max)
{
    // Swapped before anything else, since both the clamping and the distribution need min <= max.
    if (min > max)
        std::swap(min, max);
    double forced;
    if (takeForced(forced)) {
        // Halves round away from zero. For random(1, 6), a forced 6.4 gives 6, while 6.5 rounds to
        // 7 and is clamped to 6 with a log line.
        double rounded = std::isnan(forced) ? forced : std::round(forced);
        if (rounded >= min && rounded <= max)
            return static_cast<int>(rounded);
        int result = rounded > max ? max : min; // NaN goes to min
        log("random: the forced value %g lies outside [%d, %d], %d is used", forced, min, max,
            result);
        return result;
    }
    return std::uniform_int_distribution<int>(min, max)(state().engine);
}

float random(float min, float max) { return uniformReal(min, max); }
double random(double min, double max) { return uniformReal(min, max); }
float rand_0_1() { return uniformReal(0.0f, 1.0f); }
float rand_minus1_1() { return uniformReal(-1.0f, 1.0f); }

} // namespace cocos2d
