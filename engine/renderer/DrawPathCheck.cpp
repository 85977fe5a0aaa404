/*
 * Renders one node tree twice through a single renderer, first as triangles and then the usual
 * way, and reads each frame back into an image. The two images then go to the pixel comparison,
 * whose result is the return value. The renderer's own mode is noted beforehand and put back after
 * both frames.
 */
#include "renderer/DrawPathCheck.h"

#include "2d/Node.h"
#include "renderer/Renderer.h"

#include <algorithm>
#include <cstdlib>

namespace cocos2d {

DrawPathDifference compareImages(const Image& a, const Image& b)
{
    DrawPathDifference d;
    // Pictures that can't be compared report -1, which keeps them apart from 0, the count for
    // identical ones.
    if (a.getWidth() != b.getWidth() || a.getHeight() != b.getHeight() || a.isEmpty()) {
        d.pixels = -1;
        d.worst = 255;
        return d;
    }
    const unsigned char* p = a.getData();
    const unsigned char* q = b.getData();
    const int w = a.getWidth();
    for (size_t i = 0, n = a.getDataLen() / 4; i < n; ++i) {
        int most = 0;
        for (int c = 0; c < 4; ++c)
            most = std::max(most, std::abs(p[i * 4 + c] - q[i * 4 + c]));
        if (most == 0)
            continue;
        ++d.pixels;
        // The strict comparison keeps the first of equally bad pixels in row order. With a width
        // of 100, pixel 250 is x 50, y 2.
        if (most > d.worst) {
            d.worst = most;
            d.x = static_cast<int>(i % static_cast<size_t>(w));
            d.y = static_cast<int>(i / static_cast<size_t>(w));
        }
    }
    return d;
}

DrawPathDifference compareDrawPaths(Renderer* renderer, Node* root, const Color4B& clearColor, Image* asTriangles,
                                    Image* asUsual)
{
    if (!renderer || !root)
        return DrawPathDifference{};
    const bool was = renderer->isGeometryOnly();
    auto draw = [&](bool geometryOnly) {
        renderer->setGeometryOnly(geometryOnly);
        renderer->beginFrame(clearColor);
        root->visit(renderer, AffineTransform::IDENTITY, 0);
        renderer->flush();
        return renderer->captureImage();
    };
    const Image triangles = draw(true);
    const Image usual = draw(false);
    renderer->setGeometryOnly(was);
    if (asTriangles)
        *asTriangles = triangles;
    if (asUsual)
        *asUsual = usual;
    return compareImages(triangles, usual);
}

} // namespace cocos2d
