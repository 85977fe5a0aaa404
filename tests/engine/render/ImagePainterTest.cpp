// The painter's row-by-row shapes cover the same samples as their inside tests: each shape drawn
// both ways, over an opaque and over a clear ground, in an opaque and a translucent colour.
#include "renderer/ImagePainter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <string>

using namespace cocos2d;

namespace {

using Colour = ImagePainter::Colour;

// Clamps the point to the rectangle shrunk by r on each side and measures the distance to that.
// For the 156 x 120 shape at (6,6) with r = 14, the point (7,7) clamps to (20,20); 13² + 13² = 338
// is over 196, so the corner is cut.
bool insideRounded(float px, float py, float x, float y, float w, float h, float r)
{
    if (px < x || py < y || px > x + w || py > y + h)
        return false;
    // A radius of 90 on 40 x 30 becomes 15. Without this the lower bound of the clamps below would
    // pass the upper one, which std::clamp does not allow.
    r = std::min(r, std::min(w, h) / 2);
    const float cx = std::clamp(px, x + r, x + w - r);
    const float cy = std::clamp(py, y + r, y + h - r);
    return (px - cx) * (px - cx) + (py - cy) * (py - cy) <= r * r;
}

bool nearSegment(float px, float py, float x0, float y0, float x1, float y1, float r)
{
    const float dx = x1 - x0, dy = y1 - y0, lengthSq = dx * dx + dy * dy;
    // The nearest point's place along the segment, held to 0..1 so that the ends are round. A
    // segment of no length uses its start, which also avoids dividing by zero.
    const float t = lengthSq > 0 ? std::clamp(((px - x0) * dx + (py - y0) * dy) / lengthSq, 0.0f, 1.0f) : 0;
    const float ex = x0 + t * dx - px, ey = y0 + t * dy - py;
    return ex * ex + ey * ey <= r * r;
}

// One shape given twice: fast uses the painter's own method, inside answers for a single sample.
// Both must be given the same numbers, or the comparison means nothing.
struct Shape {
    const char* name;
    std::function<void(ImagePainter&, Colour)> fast;
    std::function<bool(float, float)> inside;
};

// Pixels whose channels differ by more than one step.
int differing(const Image& a, const Image& b)
{
    int count = 0;
    for (int i = 0; i < a.getWidth() * a.getHeight() * 4; i += 4)
        for (int k = 0; k < 4; ++k)
            if (std::abs(a.getData()[i + k] - b.getData()[i + k]) > 1) {
                // One channel is enough, and the break counts the pixel only once.
                ++count;
                break;
            }
    return count;
}

} // namespace

TEST(ImagePainter, RowByRowShapesCoverTheSamplesOfTheirInsideTests)
{
    const Shape shapes[] = {
        {"rect", [](ImagePainter& p, Colour c) { p.fillRect(3.3f, 4.6f, 50.2f, 31.7f, c); },
         [](float x, float y) { return x >= 3.3f && y >= 4.6f && x < 3.3f + 50.2f && y < 4.6f + 31.7f; }},
        {"rounded", [](ImagePainter& p, Colour c) { p.fillRoundedRect(6, 6, 156, 120, 14, c); },
         [](float x, float y) { return insideRounded(x, y, 6, 6, 156, 120, 14); }},
        {"rounded, radius over half", [](ImagePainter& p, Colour c) { p.fillRoundedRect(10.5f, 20.25f, 40, 30, 90, c); },
         [](float x, float y) { return insideRounded(x, y, 10.5f, 20.25f, 40, 30, 90); }},
        {"outline", [](ImagePainter& p, Colour c) { p.strokeRoundedRect(2, 2, 164, 128, 16, 5, c); },
         [](float x, float y) {
             // The hole is the outer shape moved in by the stroke of 5: 2 + 5 = 7, 164 - 10 = 154,
             // 128 - 10 = 118, and radius 16 - 5 = 11.
             return insideRounded(x, y, 2, 2, 164, 128, 16) && !insideRounded(x, y, 7, 7, 154, 118, 11);
         }},
        {"circle off the edge", [](ImagePainter& p, Colour c) { p.fillCircle(150.3f, 10.8f, 33.2f, c); },
         [](float x, float y) { return (x - 150.3f) * (x - 150.3f) + (y - 10.8f) * (y - 10.8f) <= 33.2f * 33.2f; }},
        {"slanted line", [](ImagePainter& p, Colour c) { p.fillCapsule(12, 100, 140, 20.5f, 4, c); },
         [](float x, float y) { return nearSegment(x, y, 12, 100, 140, 20.5f, 4); }},
        {"level line", [](ImagePainter& p, Colour c) { p.fillCapsule(4, 66, 160, 66, 4, c); },
         [](float x, float y) { return nearSegment(x, y, 4, 66, 160, 66, 4); }},
        {"upright line", [](ImagePainter& p, Colour c) { p.fillCapsule(84, 120, 84, 8, 6, c); },
         [](float x, float y) { return nearSegment(x, y, 84, 120, 84, 8, 6); }},
    };
    // Eight shapes on two grounds in two inks make 32 pairs of pictures.
    const Colour grounds[] = {{30, 20, 16, 255}, {0, 0, 0, 0}};
    const Colour inks[] = {{226, 180, 40, 255}, {255, 60, 200, 120}};
    for (const Shape& shape : shapes)
        for (const Colour& ground : grounds)
            for (const Colour& ink : inks) {
                SCOPED_TRACE(std::string(shape.name) + (ground.a ? " on opaque" : " on clear") +
                             (ink.a == 255 ? ", opaque ink" : ", translucent ink"));
                Image fast = ImagePainter::blank(168, 132, ground);
                Image reference = ImagePainter::blank(168, 132, ground);
                ImagePainter fastPainter(fast);
                shape.fast(fastPainter, ink);
                ImagePainter referencePainter(reference);
                // Asks the inside test across the whole picture, so anything the fast way draws
                // outside its shape shows up as a difference.
                referencePainter.fillShape(0, 0, 168, 132, shape.inside, ink);
                // Samples exactly on an edge may round either way; nothing more.
                EXPECT_LE(differing(fast, reference), 4);
                // Two untouched pictures would also agree, so the fast one must differ from its
                // bare ground.
                EXPECT_NE(differing(fast, ImagePainter::blank(168, 132, ground)), 0) << "something is drawn";
            }
}
