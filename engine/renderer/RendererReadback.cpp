// Reading a renderer's pixels back: the frame or the pushed target, one point of it, a rectangle
// of a texture (through a scratch target for a static one), and the frame saved as a picture.
#include "renderer/Renderer.h"

#include "base/ccLog.h"
#include "renderer/DrawPixelFormat.h"
#include "renderer/Texture2D.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace cocos2d {

namespace {

// A rectangle of the current target as RGBA bytes, `rect.w` pixels a row; read in the target's
// own layout and put in RGBA order here, which SDL's general conversion would do far more slowly.
bool readRGBA(SDL_Renderer* sdl, const SDL_Rect& rect, unsigned char* rgba)
{
    const Uint32 format = texturePixelFormat(sdl);
    if (SDL_RenderReadPixels(sdl, &rect, format, rgba, rect.w * 4) != 0)
        return false;
    if (format != SDL_PIXELFORMAT_RGBA32)
        offscreenToRGBA(rgba, rgba, static_cast<size_t>(rect.w) * rect.h);
    return true;
}

} // namespace

bool Renderer::canReadTextures() const
{
    return _sdl && SDL_RenderTargetSupported(_sdl);
}

bool Renderer::readTexturePixels(SDL_Texture* texture, const SDL_Rect& rect, unsigned char* rgba)
{
    Uint32 format = 0;
    int access = 0, w = 0, h = 0;
    if (!texture || !rgba || SDL_QueryTexture(texture, &format, &access, &w, &h) != 0 || rect.x < 0 || rect.y < 0 ||
        rect.w <= 0 || rect.h <= 0 || rect.x + rect.w > w || rect.y + rect.h > h)
        return false;
    flush();
    SDL_Texture* scratch = nullptr;
    if (access != SDL_TEXTUREACCESS_TARGET) {
        scratch = SDL_CreateTexture(_sdl, texturePixelFormat(_sdl), SDL_TEXTUREACCESS_TARGET, rect.w, rect.h);
        if (!scratch) {
            log("Renderer: no scratch target to read a texture back: %s", SDL_GetError());
            return false;
        }
    }
    SDL_Texture* previous = SDL_GetRenderTarget(_sdl);
    SDL_Texture* read = scratch ? scratch : texture;
    bool ok = previous == read || SDL_SetRenderTarget(_sdl, read) == 0;
    SDL_RenderSetClipRect(_sdl, nullptr);
    SDL_Rect from = rect;
    if (ok && scratch) {
        // Copied as it is: no blending, no tint, texel for texel.
        SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
        Uint8 r = 255, g = 255, b = 255, a = 255;
        SDL_ScaleMode scale = SDL_ScaleModeNearest;
        SDL_GetTextureBlendMode(texture, &blend);
        SDL_GetTextureColorMod(texture, &r, &g, &b);
        SDL_GetTextureAlphaMod(texture, &a);
        SDL_GetTextureScaleMode(texture, &scale);
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
        SDL_SetTextureColorMod(texture, 255, 255, 255);
        SDL_SetTextureAlphaMod(texture, 255);
        SDL_SetTextureScaleMode(texture, SDL_ScaleModeNearest);
        const SDL_Rect whole{0, 0, rect.w, rect.h};
        ok = SDL_RenderCopy(_sdl, texture, &rect, &whole) == 0;
        SDL_SetTextureBlendMode(texture, blend);
        SDL_SetTextureColorMod(texture, r, g, b);
        SDL_SetTextureAlphaMod(texture, a);
        SDL_SetTextureScaleMode(texture, scale);
        from = whole;
    }
    ok = ok && readRGBA(_sdl, from, rgba);
    if (!ok)
        log("Renderer: read-back failed: %s", SDL_GetError());
    if (previous != read)
        restoreTarget(previous);
    if (scratch)
        SDL_DestroyTexture(scratch);
    applyClip();
    return ok;
}

Image Renderer::captureImage()
{
    flush();
    Image image;
    Texture2D* t = _targets.back().texture;
    if (t) {
        image = t->getImage();
        return image;
    }
    int w = _designW, h = _designH;
    if (_window)
        SDL_GetRendererOutputSize(_sdl, &w, &h);
    std::vector<unsigned char> pixels(static_cast<size_t>(w) * h * 4, 0);
    SDL_RenderSetClipRect(_sdl, nullptr);
    if (_frameBound) {
        // During a frame of a GL window: the picture being drawn (the view without letter-box).
        SDL_RenderSetScale(_sdl, 1, 1);
        SDL_RenderReadPixels(_sdl, nullptr, SDL_PIXELFORMAT_RGBA32, pixels.data(), w * 4);
        SDL_RenderSetScale(_sdl, _frameScaleX, _frameScaleY);
    } else if (_window) {
        // Read the whole output, letter-box included, in window pixels.
        float sx = 1, sy = 1;
        SDL_RenderGetScale(_sdl, &sx, &sy);
        SDL_Rect vp;
        SDL_RenderGetViewport(_sdl, &vp);
        SDL_RenderSetLogicalSize(_sdl, 0, 0);
        SDL_RenderSetScale(_sdl, 1, 1);
        SDL_RenderReadPixels(_sdl, nullptr, SDL_PIXELFORMAT_RGBA32, pixels.data(), w * 4);
        SDL_RenderSetLogicalSize(_sdl, _designW, _designH);
    } else {
        readRGBA(_sdl, SDL_Rect{0, 0, w, h}, pixels.data());
    }
    applyClip();
    image.initWithRGBA(pixels.data(), w, h);
    return image;
}

bool Renderer::readPixel(int x, int y, Color4B* out)
{
    flush();
    const int w = getTargetWidth(), h = getTargetHeight();
    if (x < 0 || y < 0 || x >= w || y >= h)
        return false;
    Texture2D* t = _targets.back().texture;
    if (t)
        return t->readPixel(x, h - 1 - y, out);
    unsigned char p[4] = {0, 0, 0, 0};
    SDL_Rect one{x, h - 1 - y, 1, 1};
    SDL_RenderSetClipRect(_sdl, nullptr);
    const int rc = SDL_RenderReadPixels(_sdl, &one, SDL_PIXELFORMAT_RGBA32, p, 4);
    applyClip();
    if (rc != 0)
        return false;
    if (out)
        *out = Color4B(p[0], p[1], p[2], p[3]);
    return true;
}

bool Renderer::saveToPNG(const std::string& path)
{
    Image image = captureImage();
    return image.saveToFile(path);
}

} // namespace cocos2d
