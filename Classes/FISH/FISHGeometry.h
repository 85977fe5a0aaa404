#pragma once
// The fishing game's one angle rule and its random points around and inside the window.
#include "math/Geometry.h"
#include "math/Vec2.h"

namespace fishing {

// The angle from `from` to `to` in degrees clockwise from straight up: 270 or 90 for a purely
// horizontal step (left, right), 0 or 180 for a purely vertical one (up, down), 0 for no step,
// atan2(dx, dy) in degrees otherwise.
float headingBetween(const cocos2d::Vec2& from, const cocos2d::Vec2& to);
// Degrees to radians with the game's constant.
double toRadians(double degrees);

// Window sides: 1 above the top, 2 below the bottom, 3 left of the left edge, 4 right of the right.
cocos2d::Vec2 edgePoint(int side, const cocos2d::Size& window);
cocos2d::Vec2 innerPoint(const cocos2d::Size& window);
// Corners 5 upper left, 6 upper right, 7 lower left, 8 lower right.
cocos2d::Vec2 cornerPoint(int corner, const cocos2d::Size& window);

// The window the game plays in (the design size of the fishing screen mode while it runs).
cocos2d::Size windowSize();

} // namespace fishing
