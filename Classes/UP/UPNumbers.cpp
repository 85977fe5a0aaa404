/*
 * Works out what a roulette number is, which bet areas it wins and how far the ring turns to reach
 * it. classifyNumber is the base: winningAreas and areaCovers both translate its classes into area
 * numbers, and numbersCoveredBy asks areaCovers about each number in turn. planSpin takes its
 * target angle from getRotationByResult, which searches the two ring tables.
 */
#include "UP/UPNumbers.h"

#include "base/ccLog.h"

namespace {

// Together the two colour lists hold each number from 1 to 36 exactly once; 0 is in neither.
const int kRed[18] = {1, 3, 5, 7, 9, 12, 14, 16, 18, 19, 21, 23, 25, 27, 30, 32, 34, 36};
const int kBlack[18] = {2, 4, 6, 8, 10, 11, 13, 15, 17, 20, 22, 24, 26, 28, 29, 31, 33, 35};

constexpr float kSpinDegreesPerSecond = 70.0f;
constexpr float kThreeTurns = 1080.0f;

} // namespace

const int UP_RING_ORDER[UP_NUMBER_COUNT] = {0,  26, 3,  35, 12, 28, 7,  29, 18, 22, 9,  31, 14, 20, 1,  33, 16, 24, 5,
                                            10, 23, 8,  30, 11, 36, 13, 27, 6,  34, 17, 25, 2,  21, 4,  19, 15, 32};
// Parallel to UP_RING_ORDER: index 1 holds 26 there and 15 degrees here, so the two tables must
// change together.
const float UP_RING_ANGLES[UP_NUMBER_COUNT] = {5,   15,  25,  34,  44,  54,  64,  74,  83,  93,  103, 112, 122,
                                               132, 141, 151, 161, 171, 181, 190, 200, 210, 219, 229, 239, 249,
                                               258, 268, 278, 287, 297, 307, 316, 326, 336, 345, 355};

bool classifyNumber(int number, UPNumberClasses& classes)
{
    if (number < 0 || number > 36)
        return false;
    classes = UPNumberClasses();
    classes.number = number;
    if (number == 0)
        return true;
    classes.size = number <= 18 ? 2 : 1;
    for (int i = 0; i < 18 && classes.colour == 0; ++i) {
        if (kRed[i] == number)
            classes.colour = 1;
        else if (kBlack[i] == number)
            classes.colour = 2;
    }
    classes.parity = number % 2 == 1 ? 1 : 2;
    // Taking 1 off first keeps 12 in dozen 1 (11 / 12 + 1) and starts dozen 2 at 13.
    classes.dozen = (number - 1) / 12 + 1;
    int remainder = number % 3;
    // 34, 35 and 36 leave 1, 2 and 0, so they fall in columns 1, 2 and 3.
    classes.column = remainder == 0 ? 3 : remainder;
    return true;
}

std::vector<int> winningAreas(int number)
{
    UPNumberClasses c;
    if (!classifyNumber(number, c))
        return {};
    if (number == 0)
        return {0};
    // 17 is small, black, odd, in dozen 2 and column 2, which gives {17, 38, 42, 39, 44, 47}.
    // areaCovers uses the same area numbers and must agree.
    return {number,
            c.size == 1 ? 37 : 38,
            c.colour == 1 ? 41 : 42,
            c.parity == 1 ? 39 : 40,
            42 + c.dozen,
            c.column == 3 ? 48 : (c.column == 2 ? 47 : 46)};
}

bool areaCovers(int area, int number)
{
    UPNumberClasses c;
    if (!classifyNumber(number, c))
        return false;
    if (area >= 0 && area <= 36)
        return area == number;
    if (number == 0)
        return false;
    switch (area) {
    case 37: return c.size == 1;
    case 38: return c.size == 2;
    case 39: return c.parity == 1;
    case 40: return c.parity == 2;
    case 41: return c.colour == 1;
    case 42: return c.colour == 2;
    case 43: case 44: case 45: return c.dozen == area - 42;
    case 46: case 47: case 48: return c.column == area - 45;
    default: return false;
    }
}

std::vector<int> numbersCoveredBy(int area)
{
    std::vector<int> numbers;
    for (int n = 0; n < UP_NUMBER_COUNT; ++n)
        if (areaCovers(area, n))
            numbers.push_back(n);
    return numbers;
}

float getRotationByResult(int number)
{
    for (int i = 0; i < UP_NUMBER_COUNT; ++i)
        if (UP_RING_ORDER[i] == number)
            return UP_RING_ANGLES[i];
    cocos2d::log("UPGameLayer::getRotationByResult get a wrong value");
    return UP_RING_ANGLES[0];
}

UPSpinPlan planSpin(float ringRotation, int number)
{
    UPSpinPlan plan;
    plan.current = ringRotation;
    // A rotation of 725 becomes 5, while exactly 360 stays 360.
    while (plan.current > 360.0f)
        plan.current -= 360.0f;
    plan.target = getRotationByResult(number);
    // With current at most 360 and target at least 5, the three turns keep delta at 725 or more,
    // so the ring turns forward.
    plan.delta = plan.target + kThreeTurns - plan.current;
    plan.seconds = plan.delta / kSpinDegreesPerSecond;
    return plan;
}
