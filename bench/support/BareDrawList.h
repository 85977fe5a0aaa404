#pragma once
// The bare-SDL side of the screen benchmarks: a frame's list of primitives, as the client's
// renderer handed it to SDL, drawn again with nothing but SDL calls on the same SDL renderer
// (upright copies through SDL_RenderCopyF, turned or flipped ones through SDL_RenderCopyExF,
// rectangles through SDL_RenderFillRectF). SDL's software backend sends every SDL_RenderCopyExF,
// even one at angle 0 without a flip, through its rotating path, which costs far more.
#include "renderer/Renderer.h"

#include <SDL.h>

#include <vector>

namespace benchscreens {

inline void drawBare(SDL_Renderer* sdl, const std::vector<cocos2d::DrawRecord>& list)
{
    using Kind = cocos2d::DrawRecord::Kind;
    for (const cocos2d::DrawRecord& d : list) {
        switch (d.kind) {
        case Kind::CLEAR:
            SDL_RenderSetClipRect(sdl, nullptr);
            SDL_SetRenderDrawBlendMode(sdl, SDL_BLENDMODE_NONE);
            SDL_SetRenderDrawColor(sdl, d.color.r, d.color.g, d.color.b, d.color.a);
            SDL_RenderClear(sdl);
            break;
        case Kind::CLIP:
            SDL_RenderSetClipRect(sdl, d.clip.w > 0 && d.clip.h > 0 ? &d.clip : nullptr);
            break;
        case Kind::FILL:
            SDL_SetRenderDrawBlendMode(sdl, d.blend);
            SDL_SetRenderDrawColor(sdl, d.color.r, d.color.g, d.color.b, d.color.a);
            SDL_RenderFillRectF(sdl, &d.dst);
            break;
        case Kind::COPY:
            SDL_SetTextureBlendMode(d.texture, d.blend);
            SDL_SetTextureColorMod(d.texture, d.color.r, d.color.g, d.color.b);
            SDL_SetTextureAlphaMod(d.texture, d.color.a);
            if (d.angle == 0 && d.flip == SDL_FLIP_NONE)
                SDL_RenderCopyF(sdl, d.texture, &d.src, &d.dst);
            else
                SDL_RenderCopyExF(sdl, d.texture, &d.src, &d.dst, d.angle, nullptr, d.flip);
            break;
        case Kind::GEOMETRY:
            if (d.texture)
                SDL_SetTextureBlendMode(d.texture, d.blend);
            else
                SDL_SetRenderDrawBlendMode(sdl, d.blend);
            SDL_RenderGeometry(sdl, d.texture, d.vertices.data(), static_cast<int>(d.vertices.size()),
                               d.indices.data(), static_cast<int>(d.indices.size()));
            break;
        }
    }
}

} // namespace benchscreens
