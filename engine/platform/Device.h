#pragma once

#include "math/Geometry.h"

namespace cocos2d {

// Facts about the machine the program runs on.
class Device {
public:
    // The primary screen's size in pixels. The environment variable QIX_SCREEN_SIZE ("1920x1080")
    // or setScreenSizeOverride() decides it for tests; without a display it is 1920 x 1080.
    static Size getScreenSize();
    // An empty size removes the override.
    static void setScreenSizeOverride(const Size& size);
};

} // namespace cocos2d
