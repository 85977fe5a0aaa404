#pragma once
// The slide-in panels of the card tables (action bars, raise panels): a request to show or hide
// slides the node between its hidden and shown places; a request that comes while a slide runs
// is dropped, not queued.
#include "math/Vec2.h"

namespace cocos2d {
class Node;
}

class SlidePanel {
public:
    SlidePanel(const cocos2d::Vec2& hiddenAt, const cocos2d::Vec2& shownAt, float seconds)
        : hiddenAt(hiddenAt), shownAt(shownAt), seconds(seconds)
    {
    }
    // Showing places the node at its hidden place and moves it to the shown one; hiding moves it to
    // the hidden place. The node is visible during the slide and ends as requested. False when a
    // slide is running (the request is dropped).
    bool slide(cocos2d::Node* node, bool show);
    bool isMoving() const { return moving; }
    bool isShown() const { return shown; }
    const cocos2d::Vec2& getHiddenPosition() const { return hiddenAt; }
    const cocos2d::Vec2& getShownPosition() const { return shownAt; }

private:
    cocos2d::Vec2 hiddenAt;
    cocos2d::Vec2 shownAt;
    float seconds;
    bool moving = false;
    bool shown = false;
};
