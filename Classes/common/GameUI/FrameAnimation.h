#pragma once

namespace cocos2d {
class Animation;
}

// A frame animation over the numbered sprite frames format % first .. format % last, lasting
// `seconds` in all. A loop count of -1 runs practically for ever. Frames missing from the
// sprite-frame cache all show one placeholder, that of the animation's name (the format without its
// frame number, "Animal/yanzi%04d.png" -> "Animal/yanzi.png"). Callers wrap the result in an Animate.
cocos2d::Animation* createFrameAnimation(const char* format, int first, int last, bool restore, float seconds,
                                         int loops);
