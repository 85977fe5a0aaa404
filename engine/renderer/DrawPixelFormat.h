#pragma once
#include <SDL.h>

#include <cstddef>

namespace cocos2d {

// The layout of the pixels the offscreen renderer draws with: its surface, the textures uploaded
// to it and the targets it draws into. SDL's software blitters take their fast paths for this
// layout. Pictures (Image) stay RGBA bytes: they are converted when uploaded and when read back,
// so what is saved or compared does not depend on the layout.
constexpr Uint32 kOffscreenPixelFormat = SDL_PIXELFORMAT_ARGB8888;

// The layout of the textures and targets made for `renderer`. A window keeps RGBA: where SDL draws
// a window in software, pictures whose channels sit where the window's do are blended by a faster
// rule that rounds differently, and the window's frames would change by a shade.
inline Uint32 texturePixelFormat(SDL_Renderer* renderer)
{
    return SDL_RenderGetWindow(renderer) ? static_cast<Uint32>(SDL_PIXELFORMAT_RGBA32) : kOffscreenPixelFormat;
}

// `count` pixels from RGBA bytes to the offscreen layout and back; `from` may be `to`. Done here
// rather than by SDL's general conversion, which costs about as much as drawing a busy frame.
void rgbaToOffscreen(const unsigned char* from, unsigned char* to, size_t count);
void offscreenToRGBA(const unsigned char* from, unsigned char* to, size_t count);

} // namespace cocos2d
