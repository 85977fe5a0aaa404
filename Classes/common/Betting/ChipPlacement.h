#pragma once
// Where a chip lies on a betting area: spread around the area's centre as the game spreads it,
// inside the area and clear of the labels the player reads there.
#include "math/Geometry.h"

#include <vector>

namespace betting {

struct ChipRoom {
    cocos2d::Rect bounds;              // the area; an empty one bounds nothing
    std::vector<cocos2d::Rect> labels; // the area's name first, then its amounts
    cocos2d::Vec2 centre;
    cocos2d::Vec2 spread; // the draws reach this far from the centre, either way
};

// The place of a chip drawn as `extent` around its position (its picture and whatever it
// carries), in the room's coordinates.
cocos2d::Vec2 chipPlace(const ChipRoom& room, const cocos2d::Rect& extent);

} // namespace betting
