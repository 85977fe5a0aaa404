/*
 * Draws the part of a sprite that matches a percentage, either as a bar or as a sweep around a
 * midpoint. The settings are only clamped and stored; draw() asks getShape() for a fresh outline
 * each time, so there is no cached geometry to invalidate. The outline is in this node's content
 * box, and draw() maps each point onto the sprite's quad to find its texture coordinate, then
 * sends triangles to the renderer. The sprite is retained and supplies texture, tint, opacity and
 * blending, while its own position plays no part.
 */
#include "2d/ProgressTimer.h"

#include "2d/Sprite.h"
#include "renderer/DrawHelpers.h"
#include "renderer/Renderer.h"

#include <algorithm>
#include <cmath>

namespace cocos2d {

ProgressTimer* ProgressTimer::create(Sprite* sprite)
{
    auto* timer = new (std::nothrow) ProgressTimer();
    if (timer && timer->initWithSprite(sprite)) {
        // The new timer belongs to the autorelease pool, so a caller that wants to keep it must
        // retain it or add it to a parent.
        timer->autorelease();
        return timer;
    }
    delete timer;
    return nullptr;
}

bool ProgressTimer::initWithSprite(Sprite* sprite)
{
    if (!Node::init())
        return false;
    setAnchorPoint(Vec2(0.5f, 0.5f));
    setSprite(sprite);
    return true;
}

ProgressTimer::~ProgressTimer()
{
    CC_SAFE_RELEASE(_sprite);
}

void ProgressTimer::setSprite(Sprite* sprite)
{
    if (sprite == _sprite)
        return;
    // Retaining the new sprite first keeps it alive even if the old one held the last reference to
    // it.
    CC_SAFE_RETAIN(sprite);
    CC_SAFE_RELEASE(_sprite);
    _sprite = sprite;
    // The size is copied at this moment. If the sprite is resized later, draw() scales between the
    // two boxes.
    setContentSize(sprite ? sprite->getContentSize() : Size::ZERO);
}

void ProgressTimer::setPercentage(float percentage)
{
    // NaN would pass through std::clamp unchanged, because its comparisons with both limits are
    // false.
    if (std::isnan(percentage))
        percentage = 0;
    _percentage = std::clamp(percentage, 0.0f, 100.0f);
}

void ProgressTimer::setMidpoint(const Vec2& midpoint)
{
    _midpoint = Vec2(std::clamp(midpoint.x, 0.0f, 1.0f), std::clamp(midpoint.y, 0.0f, 1.0f));
}

void ProgressTimer::setBarChangeRate(const Vec2& rate)
{
    // Per axis, 1 lets the extent follow the percentage and 0 keeps it full.
    _barChangeRate = Vec2(std::clamp(rate.x, 0.0f, 1.0f), std::clamp(rate.y, 0.0f, 1.0f));
}

namespace {

// Where a ray from c at angle a (clockwise from straight up) leaves the box [0,w] x [0,h].
Vec2 rayToBox(const Vec2& c, float a, float w, float h)
{
    const float dx = std::sin(a), dy = std::cos(a);
    // The nearest wall in the direction of travel wins. Components close to zero are skipped, as
    // that wall is never reached and the division would blow up. From (50, 50) in a 100 x 100 box
    // at 45 degrees, t is about 70.7 and the ray ends at (100, 100).
    float t = 1e30f;
    if (dx > 1e-6f)
        t = std::min(t, (w - c.x) / dx);
    if (dx < -1e-6f)
        t = std::min(t, -c.x / dx);
    if (dy > 1e-6f)
        t = std::min(t, (h - c.y) / dy);
    if (dy < -1e-6f)
        t = std::min(t, -c.y / dy);
    if (t > 1e29f)
        t = 0;
    return Vec2(c.x + dx * t, c.y + dy * t);
}

float clockwiseAngle(const Vec2& c, const Vec2& p)
{
    // Passing x before y is what puts zero at the top and makes angles grow clockwise. A point
    // straight to the left gives -90 degrees, which the next step turns into 270.
    float a = std::atan2(p.x - c.x, p.y - c.y); // 0 = up, growing clockwise
    if (a < 0)
        a += 2 * static_cast<float>(M_PI);
    return a;
}

} // namespace

// Returns the outline in content-box points, or nothing when the box or the percentage is zero. A
// bar gives four corners; a sweep gives the centre first, then the rim in angular order, which
// draw() relies on for its indices.
std::vector<Vec2> ProgressTimer::getShape() const
{
    std::vector<Vec2> shape;
    const float w = _contentSize.width, h = _contentSize.height;
    const float p = _percentage / 100.0f;
    if (w <= 0 || h <= 0 || p <= 0)
        return shape;
    if (_type == Type::BAR) {
        Vec2 mid = _midpoint;
        if (_reverse)
            mid = Vec2(1 - mid.x, 1 - mid.y);
        const float fx = _barChangeRate.x * p + (1 - _barChangeRate.x);
        const float fy = _barChangeRate.y * p + (1 - _barChangeRate.y);
        // The midpoint decides how the uncovered part is split between the two sides. With w 200,
        // mid.x 0.5, rate 1 and 25 percent, fx is 0.25, x0 is 0.5 * 0.75 * 200 = 75 and x1 is 125.
        // With rate 0, fx is 1 and the bar spans 0 to 200.
        const float x0 = mid.x * (1 - fx) * w, x1 = x0 + fx * w;
        const float y0 = mid.y * (1 - fy) * h, y1 = y0 + fy * h;
        shape = {Vec2(x0, y0), Vec2(x1, y0), Vec2(x1, y1), Vec2(x0, y1)};
        return shape;
    }
    const Vec2 c(_midpoint.x * w, _midpoint.y * h);
    const float sweep = 2 * static_cast<float>(M_PI) * p;
    // Angles are measured clockwise; a reversed timer is the mirror image about the vertical.
    auto place = [&](float a) {
        Vec2 q = rayToBox(c, _reverse ? -a : a, w, h);
        return q;
    };
    shape.push_back(c);
    shape.push_back(place(0));
    // Corners passed by the sweep must join the outline, or its edge would cut straight across the
    // box. In a 100 x 100 box at 50 percent with a centred midpoint, the rim is (50, 100), (100,
    // 100), (100, 0), (50, 0).
    const Vec2 corners[4] = {Vec2(w, h), Vec2(w, 0), Vec2(0, 0), Vec2(0, h)};
    std::vector<std::pair<float, Vec2>> inside;
    for (const Vec2& k : corners) {
        float a = clockwiseAngle(c, k);
        // Mirrors the corner's angle to match the negated angle in place(): a corner at 45 degrees
        // is met at 315 in a reversed sweep.
        if (_reverse)
            a = a > 0 ? 2 * static_cast<float>(M_PI) - a : 0;
        if (a > 0 && a < sweep)
            inside.emplace_back(a, k);
    }
    // Mirroring reverses the order in which corners are met, and the triangle fan needs them by
    // rising angle.
    std::sort(inside.begin(), inside.end(), [](const auto& l, const auto& r) { return l.first < r.first; });
    for (const auto& k : inside)
        shape.push_back(k.second);
    shape.push_back(place(sweep));
    return shape;
}

void ProgressTimer::draw(Renderer* renderer, const AffineTransform& transform, uint32_t)
{
    if (!renderer || !_sprite || !_sprite->getTexture())
        return;
    std::vector<Vec2> shape = getShape();
    if (shape.size() < 3)
        return;
    // Texture coordinates are affine in position over the sprite's quad.
    Vec2 q[4];
    SDL_FPoint uv[4];
    _sprite->getQuad(q, uv);
    // Corners 0 and 3 are opposite each other; corner 1 lies along x from corner 0 and corner 2
    // along y. The mapping below depends on that order.
    const float qw = q[3].x - q[0].x, qh = q[3].y - q[0].y;
    if (qw <= 0 || qh <= 0)
        return;
    // Scale from this node's content box to the sprite's.
    const Size& spriteSize = _sprite->getContentSize();
    const float sx = _contentSize.width > 0 ? spriteSize.width / _contentSize.width : 1.0f;
    const float sy = _contentSize.height > 0 ? spriteSize.height / _contentSize.height : 1.0f;
    Color3B colour = getDisplayedColor();
    const Color3B& sc = _sprite->getColor();
    // Multiplies the two tints, with 255 as neutral: 128 and 128 give 64. The products are
    // computed as int, so they do not overflow a byte.
    colour = Color3B(static_cast<GLubyte>(colour.r * sc.r / 255), static_cast<GLubyte>(colour.g * sc.g / 255),
                     static_cast<GLubyte>(colour.b * sc.b / 255));
    const GLubyte opacity = static_cast<GLubyte>(getDisplayedOpacity() * _sprite->getOpacity() / 255);
    const SDL_Color c = draw::vertexColor(colour, opacity);
    if (c.a == 0)
        return;
    std::vector<SDL_Vertex> v;
    for (const Vec2& p : shape) {
        const float lx = p.x * sx, ly = p.y * sy;
        // Clamping holds the texture coordinates inside the sprite's own region, so a point beyond
        // the quad does not pick up a neighbouring image of the sheet.
        float s = std::clamp((lx - q[0].x) / qw, 0.0f, 1.0f);
        float t = std::clamp((ly - q[0].y) / qh, 0.0f, 1.0f);
        // Bilinear over the corners; exact because the quad's mapping is affine.
        const float u = uv[0].x + (uv[1].x - uv[0].x) * s + (uv[2].x - uv[0].x) * t;
        const float vv = uv[0].y + (uv[1].y - uv[0].y) * s + (uv[2].y - uv[0].y) * t;
        // The position stays in this node's space, for its transform; the sprite-scaled lx and ly
        // serve the texture lookup only.
        v.push_back(draw::vertex(transform, p.x, p.y, c, u, vv));
    }
    std::vector<int> idx;
    if (_type == Type::BAR) {
        idx = {0, 1, 2, 0, 2, 3};
    } else {
        // A fan around point 0: five points give the triangles 0-1-2, 0-2-3 and 0-3-4.
        for (size_t i = 1; i + 1 < v.size(); ++i) {
            idx.push_back(0);
            idx.push_back(static_cast<int>(i));
            idx.push_back(static_cast<int>(i + 1));
        }
    }
    renderer->drawTriangles(_sprite->getTexture(), v.data(), static_cast<int>(v.size()), idx.data(),
                            static_cast<int>(idx.size()), _sprite->getBlendFunc());
}

} // namespace cocos2d
