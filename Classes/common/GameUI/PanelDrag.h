#pragma once
// One-finger dragging of a panel (result panels, history boards): a drag starts inside the
// panel's rectangle and the panel follows the finger's movement until the touch ends.
#include "math/Geometry.h"
#include "math/Vec2.h"

namespace cocos2d {
class Node;
}

class PanelDrag {
public:
    // The rectangle of a node's content size centred on its position (in its parent's space).
    static cocos2d::Rect centredRect(const cocos2d::Node* node);

    // Remembers the point; true (the touch is taken) when it lies inside `area`.
    bool begin(const cocos2d::Vec2& location, const cocos2d::Rect& area);
    // How far the panel moves for the finger now at `location`: zero while no drag runs (the last
    // point has a 0 coordinate), else the movement since the last point, which becomes `location`.
    cocos2d::Vec2 move(const cocos2d::Vec2& location);
    void end() { last = cocos2d::Vec2(0, 0); }
    void setLastPoint(const cocos2d::Vec2& point) { last = point; }
    const cocos2d::Vec2& lastPoint() const { return last; }

private:
    cocos2d::Vec2 last;
};
