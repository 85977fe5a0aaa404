/*
 * Helpers for chip boards: finding the area under a point, placing chip markers and flashing a
 * node. They hold no state, and null nodes are accepted.
 */
#include "common/GameUI/BetBoard.h"

#include "2d/Node.h"
#include "actions/Actions.h"
#include "base/Director.h"
#include "platform/GLView.h"

namespace betboard {

using namespace cocos2d;

// Where rectangles overlap the lowest index wins. Results stay distinct from kNoArea, 100, for up
// to 100 rectangles.
int areaAt(const std::vector<Rect>& rects, const Vec2& point)
{
    for (size_t i = 0; i < rects.size(); ++i)
        if (rects[i].containsPoint(point))
            return static_cast<int>(i);
    return kNoArea;
}

void placeChipLight(Node* light, const Node* button)
{
    if (!light || !button)
        return;
    // The button's position is relative to its parent, so the light needs a parent with the same
    // coordinate space.
    light->setPosition(Vec2(button->getPositionX() - 1, button->getPositionY() + 4));
    light->setVisible(true);
}

void setSystemCursorVisible(bool visible)
{
    if (GLView* view = Director::getInstance()->getOpenGLView())
        view->setCursorVisible(visible);
}

void showPointerChip(Node* chip, bool overArea, const Vec2& point)
{
    if (chip) {
        chip->setVisible(overArea);
        if (overArea)
            chip->setPosition(point);
    }
    // Runs even without a chip, so the cursor still follows overArea.
    setSystemCursorVisible(!overArea);
}

void blinkThreeTimes(Node* node)
{
    if (!node)
        return;
    node->runAction(Sequence::create(Show::create(), DelayTime::create(0.5f), Hide::create(), DelayTime::create(0.5f),
                                     Show::create(), DelayTime::create(0.5f), Hide::create(), DelayTime::create(0.5f),
                                     Show::create(), DelayTime::create(0.5f), Hide::create(), nullptr));
}

} // namespace betboard
