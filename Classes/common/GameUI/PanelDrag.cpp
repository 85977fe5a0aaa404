/*
 * Turns successive finger points into panel movements: `begin` stores the first point, then `move`
 * returns the difference from the stored point and stores the new one.
 */
#include "common/GameUI/PanelDrag.h"

#include "2d/Node.h"

using namespace cocos2d;

Rect PanelDrag::centredRect(const Node* node)
{
    if (!node)
        return Rect();
    const Size size = node->getContentSize();
    const Vec2 at = node->getPosition();
    return Rect(at.x - size.width / 2, at.y - size.height / 2, size.width, size.height);
}

bool PanelDrag::begin(const Vec2& location, const Rect& area)
{
    // Stored even when the point lies outside `area`, so the caller must heed a false result.
    last = location;
    return area.containsPoint(location);
}

Vec2 PanelDrag::move(const Vec2& location)
{
    if (last.x == 0 || last.y == 0)
        return Vec2(0, 0);
    const Vec2 delta = location - last;
    last = location;
    return delta;
}
