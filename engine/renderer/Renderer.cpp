#include "renderer/Renderer.h"
#include "renderer/RendererInfo.h"

#include "base/ccLog.h"
#include "renderer/Texture2D.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace cocos2d {

const BlendFunc BlendFunc::ALPHA_PREMULTIPLIED{BlendFunc::Mode::ALPHA};
const BlendFunc BlendFunc::ALPHA_NON_PREMULTIPLIED{BlendFunc::Mode::ALPHA};
const BlendFunc BlendFunc::ADDITIVE{BlendFunc::Mode::ADDITIVE};
const BlendFunc BlendFunc::DISABLE{BlendFunc::Mode::NONE};

namespace {

SDL_BlendMode toSDL(const BlendFunc& blend)
{
    switch (blend.mode) {
    case BlendFunc::Mode::ALPHA: return SDL_BLENDMODE_BLEND;
    case BlendFunc::Mode::ADDITIVE: return SDL_BLENDMODE_ADD;
    case BlendFunc::Mode::NONE: return SDL_BLENDMODE_NONE;
    case BlendFunc::Mode::MULTIPLY: return SDL_BLENDMODE_MUL;
    }
    return SDL_BLENDMODE_BLEND;
}

bool ensureVideo()
{
    if (SDL_WasInit(SDL_INIT_VIDEO))
        return true;
    // The software surface needs no display; the dummy driver is enough when none is configured.
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0)
        return true;
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0)
        return true;
    log("Renderer: SDL video init failed: %s", SDL_GetError());
    return false;
}

} // namespace

Renderer* Renderer::createSoftware(int width, int height)
{
    if (width <= 0 || height <= 0 || width > 16384 || height > 16384)
        return nullptr;
    ensureVideo();
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        log("Renderer: cannot create a %dx%d surface: %s", width, height, SDL_GetError());
        return nullptr;
    }
    SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(surface);
    if (!sdl) {
        log("Renderer: no software renderer: %s", SDL_GetError());
        SDL_FreeSurface(surface);
        return nullptr;
    }
    auto* r = new Renderer();
    r->_sdl = sdl;
    r->_surface = surface;
    r->_designW = width;
    r->_designH = height;
    r->_targets.push_back({nullptr, {}});
    return r;
}

Renderer* Renderer::createForWindow(SDL_Window* window, int designWidth, int designHeight)
{
    if (!window || designWidth <= 0 || designHeight <= 0)
        return nullptr;
    SDL_Renderer* sdl = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
    if (!sdl)
        sdl = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (!sdl) {
        log("Renderer: cannot create a window renderer: %s", SDL_GetError());
        return nullptr;
    }
    auto* r = new Renderer();
    r->_sdl = sdl;
    r->_window = true;
    static std::string lastLogged; // the same renderer for every window is logged once
    const std::string name = rendererBackendName(r);
    if (name != lastLogged) {
        lastLogged = name;
        log("Renderer: the window is drawn by SDL's \"%s\" renderer (%s)", name.c_str(),
            rendererIsAccelerated(r) ? "accelerated" : "not accelerated");
    }
    r->_targets.push_back({nullptr, {}});
    r->setDesignSize(designWidth, designHeight);
    return r;
}

Renderer::~Renderer()
{
    for (Texture2D* t : std::vector<Texture2D*>(_textures.begin(), _textures.end()))
        t->forgetRenderer();
    _textures.clear();
    if (_sdl)
        SDL_DestroyRenderer(_sdl);
    if (_surface)
        SDL_FreeSurface(_surface);
}

void Renderer::setDesignSize(int width, int height)
{
    if (width <= 0 || height <= 0)
        return;
    flush();
    if (!_window && _surface && (width != _designW || height != _designH) && !resizeSurface(width, height))
        return;
    _designW = width;
    _designH = height;
    if (_window)
        SDL_RenderSetLogicalSize(_sdl, width, height);
}

// The offscreen backend draws 1:1 into its surface, so a new design size needs a new surface and
// a new SDL renderer; the textures of the old one are uploaded again when next drawn.
bool Renderer::resizeSurface(int width, int height)
{
    if (width > 16384 || height > 16384) {
        log("Renderer: a %dx%d surface is too large; the frame stays %dx%d", width, height, _designW, _designH);
        return false;
    }
    if (_targets.size() > 1) {
        log("Renderer: the frame cannot change size while drawing into a texture");
        return false;
    }
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* sdl = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
    if (!sdl) {
        log("Renderer: cannot make a %dx%d surface: %s", width, height, SDL_GetError());
        if (surface)
            SDL_FreeSurface(surface);
        return false;
    }
    for (Texture2D* t : std::vector<Texture2D*>(_textures.begin(), _textures.end()))
        t->forgetRenderer();
    _textures.clear();
    _batchTexture = nullptr;
    _batchOwner = nullptr;
    SDL_DestroyRenderer(_sdl);
    SDL_FreeSurface(_surface);
    _sdl = sdl;
    _surface = surface;
    _targets.assign(1, {nullptr, {}});
    return true;
}

int Renderer::getTargetWidth() const
{
    const Texture2D* t = _targets.back().texture;
    return t ? t->getPixelsWide() : _designW;
}

int Renderer::getTargetHeight() const
{
    const Texture2D* t = _targets.back().texture;
    return t ? t->getPixelsHigh() : _designH;
}

void Renderer::clear(const Color4B& color)
{
    flush();
    SDL_SetRenderDrawBlendMode(_sdl, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(_sdl, color.r, color.g, color.b, color.a);
    SDL_RenderSetClipRect(_sdl, nullptr);
    SDL_RenderClear(_sdl);
    applyClip();
}

void Renderer::beginFrame(const Color4B& clearColor)
{
    resetStats();
    clear(clearColor);
}

void Renderer::endFrame()
{
    flush();
    if (_window)
        SDL_RenderPresent(_sdl);
}

namespace {
// Two triangles of one colour covering an axis-aligned rectangle (a colour layer that is not
// turned): every vertex is a corner, and the two triangles share a diagonal.
bool isPlainRectangle(const SDL_Vertex* v, int vertexCount, const int* indices, int indexCount, float minX,
                      float minY, float maxX, float maxY)
{
    if (vertexCount != 4 || indexCount != 6)
        return false;
    unsigned corners = 0;
    for (int i = 0; i < 4; ++i) {
        const SDL_Color& c = v[i].color;
        if (c.r != v[0].color.r || c.g != v[0].color.g || c.b != v[0].color.b || c.a != v[0].color.a)
            return false;
        const bool left = v[i].position.x == minX, right = v[i].position.x == maxX;
        const bool bottom = v[i].position.y == minY, top = v[i].position.y == maxY;
        if ((!left && !right) || (!bottom && !top))
            return false;
        corners |= 1u << ((right ? 1 : 0) + (top ? 2 : 0));
    }
    if (corners != 15u)
        return false;
    int uses[4] = {0, 0, 0, 0};
    for (int i = 0; i < 6; ++i) {
        if (indices[i] < 0 || indices[i] > 3)
            return false;
        ++uses[indices[i]];
    }
    if (indices[0] == indices[1] || indices[1] == indices[2] || indices[0] == indices[2] ||
        indices[3] == indices[4] || indices[4] == indices[5] || indices[3] == indices[5])
        return false;
    int shared[2], n = 0;
    for (int i = 0; i < 4; ++i) {
        if (uses[i] == 0 || uses[i] > 2)
            return false;
        if (uses[i] == 2)
            shared[n++] = i;
    }
    return n == 2 && v[shared[0]].position.x != v[shared[1]].position.x &&
           v[shared[0]].position.y != v[shared[1]].position.y;
}
} // namespace

void Renderer::drawTriangles(Texture2D* texture, const SDL_Vertex* vertices, int vertexCount, const int* indices,
                             int indexCount, const BlendFunc& blend)
{
    if (!vertices || vertexCount <= 0 || !indices || indexCount <= 0)
        return;
    SDL_Texture* sdlTexture = texture ? texture->getSDLTexture(this) : nullptr;
    if (texture && !sdlTexture)
        return;
    // SDL refuses a whole call when one texture coordinate leaves 0..1 (rounding can do that), and
    // the software rasteriser must not see non-finite or enormous positions (a node scaled by
    // NaN or 1e30): coordinates are clamped and such geometry is dropped.
    constexpr float kFarAway = 4194304.0f;
    float minX = kFarAway, minY = kFarAway, maxX = -kFarAway, maxY = -kFarAway;
    for (int i = 0; i < vertexCount; ++i) {
        const SDL_FPoint& p = vertices[i].position;
        if (!std::isfinite(p.x) || !std::isfinite(p.y) || std::fabs(p.x) > kFarAway || std::fabs(p.y) > kFarAway)
            return;
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    // Wholly outside the target (a fish off screen): nothing to draw.
    if (maxX < 0 || maxY < 0 || minX > static_cast<float>(getTargetWidth()) ||
        minY > static_cast<float>(getTargetHeight()))
        return;
    const SDL_BlendMode mode = toSDL(blend);
    // A colour layer that is not turned: SDL's rectangle fill instead of its triangle rasteriser,
    // which on the software backend costs a fraction for a full-screen layer.
    if (!sdlTexture && (mode == SDL_BLENDMODE_BLEND || mode == SDL_BLENDMODE_NONE) &&
        isPlainRectangle(vertices, vertexCount, indices, indexCount, minX, minY, maxX, maxY)) {
        const SDL_Color c = vertices[0].color;
        if (c.a == 0 && mode == SDL_BLENDMODE_BLEND)
            return; // draws nothing
        flush(); // keeps the drawing order
        const SDL_Rect r = toPixels(Rect(minX, minY, maxX - minX, maxY - minY));
        if (r.w > 0 && r.h > 0) {
            SDL_SetRenderDrawBlendMode(_sdl, c.a == 255 ? SDL_BLENDMODE_NONE : mode);
            SDL_SetRenderDrawColor(_sdl, c.r, c.g, c.b, c.a);
            SDL_RenderFillRect(_sdl, &r);
            ++_drawCalls;
            _triangles += 2;
            if (Texture2D* t = _targets.back().texture)
                t->markTargetDirty();
        }
        return;
    }
    if (!_vertices.empty() && (sdlTexture != _batchTexture || mode != _batchBlend))
        flush();
    _batchTexture = sdlTexture;
    _batchOwner = texture;
    _batchBlend = mode;
    const int base = static_cast<int>(_vertices.size());
    const float h = static_cast<float>(getTargetHeight());
    for (int i = 0; i < vertexCount; ++i) {
        SDL_Vertex v = vertices[i];
        v.position.y = h - v.position.y;
        if (sdlTexture) {
            v.tex_coord.x = std::isfinite(v.tex_coord.x) ? std::clamp(v.tex_coord.x, 0.0f, 1.0f) : 0.0f;
            v.tex_coord.y = std::isfinite(v.tex_coord.y) ? std::clamp(v.tex_coord.y, 0.0f, 1.0f) : 0.0f;
        }
        _vertices.push_back(v);
    }
    for (int i = 0; i < indexCount; ++i) {
        if (indices[i] < 0 || indices[i] >= vertexCount) {
            _vertices.resize(static_cast<size_t>(base));
            _indices.resize(_indices.size() - static_cast<size_t>(i));
            return;
        }
        _indices.push_back(base + indices[i]);
    }
}

void Renderer::flush()
{
    if (_vertices.empty())
        return;
    if (_batchTexture)
        SDL_SetTextureBlendMode(_batchTexture, _batchBlend);
    else
        SDL_SetRenderDrawBlendMode(_sdl, _batchBlend);
    SDL_RenderGeometry(_sdl, _batchTexture, _vertices.data(), static_cast<int>(_vertices.size()), _indices.data(),
                       static_cast<int>(_indices.size()));
    ++_drawCalls;
    _triangles += static_cast<unsigned>(_indices.size() / 3);
    if (_batchOwner && _batchOwner->isRenderTarget())
        _batchOwner->markTargetDirty();
    _vertices.clear();
    _indices.clear();
    if (Texture2D* t = _targets.back().texture)
        t->markTargetDirty();
}

SDL_Rect Renderer::toPixels(const Rect& rect) const
{
    const float h = static_cast<float>(getTargetHeight());
    SDL_Rect r;
    r.x = static_cast<int>(std::floor(rect.origin.x + 0.5f));
    r.y = static_cast<int>(std::floor(h - (rect.origin.y + rect.size.height) + 0.5f));
    const int right = static_cast<int>(std::floor(rect.origin.x + rect.size.width + 0.5f));
    const int bottom = static_cast<int>(std::floor(h - rect.origin.y + 0.5f));
    r.w = std::max(0, right - r.x);
    r.h = std::max(0, bottom - r.y);
    return r;
}

void Renderer::pushClipRect(const Rect& rect)
{
    flush();
    SDL_Rect r = toPixels(rect);
    auto& clips = _targets.back().clips;
    if (!clips.empty()) {
        SDL_Rect both;
        if (!SDL_IntersectRect(&clips.back(), &r, &both))
            both = SDL_Rect{0, 0, 0, 0};
        r = both;
    }
    clips.push_back(r);
    applyClip();
}

void Renderer::popClipRect()
{
    flush();
    auto& clips = _targets.back().clips;
    if (!clips.empty())
        clips.pop_back();
    applyClip();
}

void Renderer::applyClip()
{
    const auto& clips = _targets.back().clips;
    if (clips.empty()) {
        SDL_RenderSetClipRect(_sdl, nullptr);
    } else if (clips.back().w <= 0 || clips.back().h <= 0) {
        // SDL treats an empty rectangle as "no clipping"; clip to a spot outside instead.
        SDL_Rect nowhere{-10, -10, 1, 1};
        SDL_RenderSetClipRect(_sdl, &nowhere);
    } else {
        SDL_RenderSetClipRect(_sdl, &clips.back());
    }
}

bool Renderer::pushTarget(Texture2D* target)
{
    if (!target || !target->isRenderTarget())
        return false;
    SDL_Texture* sdl = target->getSDLTexture(this);
    if (!sdl)
        return false;
    flush();
    if (SDL_SetRenderTarget(_sdl, sdl) != 0) {
        log("Renderer: cannot draw into a texture: %s", SDL_GetError());
        return false;
    }
    target->retain();
    _targets.push_back({target, {}});
    applyClip();
    return true;
}

void Renderer::popTarget()
{
    if (_targets.size() <= 1)
        return;
    flush();
    Texture2D* done = _targets.back().texture;
    done->markTargetDirty();
    _targets.pop_back();
    Texture2D* now = _targets.back().texture;
    SDL_SetRenderTarget(_sdl, now ? now->getSDLTexture(this) : nullptr);
    if (_window && !now)
        SDL_RenderSetLogicalSize(_sdl, _designW, _designH);
    applyClip();
    done->release();
}

void Renderer::readTargetPixels(SDL_Texture* target, int width, int height, Image& out)
{
    flush();
    SDL_Texture* previous = SDL_GetRenderTarget(_sdl);
    if (previous != target)
        SDL_SetRenderTarget(_sdl, target);
    std::vector<unsigned char> pixels(static_cast<size_t>(width) * height * 4, 0);
    SDL_Rect all{0, 0, width, height};
    SDL_RenderSetClipRect(_sdl, nullptr);
    if (SDL_RenderReadPixels(_sdl, &all, SDL_PIXELFORMAT_RGBA32, pixels.data(), width * 4) != 0)
        log("Renderer: read-back failed: %s", SDL_GetError());
    if (previous != target) {
        SDL_SetRenderTarget(_sdl, previous);
        if (_window && !previous)
            SDL_RenderSetLogicalSize(_sdl, _designW, _designH);
    }
    applyClip();
    out.initWithRGBA(pixels.data(), width, height);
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
    if (_window) {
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
        SDL_RenderReadPixels(_sdl, nullptr, SDL_PIXELFORMAT_RGBA32, pixels.data(), w * 4);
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
