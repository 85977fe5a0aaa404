/*
 * Applies, combines and inverts 2D affine transforms. Points take the whole transform, sizes only
 * its linear part, and rectangles go through their corners. Translate, rotate and scale each build
 * a small matrix and pass it to AffineTransformConcat as the first operand.
 */
#include "math/AffineTransform.h"

#include <algorithm>
#include <cmath>

namespace cocos2d {

const AffineTransform AffineTransform::IDENTITY = {1.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f};

AffineTransform AffineTransformMake(float a, float b, float c, float d, float tx, float ty)
{
    return AffineTransform{a, b, c, d, tx, ty};
}

Vec2 PointApplyAffineTransform(const Vec2& p, const AffineTransform& t)
{
    return Vec2(t.a * p.x + t.c * p.y + t.tx, t.b * p.x + t.d * p.y + t.ty);
}

// Leaves out tx and ty, since moving does not change an extent. Results can be negative: a quarter
// turn anticlockwise makes 10 by 4 into -4 by 10.
Size SizeApplyAffineTransform(const Size& s, const AffineTransform& t)
{
    return Size(t.a * s.width + t.c * s.height, t.b * s.width + t.d * s.height);
}

// Any corner can become an extreme after a rotation, so all four are compared. A 4 by 2 box at the
// origin, turned 90 degrees anticlockwise, gives origin (-2, 0) and size 2 by 4.
Rect RectApplyAffineTransform(const Rect& r, const AffineTransform& t)
{
    Vec2 corners[4] = {
        PointApplyAffineTransform(Vec2(r.getMinX(), r.getMinY()), t),
        PointApplyAffineTransform(Vec2(r.getMaxX(), r.getMinY()), t),
        PointApplyAffineTransform(Vec2(r.getMinX(), r.getMaxY()), t),
        PointApplyAffineTransform(Vec2(r.getMaxX(), r.getMaxY()), t),
    };
    float minX = corners[0].x, maxX = corners[0].x, minY = corners[0].y, maxY = corners[0].y;
    for (const Vec2& p : corners) {
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    return Rect(minX, minY, maxX - minX, maxY - minY);
}

AffineTransform AffineTransformMakeIdentity() { return AffineTransform::IDENTITY; }

AffineTransform AffineTransformTranslate(const AffineTransform& t, float tx, float ty)
{
    return AffineTransformConcat(AffineTransformMake(1, 0, 0, 1, tx, ty), t);
}

AffineTransform AffineTransformRotate(const AffineTransform& t, float angle)
{
    float s = std::sin(angle);
    float c = std::cos(angle);
    return AffineTransformConcat(AffineTransformMake(c, s, -s, c, 0, 0), t);
}

AffineTransform AffineTransformScale(const AffineTransform& t, float sx, float sy)
{
    return AffineTransformConcat(AffineTransformMake(sx, 0, 0, sy, 0, 0), t);
}

// Order matters: doubling and then moving by 5 takes x = 3 to 11, the reverse gives 16.
AffineTransform AffineTransformConcat(const AffineTransform& t1, const AffineTransform& t2)
{
    return AffineTransformMake(t1.a * t2.a + t1.b * t2.c, t1.a * t2.b + t1.b * t2.d,
                               t1.c * t2.a + t1.d * t2.c, t1.c * t2.b + t1.d * t2.d,
                               t1.tx * t2.a + t1.ty * t2.c + t2.tx, t1.tx * t2.b + t1.ty * t2.d + t2.ty);
}

// Compares exactly, so transforms that differ only by rounding are unequal.
bool AffineTransformEqualToTransform(const AffineTransform& t1, const AffineTransform& t2)
{
    return t1.a == t2.a && t1.b == t2.b && t1.c == t2.c && t1.d == t2.d && t1.tx == t2.tx &&
           t1.ty == t2.ty;
}

AffineTransform AffineTransformInvert(const AffineTransform& t)
{
    float det = t.a * t.d - t.b * t.c;
    if (det == 0.0f || !std::isfinite(det))
        return AffineTransform::IDENTITY;
    float inv = 1.0f / det;
    // The new translation undoes the old one in the inverted axes: scale 2 with tx = 6 inverts to
    // scale 0.5 with tx = -3.
    return AffineTransformMake(inv * t.d, -inv * t.b, -inv * t.c, inv * t.a,
                               inv * (t.c * t.ty - t.d * t.tx), inv * (t.b * t.tx - t.a * t.ty));
}

} // namespace cocos2d
