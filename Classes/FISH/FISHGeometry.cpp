/*
 * Turns pairs of points into clockwise headings and draws random points scaled to the window.
 * Shots and path actions share the heading rule, so barrels, bullets and swimming fish agree on
 * what an angle means. Edge and corner points fall outside the window and inner points well within
 * it. Nothing is kept between calls.
 */
#include "FISH/FISHGeometry.h"

#include "base/Director.h"
#include "base/Random.h"

#include <cmath>

namespace fishing {

namespace {
constexpr double kPi = 3.1415926;
float uniform(float a, float b) { return cocos2d::random(a, b); }
} // namespace

// Swapping atan2's usual arguments puts 0 at straight up and makes angles grow clockwise: a step
// of (3, 3) gives 45. Leftward slants come out negative, (-3, 3) giving -45, while a pure left
// step gives 270, so compare headings modulo 360.
float headingBetween(const cocos2d::Vec2& from, const cocos2d::Vec2& to)
{
    float dx = to.x - from.x;
    float dy = to.y - from.y;
    if (dy == 0.0f)
        return dx < 0.0f ? 270.0f : (dx > 0.0f ? 90.0f : 0.0f);
    if (dx == 0.0f)
        return dy >= 0.0f ? 0.0f : 180.0f;
    return static_cast<float>(std::atan2(static_cast<double>(dx), static_cast<double>(dy)) * 180.0 / kPi);
}

double toRadians(double degrees) { return degrees * kPi / 180.0; }

// For an 800 x 450 window, side 1 gives y from 675 to 720 and side 2 gives y from -270 to -225.
// Any side other than 1 to 3 counts as the right.
cocos2d::Vec2 edgePoint(int side, const cocos2d::Size& window)
{
    float w = window.width, h = window.height;
    switch (side) {
    case 1: {
        float x = uniform(-0.4f * w, 1.4f * w);
        return {x, uniform(1.5f * h, 1.6f * h)};
    }
    case 2: {
        float x = uniform(-0.4f * w, 1.4f * w);
        return {x, -uniform(0.5f * h, 0.6f * h)};
    }
    case 3: {
        float x = -uniform(0.3f * w, 0.4f * w);
        return {x, uniform(-0.6f * h, 1.6f * h)};
    }
    default: {
        float x = uniform(1.3f * w, 1.4f * w);
        return {x, uniform(-0.6f * h, 1.6f * h)};
    }
    }
}

cocos2d::Vec2 innerPoint(const cocos2d::Size& window)
{
    float x = uniform(0.2f * window.width, 0.8f * window.width);
    return {x, uniform(0.15f * window.height, 0.85f * window.height)};
}

cocos2d::Vec2 cornerPoint(int corner, const cocos2d::Size& window)
{
    float w = window.width, h = window.height;
    // The coin flip picks one of two strips that form an L around the corner. At height 450,
    // corner 5 gives either x -180 to -135 with y 225 to 630, or x -180 to 225 with y 585 to 630.
    // Offsets scale with height alone, so a wider window does not stretch the L.
    bool b = cocos2d::random(0, 1) == 1;
    float x = 0.0f, y = 0.0f;
    switch (corner) {
    case 5:
        x = b ? h * uniform(-0.4f, -0.3f) : h * uniform(-0.4f, 0.5f);
        y = b ? h * uniform(0.5f, 1.4f) : h * uniform(1.3f, 1.4f);
        break;
    case 6:
        x = b ? w + h * uniform(0.3f, 0.4f) : w + h * uniform(-0.5f, 0.4f);
        y = b ? h * uniform(0.5f, 1.4f) : h * uniform(1.3f, 1.4f);
        break;
    case 7:
        x = b ? h * uniform(-0.4f, -0.3f) : h * uniform(-0.4f, 0.5f);
        y = b ? h * uniform(-0.4f, 0.5f) : h * uniform(-0.4f, -0.3f);
        break;
    default:
        x = b ? w + h * uniform(0.3f, 0.4f) : w + h * uniform(-0.5f, 0.4f);
        y = b ? h * uniform(-0.4f, 0.5f) : h * uniform(-0.4f, -0.3f);
        break;
    }
    return {x, y};
}

cocos2d::Size windowSize() { return cocos2d::Director::getInstance()->getWinSize(); }

} // namespace fishing
