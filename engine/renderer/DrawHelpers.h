#pragma once
#include "base/Types.h"
#include "math/AffineTransform.h"
#include "math/Vec2.h"
#include "renderer/Renderer.h"

#include <SDL.h>

namespace cocos2d {

class Texture2D;

namespace draw {

// Colour of vertices for a node's displayed colour and opacity (multiplied by a tint).
SDL_Color vertexColor(const Color3B& color, GLubyte opacity);
SDL_Color vertexColor(const Color4F& color, GLubyte parentOpacity);

inline SDL_Vertex vertex(const AffineTransform& t, float x, float y, SDL_Color c, float u = 0, float v = 0)
{
    SDL_Vertex out;
    out.position.x = t.a * x + t.c * y + t.tx;
    out.position.y = t.b * x + t.d * y + t.ty;
    out.color = c;
    out.tex_coord.x = u;
    out.tex_coord.y = v;
    return out;
}

// A quad in node space: corners bottom-left, bottom-right, top-left, top-right with their
// texture coordinates (0..1, v = 0 at the top of the texture).
void quad(Renderer* renderer, Texture2D* texture, const AffineTransform& t, const Vec2 corners[4],
          const SDL_FPoint uv[4], SDL_Color color, const BlendFunc& blend);
void solidRect(Renderer* renderer, const AffineTransform& t, float x, float y, float w, float h, SDL_Color color);

} // namespace draw

} // namespace cocos2d
