/*
 * Picks the spot where a chip lands on a betting area. Random draws around the centre are tried
 * first; if none fits, spots just below and just above the first label are tested, and a grid scan
 * over the area is the last resort. A place is the point the extent is offset from, so each test
 * shifts the extent by it before comparing with bounds and labels.
 */
#include "common/Betting/ChipPlacement.h"

#include "base/Random.h"

#include <algorithm>
#include <limits>

namespace betting {

using cocos2d::Rect;
using cocos2d::Vec2;

namespace {

float coveredArea(const Rect& a, const Rect& b)
{
    const float w = std::min(a.getMaxX(), b.getMaxX()) - std::max(a.getMinX(), b.getMinX());
    const float h = std::min(a.getMaxY(), b.getMaxY()) - std::max(a.getMinY(), b.getMinY());
    // Both lengths must be positive: for boxes apart on both axes, two negative lengths would
    // multiply into a positive area.
    return w > 0 && h > 0 ? w * h : 0;
}

// Where no draw fits: the place on a grid over the area nearest `draw` whose chip covers no
// label; where every place covers one, the place that covers the least of them.  A chip larger
// than the area stays at the draw.
Vec2 closestRoom(const ChipRoom& room, const Rect& extent, const Vec2& draw)
{
    constexpr float kStep = 4;
    const Rect& bounds = room.bounds;
    Vec2 best = draw;
    float bestCover = std::numeric_limits<float>::max();
    float bestDistance = std::numeric_limits<float>::max();
    // With bounds from 0 to 100 and an extent from -10 to 10, x runs 10, 14 and so on up to 90,
    // which keeps the whole chip inside.
    for (float x = bounds.getMinX() - extent.getMinX(); x <= bounds.getMaxX() - extent.getMaxX(); x += kStep)
        for (float y = bounds.getMinY() - extent.getMinY(); y <= bounds.getMaxY() - extent.getMaxY(); y += kStep) {
            const Rect box(Vec2(x, y) + extent.origin, extent.size);
            float cover = 0;
            for (const Rect& label : room.labels)
                if (label.intersectsRect(box)) // a chip touching a label counts as covering it
                    cover += 1 + coveredArea(box, label);
            const float distance = (x - draw.x) * (x - draw.x) + (y - draw.y) * (y - draw.y);
            // Cover decides first and distance only breaks ties; squared distances order the same
            // way, so no root is needed.
            if (cover < bestCover || (cover == bestCover && distance < bestDistance)) {
                best = Vec2(x, y);
                bestCover = cover;
                bestDistance = distance;
            }
        }
    return best;
}

} // namespace

cocos2d::Vec2 chipPlace(const ChipRoom& room, const cocos2d::Rect& extent)
{
    const Rect& bounds = room.bounds;
    auto fits = [&](const Vec2& place) {
        const Rect box(place + extent.origin, extent.size);
        // Both rectangles are axis-aligned, so checking two opposite corners is enough.
        if (bounds.size.width > 0 && !bounds.containsPoint(box.origin))
            return false;
        if (bounds.size.width > 0 && !bounds.containsPoint(Vec2(box.getMaxX(), box.getMaxY())))
            return false;
        for (const Rect& label : room.labels)
            if (label.intersectsRect(box))
                return false;
        return true;
    };
    const Vec2& centre = room.centre;
    Vec2 place = centre;
    for (int attempt = 0; attempt < 12; ++attempt) {
        place = Vec2(centre.x + cocos2d::random(-room.spread.x, room.spread.x), centre.y + cocos2d::random(-room.spread.y, room.spread.y));
        if (fits(place))
            return place;
    }
    // This also keeps front() below from running on an empty vector.
    if (room.labels.empty())
        return place;
    const Rect& name = room.labels.front();
    // For a name from y 40 to 60 and an extent from -10 to 10 this tries 29, then 71. The gap of 1
    // matters because intersectsRect counts touching edges as a hit.
    for (float y : {name.getMinY() - extent.getMaxY() - 1, name.getMaxY() - extent.getMinY() + 1}) {
        const Vec2 beside(place.x, y);
        if (fits(beside))
            return beside;
        if (fits(Vec2(centre.x, y)))
            return Vec2(centre.x, y);
    }
    return closestRoom(room, extent, place);
}

} // namespace betting
