#pragma once
// What the boards that take chips on areas share (the betting tables, the roulette): the area
// under a point, the chip light beside the chosen chip, the pointer chip that follows the mouse in
// place of the system cursor, and the three flashes of a winning area.
#include "math/Geometry.h"
#include "math/Vec2.h"

#include <vector>

namespace cocos2d {
class Node;
}

namespace betboard {

constexpr int kNoArea = 100;
// Tag of the value label on the pointer chip.
constexpr int kPointerValueTag = 100;

// The first area whose rectangle contains the point, or kNoArea.
int areaAt(const std::vector<cocos2d::Rect>& rects, const cocos2d::Vec2& point);

// The chip light moves beside the chosen chip button, at (x - 1, y + 4), and shows.
void placeChipLight(cocos2d::Node* light, const cocos2d::Node* button);

// While the pointer is over an area the pointer chip shows there and the system cursor hides;
// otherwise the chip hides and the cursor is back.
void showPointerChip(cocos2d::Node* chip, bool overArea, const cocos2d::Vec2& point);
void setSystemCursorVisible(bool visible);

// Show, 0.5 s, hide, 0.5 s, ... three flashes in 2.5 seconds, ending hidden.
void blinkThreeTimes(cocos2d::Node* node);

// A chip may be chosen only while the gold is greater than its value.
inline bool chipAffordable(double gold, float value) { return gold > static_cast<double>(value); }

} // namespace betboard
