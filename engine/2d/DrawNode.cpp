/*
 * Collects shapes as coloured triangles in the node's own coordinates and draws them in one call.
 * The shape methods come down to addTriangle, directly or through addThickLine, and what they add
 * stays until clear. Beside the triangles, _filledRects and _onlyRects record whether the drawing
 * is just one filled upright rectangle; isSingleRectangle answers from them, which lets
 * ClippingNode use a clip rectangle in place of a mask. A new shape method must therefore keep
 * these two fields right as well.
 */
#include "2d/DrawNode.h"

#include "renderer/DrawHelpers.h"

#include <algorithm>
#include <cmath>

namespace cocos2d {

namespace {

// Exact comparison works here, because the limits are copies of the corners' own values.
bool isAxisAlignedRect(const Vec2* v, int count, Rect* out)
{
    if (count != 4)
        return false;
    float minX = v[0].x, maxX = v[0].x, minY = v[0].y, maxY = v[0].y;
    for (int i = 1; i < 4; ++i) {
        minX = std::min(minX, v[i].x);
        maxX = std::max(maxX, v[i].x);
        minY = std::min(minY, v[i].y);
        maxY = std::max(maxY, v[i].y);
    }
    // Every corner on the box, and consecutive corners share an x or a y.
    for (int i = 0; i < 4; ++i) {
        const Vec2& a = v[i];
        const Vec2& b = v[(i + 1) % 4];
        const bool onX = a.x == minX || a.x == maxX;
        const bool onY = a.y == minY || a.y == maxY;
        // The shared x or y rules out crossed orders: (0,0), (2,2), (2,0), (0,2) has its corners
        // on the box, but its first step changes both.
        if (!onX || !onY || (a.x != b.x && a.y != b.y))
            return false;
    }
    // A box without width or height is not counted as a rectangle.
    if (maxX <= minX || maxY <= minY)
        return false;
    *out = Rect(minX, minY, maxX - minX, maxY - minY);
    return true;
}

} // namespace

DrawNode* DrawNode::create(float defaultLineWidth)
{
    auto* node = new (std::nothrow) DrawNode();
    if (node && node->init()) {
        node->_lineWidth = defaultLineWidth;
        node->autorelease();
        return node;
    }
    delete node;
    return nullptr;
}

bool DrawNode::init()
{
    return Node::init();
}

void DrawNode::addTriangle(const Vec2& a, const Vec2& b, const Vec2& c, const Color4F& color)
{
    // Vertices are not shared between triangles, so the list grows by three each time and draw can
    // number them in order.
    _triangles.push_back({a, color});
    _triangles.push_back({b, color});
    _triangles.push_back({c, color});
}

void DrawNode::addThickLine(const Vec2& a, const Vec2& b, float halfWidth, const Color4F& color)
{
    const float dx = b.x - a.x, dy = b.y - a.y;
    const float len = std::sqrt(dx * dx + dy * dy);
    // A zero length would divide by zero below, so such a line adds nothing.
    if (len <= 0 || halfWidth <= 0)
        return;
    // n is at right angles to the line and halfWidth long. From (0,0) to (10,0) with half width 2
    // it is (0,2), giving corners at y 2 and -2 that two triangles fill. The ends are cut flat at
    // a and b.
    const Vec2 n(-dy / len * halfWidth, dx / len * halfWidth);
    const Vec2 a1(a.x + n.x, a.y + n.y), a2(a.x - n.x, a.y - n.y);
    const Vec2 b1(b.x + n.x, b.y + n.y), b2(b.x - n.x, b.y - n.y);
    addTriangle(a1, a2, b1, color);
    addTriangle(b1, a2, b2, color);
}

void DrawNode::drawPolygon(const Vec2* vertices, int count, const Color4F& fillColor, float borderWidth,
                           const Color4F& borderColor)
{
    if (!vertices || count < 3)
        return;
    Rect rect;
    // A fully transparent fill adds no triangles and leaves the rectangle record alone, so a
    // polygon with just a border is not stored as a filled rectangle.
    if (fillColor.a > 0) {
        if (isAxisAlignedRect(vertices, count, &rect))
            _filledRects.push_back(rect);
        else
            _onlyRects = false;
        // A fan covers convex shapes, which is what the callers draw.
        for (int i = 1; i + 1 < count; ++i)
            addTriangle(vertices[0], vertices[i], vertices[i + 1], fillColor);
    }
    if (borderWidth > 0 && borderColor.a > 0) {
        // The border lies on the outline (half inside), so a rectangle's outline stays a rectangle.
        if (!isAxisAlignedRect(vertices, count, &rect))
            _onlyRects = false;
        // The remainder joins the last corner to the first, closing the outline.
        for (int i = 0; i < count; ++i)
            addThickLine(vertices[i], vertices[(i + 1) % count], borderWidth / 2, borderColor);
    }
}

void DrawNode::drawSolidPoly(const Vec2* vertices, unsigned int count, const Color4F& color)
{
    drawPolygon(vertices, static_cast<int>(count), color, 0, Color4F());
}

void DrawNode::drawPoly(const Vec2* vertices, unsigned int count, bool closePolygon, const Color4F& color)
{
    if (!vertices || count < 2)
        return;
    // Outlines clear the flag even when they form a rectangle, because their inside is empty and a
    // clip rectangle would show it.
    _onlyRects = false;
    // Written as i + 1 < count, since count - 1 on an unsigned value would wrap at zero.
    for (unsigned i = 0; i + 1 < count; ++i)
        addThickLine(vertices[i], vertices[i + 1], _lineWidth / 2, color);
    // With two points the closing line would just repeat the first one, so it is left out.
    if (closePolygon && count > 2)
        addThickLine(vertices[count - 1], vertices[0], _lineWidth / 2, color);
}

void DrawNode::drawLine(const Vec2& origin, const Vec2& destination, const Color4F& color)
{
    _onlyRects = false;
    addThickLine(origin, destination, _lineWidth / 2, color);
}

void DrawNode::drawSegment(const Vec2& from, const Vec2& to, float radius, const Color4F& color)
{
    _onlyRects = false;
    // The radius is the half width of the line, so the circles at both ends round it off at the
    // same thickness.
    addThickLine(from, to, radius, color);
    drawSolidCircle(from, radius, 0, 16, color);
    drawSolidCircle(to, radius, 0, 16, color);
}

void DrawNode::drawDot(const Vec2& position, float radius, const Color4F& color)
{
    drawSolidCircle(position, radius, 0, 24, color);
}

void DrawNode::drawPoint(const Vec2& position, float pointSize, const Color4F& color)
{
    // A point is a filled square centred on the position: size 4 at (10,10) covers 8 to 12 on both
    // axes. It counts as a rectangle for clipping.
    const float h = pointSize / 2;
    const Vec2 v[4] = {Vec2(position.x - h, position.y - h), Vec2(position.x + h, position.y - h),
                       Vec2(position.x + h, position.y + h), Vec2(position.x - h, position.y + h)};
    drawPolygon(v, 4, color, 0, Color4F());
}

void DrawNode::drawRect(const Vec2& origin, const Vec2& destination, const Color4F& color)
{
    // Drawn through drawPoly as four lines of the default width, so it does not count as a filled
    // rectangle.
    const Vec2 v[4] = {origin, Vec2(destination.x, origin.y), destination, Vec2(origin.x, destination.y)};
    drawPoly(v, 4, true, color);
}

void DrawNode::drawSolidRect(const Vec2& origin, const Vec2& destination, const Color4F& color)
{
    // The two points may be any opposite corners, since the rectangle test takes the smaller and
    // larger values itself.
    const Vec2 v[4] = {origin, Vec2(destination.x, origin.y), destination, Vec2(origin.x, destination.y)};
    drawPolygon(v, 4, color, 0, Color4F());
}

void DrawNode::drawCircle(const Vec2& center, float radius, float angle, unsigned int segments, bool drawLineToCenter,
                          const Color4F& color)
{
    // Fewer than 3 segments enclose no area, and the upper limit bounds the number of points.
    segments = std::clamp(segments, 3u, 1024u);
    std::vector<Vec2> points;
    for (unsigned i = 0; i < segments; ++i) {
        // Four segments with radius 10 and angle 0 give (10,0), (0,10), (-10,0) and (0,-10), apart
        // from rounding; drawPoly adds the closing edge.
        const float a = angle + 2.0f * static_cast<float>(M_PI) * i / segments;
        points.emplace_back(center.x + radius * std::cos(a), center.y + radius * std::sin(a));
    }
    drawPoly(points.data(), segments, true, color);
    // points[0] lies at the given angle, so this line shows how far the circle is turned.
    if (drawLineToCenter)
        drawLine(points[0], center, color);
}

void DrawNode::drawSolidCircle(const Vec2& center, float radius, float angle, unsigned int segments,
                               const Color4F& color)
{
    // Returns before the flag is cleared, so a circle that draws nothing does not spoil a single
    // rectangle.
    if (radius <= 0)
        return;
    _onlyRects = false;
    segments = std::clamp(segments, 3u, 1024u);
    Vec2 prev(center.x + radius * std::cos(angle), center.y + radius * std::sin(angle));
    // Runs up to and including segments, so the last slice ends at the starting angle and closes
    // the disc.
    for (unsigned i = 1; i <= segments; ++i) {
        const float a = angle + 2.0f * static_cast<float>(M_PI) * i / segments;
        const Vec2 next(center.x + radius * std::cos(a), center.y + radius * std::sin(a));
        addTriangle(center, prev, next, color);
        prev = next;
    }
}

void DrawNode::drawTriangle(const Vec2& p1, const Vec2& p2, const Vec2& p3, const Color4F& color)
{
    _onlyRects = false;
    addTriangle(p1, p2, p3, color);
}

void DrawNode::clear()
{
    _triangles.clear();
    _filledRects.clear();
    // Without this reset, one earlier line or circle would keep later rectangles from clipping as
    // a rectangle.
    _onlyRects = true;
}

Rect DrawNode::getDrawnBounds() const
{
    if (_triangles.empty())
        return Rect::ZERO;
    // Starts from the first vertex instead of zero, so a drawing far from the origin does not
    // stretch its bounds back to it.
    float minX = _triangles[0].p.x, maxX = minX, minY = _triangles[0].p.y, maxY = minY;
    for (const auto& v : _triangles) {
        minX = std::min(minX, v.p.x);
        maxX = std::max(maxX, v.p.x);
        minY = std::min(minY, v.p.y);
        maxY = std::max(maxY, v.p.y);
    }
    return Rect(minX, minY, maxX - minX, maxY - minY);
}

bool DrawNode::isSingleRectangle(Rect* rect) const
{
    // Two filled rectangles are refused even if they touch, as their shared extent could cover a
    // gap.
    if (!_onlyRects || _filledRects.size() != 1)
        return false;
    // A border drawn on the rectangle widens it: take the full drawn extent.
    if (rect)
        *rect = getDrawnBounds();
    return true;
}

void DrawNode::draw(Renderer* renderer, const AffineTransform& transform, uint32_t)
{
    if (!renderer || _triangles.empty())
        return;
    // Opacity is applied to the colours while drawing, so the stored ones stay unchanged and a
    // later fade needs no redrawing of shapes.
    const GLubyte opacity = getDisplayedOpacity();
    std::vector<SDL_Vertex> vertices;
    vertices.reserve(_triangles.size());
    for (const auto& v : _triangles)
        vertices.push_back(draw::vertex(transform, v.p.x, v.p.y, draw::vertexColor(v.c, opacity)));
    std::vector<int> indices(vertices.size());
    // Each vertex is used once, so the indices simply count up: 0, 1, 2 for the first triangle, 3,
    // 4, 5 for the next.
    for (size_t i = 0; i < indices.size(); ++i)
        indices[i] = static_cast<int>(i);
    renderer->drawTriangles(nullptr, vertices.data(), static_cast<int>(vertices.size()), indices.data(),
                            static_cast<int>(indices.size()), _blendFunc);
}

} // namespace cocos2d
