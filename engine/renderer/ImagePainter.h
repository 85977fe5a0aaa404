#pragma once
#include "renderer/Image.h"

#include <functional>

namespace cocos2d {

// Small CPU drawing helpers for pictures the program makes itself (card faces, placeholders).
// Coordinates are pixels from the top left; shapes are smoothed by 4 samples per pixel.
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
    // Any shape given by an inside test, over a bounding box.
    void fillShape(float minX, float minY, float maxX, float maxY, const std::function<bool(float, float)>& inside,
                   Colour c);

private:
    void blendPixel(int x, int y, Colour c, float coverage);
    Image& _image;
};

} // namespace cocos2d
