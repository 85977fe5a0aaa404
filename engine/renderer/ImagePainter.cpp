#include "renderer/ImagePainter.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace cocos2d {

namespace {

bool insideRounded(float px, float py, float x, float y, float w, float h, float r)
{
    if (px < x || py < y || px > x + w || py > y + h)
        return false;
    r = std::min(r, std::min(w, h) / 2);
    const float cx = std::clamp(px, x + r, x + w - r);
    const float cy = std::clamp(py, y + r, y + h - r);
    const float dx = px - cx, dy = py - cy;
    return dx * dx + dy * dy <= r * r;
}

float edge(float ax, float ay, float bx, float by, float px, float py)
{
    return (bx - ax) * (py - ay) - (by - ay) * (px - ax);
}

} // namespace

Image ImagePainter::blank(int width, int height, Colour fill)
{
    Image image;
    if (width <= 0 || height <= 0)
        return image;
    std::vector<unsigned char> pixels(static_cast<size_t>(width) * height * 4);
    for (size_t i = 0; i < pixels.size(); i += 4) {
        pixels[i] = fill.r;
        pixels[i + 1] = fill.g;
        pixels[i + 2] = fill.b;
        pixels[i + 3] = fill.a;
    }
    image.initWithRGBA(pixels.data(), width, height);
    return image;
}

void ImagePainter::blendPixel(int x, int y, Colour c, float coverage)
{
    if (x < 0 || y < 0 || x >= _image.getWidth() || y >= _image.getHeight() || coverage <= 0)
        return;
    unsigned char* d = _image.getData() + (static_cast<size_t>(y) * _image.getWidth() + x) * 4;
    const float sa = c.a / 255.0f * std::min(coverage, 1.0f);
    const float da = d[3] / 255.0f;
    const float oa = sa + da * (1 - sa);
    if (oa <= 0)
        return;
    auto mix = [&](unsigned char s, unsigned char dc) {
        return static_cast<unsigned char>(std::lround((s * sa + dc * da * (1 - sa)) / oa));
    };
    d[0] = mix(c.r, d[0]);
    d[1] = mix(c.g, d[1]);
    d[2] = mix(c.b, d[2]);
    d[3] = static_cast<unsigned char>(std::lround(oa * 255));
}

void ImagePainter::fillShape(float minX, float minY, float maxX, float maxY,
                             const std::function<bool(float, float)>& inside, Colour c)
{
    const int x0 = std::max(0, static_cast<int>(std::floor(minX)));
    const int y0 = std::max(0, static_cast<int>(std::floor(minY)));
    const int x1 = std::min(_image.getWidth() - 1, static_cast<int>(std::ceil(maxX)));
    const int y1 = std::min(_image.getHeight() - 1, static_cast<int>(std::ceil(maxY)));
    static const float offsets[4][2] = {{0.25f, 0.25f}, {0.75f, 0.25f}, {0.25f, 0.75f}, {0.75f, 0.75f}};
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            int hits = 0;
            for (const auto& o : offsets)
                hits += inside(x + o[0], y + o[1]) ? 1 : 0;
            if (hits)
                blendPixel(x, y, c, hits / 4.0f);
        }
}

void ImagePainter::fillRect(float x, float y, float w, float h, Colour c)
{
    fillShape(x, y, x + w, y + h,
              [=](float px, float py) { return px >= x && py >= y && px < x + w && py < y + h; }, c);
}

void ImagePainter::fillRoundedRect(float x, float y, float w, float h, float radius, Colour c)
{
    fillShape(x, y, x + w, y + h, [=](float px, float py) { return insideRounded(px, py, x, y, w, h, radius); }, c);
}

void ImagePainter::strokeRoundedRect(float x, float y, float w, float h, float radius, float width, Colour c)
{
    fillShape(x, y, x + w, y + h,
              [=](float px, float py) {
                  return insideRounded(px, py, x, y, w, h, radius) &&
                         !insideRounded(px, py, x + width, y + width, w - 2 * width, h - 2 * width,
                                        std::max(0.0f, radius - width));
              },
              c);
}

void ImagePainter::fillCircle(float cx, float cy, float r, Colour c)
{
    fillShape(cx - r, cy - r, cx + r, cy + r,
              [=](float px, float py) { return (px - cx) * (px - cx) + (py - cy) * (py - cy) <= r * r; }, c);
}

void ImagePainter::fillTriangle(float x0, float y0, float x1, float y1, float x2, float y2, Colour c)
{
    const float minX = std::min({x0, x1, x2}), maxX = std::max({x0, x1, x2});
    const float minY = std::min({y0, y1, y2}), maxY = std::max({y0, y1, y2});
    fillShape(minX, minY, maxX, maxY,
              [=](float px, float py) {
                  const float a = edge(x0, y0, x1, y1, px, py);
                  const float b = edge(x1, y1, x2, y2, px, py);
                  const float d = edge(x2, y2, x0, y0, px, py);
                  return (a >= 0 && b >= 0 && d >= 0) || (a <= 0 && b <= 0 && d <= 0);
              },
              c);
}

} // namespace cocos2d
