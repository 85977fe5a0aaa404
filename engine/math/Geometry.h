/*
 * Defines a size and an axis-aligned rectangle made of a Vec2 origin and a Size. Both are plain
 * values with public fields. The far edges and the middle are computed from origin and size on
 * each call, so changing a field never leaves them stale.
 */
#pragma once

#include "math/Vec2.h"

namespace cocos2d {

class Size {
public:
    float width = 0.0f;
    float height = 0.0f;

    Size() = default;
    Size(float w, float h) : width(w), height(h) {}
    // Explicit, like the conversion back to Vec2, so that points and sizes are not mixed by
    // accident.
    explicit Size(const Vec2& v) : width(v.x), height(v.y) {}

    void setSize(float w, float h) { width = w; height = h; }
    Size operator+(const Size& s) const { return Size(width + s.width, height + s.height); }
    Size operator-(const Size& s) const { return Size(width - s.width, height - s.height); }
    Size operator*(float a) const { return Size(width * a, height * a); }
    Size operator/(float a) const { return Size(width / a, height / a); }
    // Exact float comparison; sizes that differ by rounding are unequal.
    bool operator==(const Size& s) const { return width == s.width && height == s.height; }
    bool operator!=(const Size& s) const { return !(*this == s); }
    bool equals(const Size& s) const { return *this == s; }
    explicit operator Vec2() const { return Vec2(width, height); }

    static const Size ZERO;
};

// An axis-aligned rectangle: origin is the bottom-left corner.
class Rect {
public:
    Vec2 origin;
    Size size;

    Rect() = default;
    Rect(float x, float y, float w, float h) : origin(x, y), size(w, h) {}
    Rect(const Vec2& o, const Size& s) : origin(o), size(s) {}

    void setRect(float x, float y, float w, float h);
    float getMinX() const { return origin.x; }
    float getMidX() const { return origin.x + size.width * 0.5f; }
    // With a negative width this falls below getMinX(), which breaks the containment and overlap
    // tests.
    float getMaxX() const { return origin.x + size.width; }
    float getMinY() const { return origin.y; }
    float getMidY() const { return origin.y + size.height * 0.5f; }
    float getMaxY() const { return origin.y + size.height; }

    bool equals(const Rect& r) const { return origin == r.origin && size == r.size; }
    bool operator==(const Rect& r) const { return equals(r); }
    bool operator!=(const Rect& r) const { return !equals(r); }
    // Edges count as inside.
    bool containsPoint(const Vec2& p) const;
    // True when the rectangles overlap or touch.
    bool intersectsRect(const Rect& r) const;
    // A circle that only touches an edge counts as intersecting.
    bool intersectsCircle(const Vec2& centre, float radius) const;
    Rect unionWithRect(const Rect& r) const;
    // The union is finished as a temporary before the assignment, so merging a rectangle with
    // itself works.
    void merge(const Rect& r) { *this = unionWithRect(r); }

    static const Rect ZERO;
};

} // namespace cocos2d
