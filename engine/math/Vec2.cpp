/*
 * Implements the lengths, angles, rotation and tolerant comparison of Vec2, and defines its
 * constants.
 */
#include "math/Vec2.h"

#include <cmath>

namespace cocos2d {

const Vec2 Vec2::ZERO(0.0f, 0.0f);
const Vec2 Vec2::ONE(1.0f, 1.0f);
const Vec2 Vec2::UNIT_X(1.0f, 0.0f);
const Vec2 Vec2::UNIT_Y(0.0f, 1.0f);
// Anchors are fractions of a node's size, from (0, 0) at bottom left to (1, 1) at top right.
const Vec2 Vec2::ANCHOR_MIDDLE(0.5f, 0.5f);
const Vec2 Vec2::ANCHOR_BOTTOM_LEFT(0.0f, 0.0f);
const Vec2 Vec2::ANCHOR_TOP_LEFT(0.0f, 1.0f);
const Vec2 Vec2::ANCHOR_BOTTOM_RIGHT(1.0f, 0.0f);
const Vec2 Vec2::ANCHOR_TOP_RIGHT(1.0f, 1.0f);
const Vec2 Vec2::ANCHOR_MIDDLE_RIGHT(1.0f, 0.5f);
const Vec2 Vec2::ANCHOR_MIDDLE_LEFT(0.0f, 0.5f);
const Vec2 Vec2::ANCHOR_MIDDLE_TOP(0.5f, 1.0f);
const Vec2 Vec2::ANCHOR_MIDDLE_BOTTOM(0.5f, 0.0f);

float Vec2::length() const { return std::sqrt(lengthSquared()); }

float Vec2::distance(const Vec2& v) const { return std::sqrt(distanceSquared(v)); }

float Vec2::distanceSquared(const Vec2& v) const
{
    float dx = v.x - x;
    float dy = v.y - y;
    return dx * dx + dy * dy;
}

float Vec2::getAngle() const { return std::atan2(y, x); }

float Vec2::getAngle(const Vec2& other) const
{
    // Cross and dot share the factor of both lengths, so neither vector needs normalizing. From
    // UNIT_X to UNIT_Y the result is +pi/2.
    return std::atan2(cross(other), dot(other));
}

void Vec2::normalize()
{
    float n = length();
    // A zero vector has no direction and stays zero, which avoids dividing by zero.
    if (n > 0.0f) {
        x /= n;
        y /= n;
    }
}

Vec2 Vec2::getNormalized() const
{
    Vec2 v(*this);
    v.normalize();
    return v;
}

Vec2 Vec2::rotateByAngle(const Vec2& pivot, float angle) const
{
    float c = std::cos(angle);
    float s = std::sin(angle);
    // Rotates the offset from the pivot: (2, 1) about (1, 1) by 90 degrees gives (1, 2).
    Vec2 d = *this - pivot;
    return pivot + Vec2(d.x * c - d.y * s, d.x * s + d.y * c);
}

bool Vec2::fuzzyEquals(const Vec2& v, float variance) const
{
    // Tests each axis separately, limits included.
    return std::fabs(x - v.x) <= variance && std::fabs(y - v.y) <= variance;
}

float Vec2::angle(const Vec2& a, const Vec2& b) { return a.getAngle(b); }

} // namespace cocos2d
