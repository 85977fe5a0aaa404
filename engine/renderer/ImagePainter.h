#pragma once
#include "renderer/Image.h"

#include <algorithm>
#include <cmath>

namespace cocos2d {

// Small CPU drawing helpers for pictures the program makes itself (card faces, placeholders).
// Coordinates are pixels from the top left; shapes are smoothed by 4 samples per pixel (two rows of
// two).  Rectangles, rounded rectangles, their outlines and circles are filled row by row from the
// span each sample row crosses; other shapes take an inside test, inlined into the loop.
class ImagePainter {
public:
    struct Colour {
        unsigned char r, g, b, a;
    };

    explicit ImagePainter(Image& target) : _image(target) {}

    static Image blank(int width, int height, Colour fill);

    void fillRect(float x, float y, float w, float h, Colour c);
    void fillRoundedRect(float x, float y, float w, float h, float radius, Colour c);
    void strokeRoundedRect(float x, float y, float w, float h, float radius, float width, Colour c);
    void fillCircle(float cx, float cy, float r, Colour c);
    void fillTriangle(float x0, float y0, float x1, float y1, float x2, float y2, Colour c);
    // Every point within `radius` of the segment from (x0, y0) to (x1, y1): a line with round ends.
    void fillCapsule(float x0, float y0, float x1, float y1, float radius, Colour c);

    // Any shape given by an inside test (any callable taking x and y), over a bounding box.
    template <class Inside>
    void fillShape(float minX, float minY, float maxX, float maxY, const Inside& inside, Colour c)
    {
        int x0, y0, x1, y1;
        if (!clip(minX, minY, maxX, maxY, x0, y0, x1, y1))
            return;
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x) {
                const int hits = (inside(x + 0.25f, y + 0.25f) ? 1 : 0) + (inside(x + 0.75f, y + 0.25f) ? 1 : 0) +
                                 (inside(x + 0.25f, y + 0.75f) ? 1 : 0) + (inside(x + 0.75f, y + 0.75f) ? 1 : 0);
                if (hits)
                    blendPixel(x, y, c, hits);
            }
    }

    // The samples x + 0.25 and x + 0.75 of a pixel column inside the closed span [from, to].
    struct Span {
        float from = 1;
        float to = 0; // empty while from > to
        bool empty() const { return from > to; }
    };

private:
    // The pixel box a float box covers, inside the image; false when none.
    bool clip(float minX, float minY, float maxX, float maxY, int& x0, int& y0, int& x1, int& y1) const;
    // Fills the rows of [minY, maxY]: for each sample row y, `outer(y)` is the span inside the
    // shape and `hole(y)` a span cut out of it (empty for solid shapes).
    template <class Outer, class Hole>
    void fillSpans(float minY, float maxY, const Outer& outer, const Hole& hole, Colour c);
    void blendRow(int y, const Span (&outer)[2], const Span (&hole)[2], Colour c);
    // Blends c over the pixel with `hits` of its 4 samples covered.
    void blendPixel(int x, int y, Colour c, int hits);
    Image& _image;
};

} // namespace cocos2d
