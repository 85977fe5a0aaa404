#pragma once

namespace cocos2d {
class Animation;
}

// A frame animation over the numbered sprite frames format % first .. format % last, lasting
// `seconds` in all. A loop count of -1 runs practically for ever. Frames missing from the
// sprite-frame cache show as placeholders. Callers wrap the result in an Animate.
cocos2d::Animation* createFrameAnimation(const char* format, int first, int last, bool restore, float seconds,
                                         int loops);
