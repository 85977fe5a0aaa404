#pragma once
// Readable stand-ins for the fishing pictures that are not installed: every frame of a set that
// the sprite-frame cache lacks becomes one placeholder picture of the given size and label, so a
// fish keeps one colour and its kind's number through all its frames and is drawn at the size of
// its hit shape.
#include "math/Geometry.h"

namespace cocos2d {
class Node;
}

#include <string>
#include <vector>

namespace fishing {

// Adds the placeholder for every name in `names` that the cache lacks (checked by the first name:
// a set comes from one sheet or from none). True when it made them.
bool ensureFrames(const std::vector<std::string>& names, const std::string& label, const cocos2d::Size& size);
// The frames of a fish kind's swim and death animations (and of its first picture).
void ensureFishFrames(int kind);
// Gives a sprite showing a fish kind's frames the anchor its pictures need: the real pictures'
// centre, or the placeholder's body origin, so the picture covers the body either way.
void anchorFishPicture(cocos2d::Node* sprite, int kind);

} // namespace fishing
