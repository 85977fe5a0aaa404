/*
 * Defines colours as three bytes, four bytes or four floats, with plain value semantics and exact
 * comparison. Conversions between them are explicit, so a loss of alpha or precision shows at the
 * call.
 */
#pragma once

#include <cstdint>
#include <sys/types.h>

namespace cocos2d {

typedef uint8_t GLubyte;
typedef int32_t GLint;
typedef uint32_t GLuint;
typedef float GLfloat;

struct Color4B;
struct Color4F;

struct Color3B {
    GLubyte r = 0, g = 0, b = 0;

    Color3B() = default;
    Color3B(GLubyte rr, GLubyte gg, GLubyte bb) : r(rr), g(gg), b(bb) {}
    explicit Color3B(const Color4B& c);
    explicit Color3B(const Color4F& c);

    bool operator==(const Color3B& o) const { return r == o.r && g == o.g && b == o.b; }
    bool operator!=(const Color3B& o) const { return !(*this == o); }
    bool equals(const Color3B& o) const { return *this == o; }

    static const Color3B WHITE, YELLOW, BLUE, GREEN, RED, MAGENTA, BLACK, ORANGE, GRAY;
};

struct Color4B {
    // A default-constructed value is transparent black, unlike BLACK, whose alpha is 255.
    GLubyte r = 0, g = 0, b = 0, a = 0;

    Color4B() = default;
    Color4B(GLubyte rr, GLubyte gg, GLubyte bb, GLubyte aa) : r(rr), g(gg), b(bb), a(aa) {}
    // A colour without alpha becomes opaque unless the caller passes one.
    explicit Color4B(const Color3B& c, GLubyte aa = 255) : r(c.r), g(c.g), b(c.b), a(aa) {}
    explicit Color4B(const Color4F& c);

    bool operator==(const Color4B& o) const { return r == o.r && g == o.g && b == o.b && a == o.a; }
    bool operator!=(const Color4B& o) const { return !(*this == o); }

    static const Color4B WHITE, YELLOW, BLUE, GREEN, RED, MAGENTA, BLACK, ORANGE, GRAY;
};

struct Color4F {
    float r = 0.0f, g = 0.0f, b = 0.0f, a = 0.0f;

    Color4F() = default;
    Color4F(float rr, float gg, float bb, float aa) : r(rr), g(gg), b(bb), a(aa) {}
    // Alpha is on the 0 to 1 scale here, so opaque is 1, not 255.
    explicit Color4F(const Color3B& c, float aa = 1.0f);
    explicit Color4F(const Color4B& c);

    // Exact float comparison: results of different arithmetic may differ in the last bit, and a
    // NaN channel makes a colour unequal even to itself.
    bool operator==(const Color4F& o) const { return r == o.r && g == o.g && b == o.b && a == o.a; }
    bool operator!=(const Color4F& o) const { return !(*this == o); }

    static const Color4F WHITE, YELLOW, BLUE, GREEN, RED, MAGENTA, BLACK, ORANGE, GRAY;
};

} // namespace cocos2d
