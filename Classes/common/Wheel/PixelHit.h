#pragma once
#include "math/Vec2.h"

namespace cocos2d {
class Sprite;
}

namespace wheel {

// True when `point` (in the sprite's parent space, taken one to one as texture pixels: the sprite
// drawn unscaled and unrotated) lies in the sprite's box over a texel whose alpha is not 0.
// Points on the box's far edges, a sprite without a texture and an empty frame are misses; no
// texel outside the sprite's frame is ever read.
bool isPixelHit(const cocos2d::Sprite* sprite, const cocos2d::Vec2& point);

} // namespace wheel
