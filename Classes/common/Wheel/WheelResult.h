#pragma once
// The steps the betting wheels' result panels share.
#include <string>

namespace cocos2d {
class Node;
class Sprite;
} // namespace cocos2d

namespace wheel {

// Runs a fresh timeline of `layout` on `root` in place of the clip played before, adds the clip `first`..`last` as `name` and plays
// once the clip `played` (by default the one added; a layout may bring its own under another name).
void playFreshClip(cocos2d::Node* root, const char* layout, const char* name, int first, int last,
                   const char* played = nullptr);

// The sprite shows the named frame.  A stand-in for a frame that is not shipped keeps the size the
// sprite has (its layout's), instead of shrinking the picture to the default placeholder.
void showFrameKeepingSize(cocos2d::Sprite* sprite, const std::string& frameName);

// The sprite shows the named frame (as above), or is hidden when the name is empty.
void showFrameOrHide(cocos2d::Sprite* sprite, const std::string& frameName);

struct CupFrames {
    const char* winCup;
    const char* winSecond;
    const char* loseCup;
    const char* loseSecond;
};
// The win cup for a win of 0 or more, else the lose cup; true for the win.
bool showCup(cocos2d::Sprite* cup, cocos2d::Sprite* second, float win, const CupFrames& frames);

// The round's win as the panel shows it, never in exponent form (12.5, -30, 1234567).
std::string resultAmountText(float win);

} // namespace wheel
