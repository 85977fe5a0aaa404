/*
 * Implements the rectangle tests and union, and defines the constants of Size, Rect and Vec3. The
 * tests assume that width and height are not negative.
 */
#include "math/Geometry.h"

#include <algorithm>

#include "math/Vec3.h"

namespace cocos2d {

const Vec3 Vec3::ZERO(0.0f, 0.0f, 0.0f);
const Vec3 Vec3::ONE(1.0f, 1.0f, 1.0f);
const Size Size::ZERO(0.0f, 0.0f);
const Rect Rect::ZERO(0.0f, 0.0f, 0.0f, 0.0f);

void Rect::setRect(float x, float y, float w, float h)
{
    origin.set(x, y);
    size.setSize(w, h);
}

bool Rect::containsPoint(const Vec2& p) const
{
    return p.x >= getMinX() && p.x <= getMaxX() && p.y >= getMinY() && p.y <= getMaxY();
}

bool Rect::intersectsRect(const Rect& r) const
{
    return !(getMaxX() < r.getMinX() || r.getMaxX() < getMinX() || getMaxY() < r.getMinY() ||
             r.getMaxY() < getMinY());
}

bool Rect::intersectsCircle(const Vec2& centre, float radius) const
{
    // Clamps the centre to the nearest point of the rectangle. For x from 0 to 10, a centre at x =
    // 13 gives 10, so radius 3 just touches.
    float cx = std::max(getMinX(), std::min(centre.x, getMaxX()));
    float cy = std::max(getMinY(), std::min(centre.y, getMaxY()));
    return centre.distanceSquared(Vec2(cx, cy)) <= radius * radius;
}

// Empty rectangles count too: Rect::ZERO joined with (5, 5, 2, 2) gives (0, 0, 7, 7).
Rect Rect::unionWithRect(const Rect& r) const
{
    float minX = std::min(getMinX(), r.getMinX());
    float minY = std::min(getMinY(), r.getMinY());
    float maxX = std::max(getMaxX(), r.getMaxX());
    float maxY = std::max(getMaxY(), r.getMaxY());
    return Rect(minX, minY, maxX - minX, maxY - minY);
}

} // namespace cocos2d
