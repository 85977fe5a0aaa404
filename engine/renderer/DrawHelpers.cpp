#include "renderer/DrawHelpers.h"

#include <algorithm>
#include <cmath>

namespace cocos2d {
namespace draw {

SDL_Color vertexColor(const Color3B& color, GLubyte opacity)
{
    return SDL_Color{color.r, color.g, color.b, opacity};
}

SDL_Color vertexColor(const Color4F& color, GLubyte parentOpacity)
{
    auto channel = [](float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); };
    return SDL_Color{channel(color.r), channel(color.g), channel(color.b),
                     static_cast<Uint8>(channel(color.a) * parentOpacity / 255)};
}

void quad(Renderer* renderer, Texture2D* texture, const AffineTransform& t, const Vec2 corners[4],
          const SDL_FPoint uv[4], SDL_Color color, const BlendFunc& blend)
{
    if (!renderer || color.a == 0)
        return;
    SDL_Vertex v[5];
    for (int i = 0; i < 4; ++i)
        v[i] = vertex(t, corners[i].x, corners[i].y, color, uv[i].x, uv[i].y);
    if (uv[0].x == uv[2].x) {
        renderer->drawQuad(texture, v, blend);
        return;
    }
    // Texture turned against the quad (rotated sheet frames).  SDL's software renderer copies a
    // pair of triangles forming a rectangle as a plain rectangle copy, which would lose the turn;
    // a fan around the centre is drawn as real triangles.
    v[4] = vertex(t, (corners[0].x + corners[3].x) / 2, (corners[0].y + corners[3].y) / 2, color,
                  (uv[0].x + uv[3].x) / 2, (uv[0].y + uv[3].y) / 2);
    static const int fan[12] = {4, 0, 1, 4, 1, 3, 4, 3, 2, 4, 2, 0};
    renderer->drawTriangles(texture, v, 5, fan, 12, blend);
}

void solidRect(Renderer* renderer, const AffineTransform& t, float x, float y, float w, float h, SDL_Color color)
{
    const Vec2 corners[4] = {Vec2(x, y), Vec2(x + w, y), Vec2(x, y + h), Vec2(x + w, y + h)};
    const SDL_FPoint uv[4] = {{0, 0}, {0, 0}, {0, 0}, {0, 0}};
    quad(renderer, nullptr, t, corners, uv, color, BlendFunc::ALPHA_NON_PREMULTIPLIED);
}

} // namespace draw
} // namespace cocos2d
