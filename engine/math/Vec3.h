/*
 * Defines a 3D float vector with basic arithmetic, dot product and length. It is a plain value:
 * compound operators change it in place, the others return a new one.
 */
#pragma once

#include <cmath>

namespace cocos2d {

class Vec3 {
public:
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    Vec3() = default;
    Vec3(float xx, float yy, float zz) : x(xx), y(yy), z(zz) {}

    void set(float xx, float yy, float zz) { x = xx; y = yy; z = zz; }
    bool isZero() const { return x == 0.0f && y == 0.0f && z == 0.0f; }

    Vec3 operator+(const Vec3& v) const { return Vec3(x + v.x, y + v.y, z + v.z); }
    Vec3 operator-(const Vec3& v) const { return Vec3(x - v.x, y - v.y, z - v.z); }
    Vec3 operator-() const { return Vec3(-x, -y, -z); }
    Vec3 operator*(float s) const { return Vec3(x * s, y * s, z * s); }
    Vec3& operator+=(const Vec3& v) { x += v.x; y += v.y; z += v.z; return *this; }
    Vec3& operator-=(const Vec3& v) { x -= v.x; y -= v.y; z -= v.z; return *this; }
    Vec3& operator*=(float s) { x *= s; y *= s; z *= s; return *this; }
    // Exact comparison, so results that differ by rounding are unequal.
    bool operator==(const Vec3& v) const { return x == v.x && y == v.y && z == v.z; }
    bool operator!=(const Vec3& v) const { return !(*this == v); }

    // Computed afresh on each call, with a square root; v.dot(v) gives the squared length without
    // one.
    float length() const { return std::sqrt(x * x + y * y + z * z); }
    float dot(const Vec3& v) const { return x * v.x + y * v.y + z * v.z; }

    // Both constants are defined in Geometry.cpp, which must be linked in to use them.
    static const Vec3 ZERO;
    static const Vec3 ONE;
};

} // namespace cocos2d
