/*
 * Pure arithmetic for a 24-lamp fruit machine: nothing here keeps state between calls, so each
 * result depends on the arguments and the constant tables alone. A run is built from runSteps,
 * which gives its length, and runDelay, which is then asked once per step for the pause. The stake
 * and collect functions go through cutToInt, so odd float input ends as a bounded int.
 */
#include "SSGoo/SSGooRules.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace SSGoo {

const LampFruit LAMP_FRUITS[24] = {
    {0, false, "Y101"}, {0, true, "Y101"},  {2, false, "Y103"}, {4, false, "Y105"}, {4, true, "Y105"},  {9, false, nullptr},
    {0, false, "Y101"}, {1, true, "Y102"},  {1, false, "Y102"}, {3, false, "Y104"}, {6, true, "Y107"},  {6, false, "Y107"},
    {0, false, "Y101"}, {2, true, "Y103"},  {2, false, "Y103"}, {5, false, "Y106"}, {5, true, "Y106"},  {8, false, nullptr},
    {0, false, "Y101"}, {3, true, "Y104"},  {1, false, "Y102"}, {3, false, "Y104"}, {7, false, "Y108"}, {7, false, "Y108"},
};

const char* const FRUIT_IMAGES[10] = {"Fruit/item777_009.png", "Fruit/item777_008.png", "Fruit/item777_006.png",
                                      "Fruit/item777_007.png", "Fruit/item777_005.png", "Fruit/item777_010.png",
                                      "Fruit/item777_001.png", "Fruit/item777_002.png", "Fruit/item777_011.png",
                                      "Fruit/item777_012.png"};

int cutToInt(double value)
{
    // NaN is the one value unequal to itself. It has to go first, since it would pass both range
    // tests and reach the cast.
    if (!(value == value))
        return 0;
    // Casting a double outside the int range is undefined behaviour, so both ends are caught
    // before the cast.
    if (value >= 2147483647.0)
        return INT_MAX;
    if (value <= -2147483648.0)
        return INT_MIN;
    return static_cast<int>(value);
}

// C++ keeps the sign of the dividend in %, hence the second + 24: from 20 to 3 gives -17, then 7.
int ringDistance(int from, int to) { return ((to - from) % 24 + 24) % 24; }

int runSteps(int from, int to)
{
    int distance = ringDistance(from, to);
    // Gives 97 to 120 steps: from 20 to 3 is 7 + 96 = 103, and a run back to the same lamp is 120.
    return (distance == 0 ? 24 : distance) + 96;
}

float runDelay(int step, int total)
{
    int left = total - step;
    // Speeds up from 0.40 s at step 0 to 0 at step 5.
    if (step < 6)
        return static_cast<float>(5 - step) * 0.08f;
    // Slows down over the last six steps, from 0 with 6 left to 0.45 s with 1 left.
    if (left < 7)
        return static_cast<float>(6 - left) * 0.09f;
    return 0.01f;
}

float trailFade(float delay) { return std::min(5 * delay, 1.5f); }

void idleLamps(int index, int (&lamps)[3])
{
    for (int i = 0; i < 3; ++i)
        lamps[i] = (index + 8 * i) % 24;
}

int weightedFruit(int x)
{
    // The weights add up to 105. A draw of 55 loses 30 and 20, and the 5 left is below 15, so
    // index 2 is returned.
    static const int kWeights[10] = {30, 20, 15, 10, 10, 7, 5, 2, 3, 3};
    for (int i = 0; i < 10; ++i) {
        if (kWeights[i] > x)
            return i;
        x -= kWeights[i];
    }
    return -1;
}

float counterDelay(int step, int total)
{
    int left = total - step;
    return left >= 10 ? 0.03f : static_cast<float>(10 - left) * 0.05f;
}

StakeChange doubleStake(float stake, float cap)
{
    // With a cap of 50, a stake of 30 gives -10, so the stake becomes 50 and 20 is taken; a stake
    // of 20 becomes 40.
    int d = cutToInt(static_cast<double>(cap) - 2.0 * stake);
    if (d < 0)
        return {cap, -cutToInt(static_cast<double>(cap) - stake)};
    return {2 * stake, -cutToInt(stake)};
}

StakeChange halveStake(float stake)
{
    // Written as a negation so that NaN is also returned unchanged.
    if (!(stake > 1.0f))
        return {stake, 0};
    // Rounding the half up leaves the odd chip in the stake: 7 becomes 4 and gives 3 back.
    int d = cutToInt(static_cast<double>(stake) - std::ceil(static_cast<double>(stake) / 2));
    return {stake - static_cast<float>(d), d};
}

int collectStep(float win)
{
    // A win of 1240 gives 24.8, so 25 a tick; anything below 75 gives 1, so a collect always
    // advances.
    int step = cutToInt(std::round(static_cast<double>(win) / 50));
    return step > 1 ? step : 1;
}

std::string multiplierTitle(const std::string& format, int multiplier, bool* usedAsIs)
{
    size_t conversions = 0;
    size_t at = std::string::npos;
    bool onlyIntegers = true;
    for (size_t i = 0; i < format.size(); ++i) {
        if (format[i] != '%')
            continue;
        // Both characters of "%%" are skipped, or the second could be taken for the start of a
        // conversion.
        if (i + 1 < format.size() && format[i + 1] == '%') {
            ++i;
            continue;
        }
        ++conversions;
        if (i + 1 < format.size() && format[i + 1] == 'd')
            at = i;
        else
            onlyIntegers = false;
    }
    if (conversions != 1 || !onlyIntegers || at == std::string::npos) {
        if (usedAsIs)
            *usedAsIs = true;
        return format;
    }
    if (usedAsIs)
        *usedAsIs = false;
    // Only reached with exactly one "%d", so at + 2 is the text right behind it.
    std::string title = format.substr(0, at) + std::to_string(multiplier) + format.substr(at + 2);
    // "%%" reads as one "%", as it would in a format.
    for (size_t i = title.find("%%"); i != std::string::npos; i = title.find("%%", i + 1))
        title.erase(i, 1);
    return title;
}

} // namespace SSGoo
