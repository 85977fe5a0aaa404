#pragma once
// Draws a tree once with every quad as triangles (the renderer's geometry-only mode) and once the
// usual way (copies and fills), and says where the two frames differ. Tests use it to hold the
// cheap paths to the pixels of the general one.
#include "base/Types.h"
#include "renderer/Image.h"

namespace cocos2d {

class Node;
class Renderer;

struct DrawPathDifference {
    int pixels = 0; // pixels where any channel differs
    int worst = 0;  // largest difference of one channel, 0..255
    int x = -1;     // where the worst one is (image pixels, row 0 on top)
    int y = -1;
};

DrawPathDifference compareImages(const Image& a, const Image& b);

// Leaves the renderer in the mode it was in, with the usual way's frame drawn last.
DrawPathDifference compareDrawPaths(Renderer* renderer, Node* root, const Color4B& clearColor,
                                    Image* asTriangles = nullptr, Image* asUsual = nullptr);

} // namespace cocos2d
