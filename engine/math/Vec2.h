/*
 * Defines the 2D vector on which the size, rectangle and transform code is built. Short operations
 * are inline here, while those needing <cmath> are in the source file. Methods such as add, scale
 * and normalize change the vector itself; the binary operators and the get methods return a new
 * value.
 */
#pragma once

namespace cocos2d {

// A point or a vector in 2D (engine units, y up).
class Vec2 {
public:
    float x = 0.0f;
    float y = 0.0f;

    Vec2() = default;
    Vec2(float xx, float yy) : x(xx), y(yy) {}

    void set(float xx, float yy) { x = xx; y = yy; }
    void setZero() { x = y = 0.0f; }
    bool isZero() const { return x == 0.0f && y == 0.0f; }

    Vec2 operator+(const Vec2& v) const { return Vec2(x + v.x, y + v.y); }
    Vec2 operator-(const Vec2& v) const { return Vec2(x - v.x, y - v.y); }
    Vec2 operator-() const { return Vec2(-x, -y); }
    Vec2 operator*(float s) const { return Vec2(x * s, y * s); }
    Vec2 operator/(float s) const { return Vec2(x / s, y / s); }
    Vec2& operator+=(const Vec2& v) { x += v.x; y += v.y; return *this; }
    Vec2& operator-=(const Vec2& v) { x -= v.x; y -= v.y; return *this; }
    Vec2& operator*=(float s) { x *= s; y *= s; return *this; }
    Vec2& operator/=(float s) { x /= s; y /= s; return *this; }
    // Exact comparison; use fuzzyEquals for computed values.
    bool operator==(const Vec2& v) const { return x == v.x && y == v.y; }
    bool operator!=(const Vec2& v) const { return !(*this == v); }
    // Orders by x, then by y, which suits sorted containers. A NaN component would break that
    // ordering.
    bool operator<(const Vec2& v) const { return x < v.x || (x == v.x && y < v.y); }

    void add(const Vec2& v) { *this += v; }
    void subtract(const Vec2& v) { *this -= v; }
    void scale(float s) { *this *= s; }
    void negate() { x = -x; y = -y; }

    float length() const;
    // Takes no square root, so prefer it when only comparing lengths, against a squared limit.
    float lengthSquared() const { return x * x + y * y; }
    float getLength() const { return length(); }
    float getLengthSq() const { return lengthSquared(); }
    float distance(const Vec2& v) const;
    float distanceSquared(const Vec2& v) const;
    float getDistance(const Vec2& v) const { return distance(v); }
    float dot(const Vec2& v) const { return x * v.x + y * v.y; }
    // Positive when v lies anticlockwise from this vector, negative when clockwise, and zero when
    // they are parallel.
    float cross(const Vec2& v) const { return x * v.y - y * v.x; }
    // Angle of this vector against the x axis in radians (anticlockwise positive).
    float getAngle() const;
    // Signed angle from this vector to `other` in radians.
    float getAngle(const Vec2& other) const;
    void normalize();
    Vec2 getNormalized() const;
    Vec2 getMidpoint(const Vec2& v) const { return Vec2((x + v.x) * 0.5f, (y + v.y) * 0.5f); }
    // t is not clamped: from (0, 0) to (10, 0), 0.25 gives x = 2.5 and 2 gives x = 20.
    Vec2 lerp(const Vec2& to, float t) const { return *this + (to - *this) * t; }
    // A quarter turn anticlockwise: (1, 0) becomes (0, 1).
    Vec2 getPerp() const { return Vec2(-y, x); }
    // A quarter turn clockwise: (1, 0) becomes (0, -1).
    Vec2 getRPerp() const { return Vec2(y, -x); }
    // Rotates by `angle` radians (anticlockwise) about `pivot`.
    Vec2 rotateByAngle(const Vec2& pivot, float angle) const;
    bool equals(const Vec2& v) const { return *this == v; }
    // The variance is the largest difference allowed on each axis, not a distance.
    bool fuzzyEquals(const Vec2& v, float variance) const;

    static float angle(const Vec2& a, const Vec2& b);

    static const Vec2 ZERO;
    static const Vec2 ONE;
    static const Vec2 UNIT_X;
    static const Vec2 UNIT_Y;
    static const Vec2 ANCHOR_MIDDLE;
    static const Vec2 ANCHOR_BOTTOM_LEFT;
    static const Vec2 ANCHOR_TOP_LEFT;
    static const Vec2 ANCHOR_BOTTOM_RIGHT;
    static const Vec2 ANCHOR_TOP_RIGHT;
    static const Vec2 ANCHOR_MIDDLE_RIGHT;
    static const Vec2 ANCHOR_MIDDLE_LEFT;
    static const Vec2 ANCHOR_MIDDLE_TOP;
    static const Vec2 ANCHOR_MIDDLE_BOTTOM;
};

// Allows the factor on the left, as in 2.0f * v.
inline Vec2 operator*(float s, const Vec2& v) { return v * s; }

using Point = Vec2;

} // namespace cocos2d
