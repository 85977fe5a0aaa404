#pragma once

#include "math/Geometry.h"

namespace cocos2d {

// Pixel size of the primary screen: the display bounds when a real video driver is available,
// otherwise (no display, SDL's dummy or offscreen driver) 1920 x 1080.
Size getPrimaryScreenSize();

// Tests fix the answer here; Size::ZERO goes back to asking the system.
void setPrimaryScreenSizeOverride(const Size& size);

} // namespace cocos2d
