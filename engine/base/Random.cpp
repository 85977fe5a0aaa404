#include "base/Random.h"

#include <cstdlib>
#include <ctime>
#include <utility>

namespace cocos2d {

namespace {
struct RandomState {
    std::mt19937 engine{std::random_device{}()};
    bool pinned = false;
    unsigned seed = 0;
};

RandomState& state()
{
    static RandomState s;
    return s;
}

template <typename Real> Real uniformReal(Real min, Real max)
{
    if (!(min < max))
        return min;
    Real r = std::uniform_real_distribution<Real>(min, max)(state().engine);
    return r < max ? r : min; // the distribution may round up to max
}
} // namespace

void seedRandom(unsigned seed)
{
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
    std::srand(s.pinned ? s.seed : static_cast<unsigned>(std::time(nullptr)));
}

std::mt19937& randomEngine() { return state().engine; }

int random(int min, int max)
{
    if (min > max)
        std::swap(min, max);
    return std::uniform_int_distribution<int>(min, max)(state().engine);
}

float random(float min, float max) { return uniformReal(min, max); }
double random(double min, double max) { return uniformReal(min, max); }
float rand_0_1() { return uniformReal(0.0f, 1.0f); }
float rand_minus1_1() { return uniformReal(-1.0f, 1.0f); }

} // namespace cocos2d
