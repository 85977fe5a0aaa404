#pragma once
#include "2d/Node.h"
#include "renderer/Renderer.h"

#include <vector>

namespace cocos2d {

// Shapes in node space: filled and outlined polygons, lines, segments with round ends, dots,
// rectangles and circles.  Everything drawn is kept until clear().
class DrawNode : public Node {
public:
    static DrawNode* create(float defaultLineWidth = 1.0f);
    bool init() override;

    void drawPolygon(const Vec2* vertices, int count, const Color4F& fillColor, float borderWidth,
                     const Color4F& borderColor);
    void drawSolidPoly(const Vec2* vertices, unsigned int count, const Color4F& color);
    void drawPoly(const Vec2* vertices, unsigned int count, bool closePolygon, const Color4F& color);
    void drawLine(const Vec2& origin, const Vec2& destination, const Color4F& color);
    void drawSegment(const Vec2& from, const Vec2& to, float radius, const Color4F& color);
    void drawDot(const Vec2& position, float radius, const Color4F& color);
    void drawPoint(const Vec2& position, float pointSize, const Color4F& color);
    void drawRect(const Vec2& origin, const Vec2& destination, const Color4F& color);
    void drawSolidRect(const Vec2& origin, const Vec2& destination, const Color4F& color);
    void drawCircle(const Vec2& center, float radius, float angle, unsigned int segments, bool drawLineToCenter,
                    const Color4F& color);
    void drawSolidCircle(const Vec2& center, float radius, float angle, unsigned int segments, const Color4F& color);
    void drawTriangle(const Vec2& p1, const Vec2& p2, const Vec2& p3, const Color4F& color);
    void clear();

    void setLineWidth(float width) { _lineWidth = width; }
    float getLineWidth() const { return _lineWidth; }
    void setBlendFunc(const BlendFunc& blend) { _blendFunc = blend; }
    const BlendFunc& getBlendFunc() const { return _blendFunc; }

    // Node-space bounds of everything drawn (zero when empty).
    Rect getDrawnBounds() const;
    // The single axis-aligned filled rectangle this node shows, when that is all it shows.
    bool isSingleRectangle(Rect* rect) const;

    void draw(Renderer* renderer, const AffineTransform& transform, uint32_t flags) override;

protected:
    DrawNode() = default;
    ~DrawNode() override = default;

    struct Vertex {
        Vec2 p;
        Color4F c;
    };
    void addTriangle(const Vec2& a, const Vec2& b, const Vec2& c, const Color4F& color);
    void addThickLine(const Vec2& a, const Vec2& b, float halfWidth, const Color4F& color);

    std::vector<Vertex> _triangles; // three per triangle
    std::vector<Rect> _filledRects; // each solid axis-aligned rectangle drawn, for the clipping fast path
    bool _onlyRects = true;
    float _lineWidth = 1.0f;
    BlendFunc _blendFunc = BlendFunc::ALPHA_NON_PREMULTIPLIED;
};

} // namespace cocos2d
