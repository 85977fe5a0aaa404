#include "renderer/Renderer.h"

#include "base/ccLog.h"
#include "renderer/Texture2D.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace cocos2d {

const BlendFunc BlendFunc::ALPHA_PREMULTIPLIED{BlendFunc::Mode::ALPHA};
const BlendFunc BlendFunc::ALPHA_NON_PREMULTIPLIED{BlendFunc::Mode::ALPHA};
const BlendFunc BlendFunc::ADDITIVE{BlendFunc::Mode::ADDITIVE};
const BlendFunc BlendFunc::DISABLE{BlendFunc::Mode::NONE};

namespace {

const int kTwoTriangles[6] = {0, 1, 2, 2, 1, 3};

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

} // namespace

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

void Renderer::applyEnvironment()
{
    const char* only = std::getenv("QIX_RENDER_GEOMETRY_ONLY");
    _geometryOnly = only && *only && std::strcmp(only, "0") != 0;
}

void Renderer::setGeometryOnly(bool geometryOnly)
{
    flush();
    ++_changes;
    _geometryOnly = geometryOnly;
}

void Renderer::beginFingerprint()
{
    flush();
    _fingerprinting = true;
    _fingerprint.reset();
    _fingerprint.add(_geometryOnly ? 1 : 0);
    _fingerprint.add((uint64_t(uint32_t(_designW)) << 32) | uint32_t(_designH));
    _commands.clear();
    _fingerprintClips.clear();
    _fingerprintTargets = 0;
}

uint64_t Renderer::endFingerprint()
{
    _fingerprinting = false;
    return _fingerprint.value();
}

void Renderer::addFrameCommand(uint64_t hash, const SDL_Rect& bounds, bool resampled)
{
    _fingerprint.add(hash);
    if (_fingerprintTargets > 0) {
        _targetFingerprint.add(hash);
        return;
    }
    FrameCommand c;
    c.hash = hash;
    c.bounds = bounds;
    c.resampled = resampled;
    _commands.push_back(c);
}

// The frame pixels a drawing may touch: its corners' box with a pixel to spare on every side (for
// rounding, and the window's scale), cut to the clip in force and the frame.
SDL_Rect Renderer::frameBounds(const SDL_Vertex* vertices, int vertexCount) const
{
    float minX, minY, maxX, maxY;
    if (!checkedBounds(vertices, vertexCount, minX, minY, maxX, maxY))
        return SDL_Rect{0, 0, 0, 0};
    const float h = static_cast<float>(_designH);
    const int x0 = static_cast<int>(std::floor(minX)) - 2, x1 = static_cast<int>(std::ceil(maxX)) + 2;
    const int y0 = static_cast<int>(std::floor(h - maxY)) - 2, y1 = static_cast<int>(std::ceil(h - minY)) + 2;
    SDL_Rect r{x0, y0, x1 - x0, y1 - y0};
    SDL_Rect limit{0, 0, _designW, _designH};
    if (!_fingerprintClips.empty())
        limit = _fingerprintClips.back();
    SDL_Rect cut;
    if (!SDL_IntersectRect(&r, &limit, &cut))
        return SDL_Rect{0, 0, 0, 0};
    return cut;
}

// Whether the quad goes out as a copy that stretches its picture (see FrameCommand::resampled).
bool Renderer::stretchedCopy(Texture2D* texture, const SDL_Vertex corners[4], const BlendFunc& blend) const
{
    if (!texture || _geometryOnly || !clipResamples())
        return false;
    Copy plan;
    if (!planCopy(texture, nullptr, corners, toSDL(blend), plan) || plan.empty)
        return false;
    return plan.angle != 0 || std::fabs(plan.dst.w - static_cast<float>(plan.src.w)) > 1e-3f ||
           std::fabs(plan.dst.h - static_cast<float>(plan.src.h)) > 1e-3f ||
           std::fabs(plan.dst.x - std::round(plan.dst.x)) > 1e-3f || std::fabs(plan.dst.y - std::round(plan.dst.y)) > 1e-3f;
}

void Renderer::fingerprintDraw(uint64_t kind, Texture2D* texture, const SDL_Vertex* vertices, int vertexCount,
                               const int* indices, int indexCount, const BlendFunc& blend, bool resampled)
{
    FrameFingerprint f;
    f.add(kind);
    f.add(reinterpret_cast<uintptr_t>(texture));
    f.add(texture ? texture->getContentVersion() : 0);
    f.add(static_cast<uint64_t>(blend.mode));
    f.addBytes(vertices, sizeof(SDL_Vertex) * static_cast<size_t>(vertexCount));
    f.addBytes(indices, sizeof(int) * static_cast<size_t>(indexCount));
    SDL_Rect bounds{0, 0, 0, 0};
    if (_fingerprintTargets == 0) {
        if (!_fingerprintClips.empty())
            f.addBytes(&_fingerprintClips.back(), sizeof(SDL_Rect));
        bounds = frameBounds(vertices, vertexCount);
    }
    addFrameCommand(f.value(), bounds, resampled);
}

void Renderer::record(DrawRecord r)
{
    // Only what lands in the frame itself: work inside a pushed target reaches the frame as the
    // copy of that target.
    if (_records && _targets.size() == 1)
        _records->push_back(std::move(r));
}

void Renderer::clear(const Color4B& color)
{
    if (_fingerprinting) {
        FrameFingerprint f;
        f.add(1);
        f.add((uint64_t(color.r) << 24) | (uint64_t(color.g) << 16) | (uint64_t(color.b) << 8) | color.a);
        addFrameCommand(f.value(), SDL_Rect{0, 0, _designW, _designH}, false);
        return;
    }
    flush();
    ++_changes;
    if (_records) {
        DrawRecord r;
        r.kind = DrawRecord::Kind::CLEAR;
        r.color = SDL_Color{color.r, color.g, color.b, color.a};
        record(std::move(r));
    }
    SDL_SetRenderDrawBlendMode(_sdl, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(_sdl, color.r, color.g, color.b, color.a);
    if (_inPart && _targets.size() == 1) {
        // SDL's clear ignores the clip; a fill a little larger than the area, cut by the clip,
        // covers exactly what the clip lets through.
        setClipOnPixels(nullptr, &_part);
        const int m = partMargin();
        const SDL_Rect over{_part.x - m, _part.y - m, _part.w + 2 * m, _part.h + 2 * m};
        SDL_RenderFillRect(_sdl, &over);
    } else {
        SDL_RenderSetClipRect(_sdl, nullptr);
        SDL_RenderClear(_sdl);
    }
    applyClip();
}

void Renderer::beginFrame(const Color4B& clearColor)
{
    if (!_fingerprinting) {
        resetStats();
        _inPart = false;
        bindFrame();
        _redrawnPixels = static_cast<long long>(_designW) * _designH;
    }
    clear(clearColor);
}

void Renderer::beginFrameIn(const SDL_Rect& area, const Color4B& clearColor)
{
    if (_fingerprinting) {
        beginFrame(clearColor);
        return;
    }
    resetStats();
    _inPart = false;
    const bool kept = bindFrame() && keepsFrame();
    const SDL_Rect whole{0, 0, _designW, _designH};
    SDL_Rect part;
    if (kept && _targets.size() == 1 && SDL_IntersectRect(&area, &whole, &part)) {
        _inPart = true;
        _part = part;
        _partsDrawn.assign(1, part);
        _redrawnPixels = static_cast<long long>(part.w) * part.h;
    } else {
        _redrawnPixels = static_cast<long long>(_designW) * _designH;
    }
    clear(clearColor);
}

bool Renderer::nextFrameArea(const SDL_Rect& area, const Color4B& clearColor)
{
    if (_fingerprinting || !_inPart || _targets.size() != 1)
        return false;
    flush();
    const SDL_Rect whole{0, 0, _designW, _designH};
    if (!SDL_IntersectRect(&area, &whole, &_part))
        _part = SDL_Rect{0, 0, 0, 0};
    _redrawnPixels += static_cast<long long>(_part.w) * _part.h;
    _partsDrawn.push_back(_part);
    clear(clearColor);
    return true;
}

void Renderer::endFrame()
{
    if (_fingerprinting)
        return;
    flush();
    const bool inPart = _inPart;
    if (_inPart) {
        _inPart = false;
        applyClip();
    }
    if (_frameBound)
        showFrame();
    if (!_window)
        return;
    if (!inPart || !_surfaceKept)
        SDL_RenderPresent(_sdl);
    else
        presentWindow();
}

// The software renderer's present hands the whole window surface to the display; a frame drawn
// in part hands over only its areas (in window pixels, a pixel to spare for the scale's rounding).
void Renderer::presentWindow()
{
    SDL_Window* window = SDL_RenderGetWindow(_sdl);
    int ww = 0, wh = 0;
    if (window)
        SDL_GetWindowSize(window, &ww, &wh);
    std::vector<SDL_Rect> rects;
    for (const SDL_Rect& part : _partsDrawn) {
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        SDL_RenderLogicalToWindow(_sdl, static_cast<float>(part.x), static_cast<float>(part.y), &x0, &y0);
        SDL_RenderLogicalToWindow(_sdl, static_cast<float>(part.x + part.w), static_cast<float>(part.y + part.h), &x1,
                                  &y1);
        SDL_Rect r{x0 - 2, y0 - 2, x1 - x0 + 4, y1 - y0 + 4};
        const SDL_Rect whole{0, 0, ww, wh};
        if (SDL_IntersectRect(&r, &whole, &r))
            rects.push_back(r);
    }
    SDL_RenderFlush(_sdl);
    if (!window || rects.empty() ||
        SDL_UpdateWindowSurfaceRects(window, rects.data(), static_cast<int>(rects.size())) != 0)
        SDL_RenderPresent(_sdl);
}

bool Renderer::keepsFrame() const
{
    if (_keepFrameTexture)
        return _frameHeld;
    return _surfaceKept;
}

// On a GL window: the frame's drawing goes into _frameTexture (made again at a new size, which
// loses what it held). True when the picture of the last frame is there to draw over.
bool Renderer::bindFrame()
{
    if (!_keepFrameTexture)
        return _surfaceKept;
    if (_targets.size() != 1)
        return false;
    if (_frameBound) {
        SDL_SetRenderTarget(_sdl, nullptr);
        _frameBound = false;
    }
    float sx = 1, sy = 1;
    SDL_RenderGetScale(_sdl, &sx, &sy);
    const int w = std::max(1, static_cast<int>(std::lround(_designW * sx)));
    const int h = std::max(1, static_cast<int>(std::lround(_designH * sy)));
    if (!_frameTexture || w != _frameW || h != _frameH) {
        if (_frameTexture)
            SDL_DestroyTexture(_frameTexture);
        _frameHeld = false;
        _frameTexture = SDL_CreateTexture(_sdl, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
        if (!_frameTexture) {
            log("Renderer: no %dx%d picture to keep the frame in (%s); every frame is drawn whole", w, h,
                SDL_GetError());
            _keepFrameTexture = false;
            return false;
        }
        SDL_SetTextureBlendMode(_frameTexture, SDL_BLENDMODE_NONE);
        SDL_SetTextureScaleMode(_frameTexture, SDL_ScaleModeNearest);
        _frameW = w;
        _frameH = h;
    }
    if (SDL_SetRenderTarget(_sdl, _frameTexture) != 0) {
        log("Renderer: cannot draw into the kept frame (%s); every frame is drawn whole", SDL_GetError());
        SDL_DestroyTexture(_frameTexture);
        _frameTexture = nullptr;
        _keepFrameTexture = false;
        _frameHeld = false;
        return false;
    }
    SDL_RenderSetScale(_sdl, sx, sy);
    _frameScaleX = sx;
    _frameScaleY = sy;
    _frameBound = true;
    applyClip();
    return _frameHeld;
}

// The kept picture onto the window, in the letter-boxed view it was drawn for.
void Renderer::showFrame()
{
    _frameBound = false;
    SDL_SetRenderTarget(_sdl, nullptr);
    SDL_RenderSetClipRect(_sdl, nullptr);
    SDL_SetRenderDrawBlendMode(_sdl, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(_sdl, 0, 0, 0, 255);
    SDL_RenderClear(_sdl);
    const SDL_Rect view{0, 0, _designW, _designH};
    _frameHeld = SDL_RenderCopy(_sdl, _frameTexture, nullptr, &view) == 0;
    applyClip();
}

// Back to drawing into the frame after a texture was the target.
void Renderer::restoreTarget(SDL_Texture* previous)
{
    if (previous && previous == _frameTexture && _frameBound) {
        SDL_SetRenderTarget(_sdl, _frameTexture);
        SDL_RenderSetScale(_sdl, _frameScaleX, _frameScaleY);
        return;
    }
    SDL_SetRenderTarget(_sdl, previous);
    if (_window && !previous)
        SDL_RenderSetLogicalSize(_sdl, _designW, _designH);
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

bool Renderer::checkedBounds(const SDL_Vertex* vertices, int vertexCount, float& minX, float& minY, float& maxX,
                             float& maxY) const
{
    // The software rasteriser must not see non-finite or enormous positions (a node scaled by NaN
    // or 1e30): such geometry is dropped.
    constexpr float kFarAway = 4194304.0f;
    minX = minY = kFarAway;
    maxX = maxY = -kFarAway;
    for (int i = 0; i < vertexCount; ++i) {
        const SDL_FPoint& p = vertices[i].position;
        if (!std::isfinite(p.x) || !std::isfinite(p.y) || std::fabs(p.x) > kFarAway || std::fabs(p.y) > kFarAway)
            return false;
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    // Wholly outside the target (a fish off screen): nothing to draw.
    return !(maxX < 0 || maxY < 0 || minX > static_cast<float>(getTargetWidth()) ||
             minY > static_cast<float>(getTargetHeight()));
}

// In a frame drawn in part on a GL window, a drawing wholly outside the area is not handed to
// GL at all: every draw call there costs the rasteriser's set-up whatever the scissor lets
// through. (The software renderer clips each call cheaply itself, and keeps every call so its
// batches, and so its pixels, stay those of a whole frame.)
bool Renderer::outsidePart(float minX, float minY, float maxX, float maxY) const
{
    if (!_inPart || !_frameBound || _targets.size() != 1)
        return false;
    SDL_Rect clip = _part;
    const auto& clips = _targets.back().clips;
    if (!clips.empty() && !SDL_IntersectRect(&clips.back(), &_part, &clip))
        return true;
    const float h = static_cast<float>(_designH), m = static_cast<float>(partMargin());
    const float x0 = std::floor(minX) - m, x1 = std::ceil(maxX) + m;
    const float y0 = std::floor(h - maxY) - m, y1 = std::ceil(h - minY) + m;
    return x1 <= static_cast<float>(clip.x) || x0 >= static_cast<float>(clip.x + clip.w) ||
           y1 <= static_cast<float>(clip.y) || y0 >= static_cast<float>(clip.y + clip.h);
}

void Renderer::countRectangle()
{
    ++_drawCalls;
    _triangles += 2;
}

void Renderer::fillRect(const SDL_Rect& r, SDL_Color c, SDL_BlendMode mode)
{
    if (r.w <= 0 || r.h <= 0)
        return;
    flush(); // keeps the drawing order
    if (c.a == 255 && mode == SDL_BLENDMODE_BLEND)
        mode = SDL_BLENDMODE_NONE;
    SDL_SetRenderDrawBlendMode(_sdl, mode);
    SDL_SetRenderDrawColor(_sdl, c.r, c.g, c.b, c.a);
    const SDL_FRect f = onWindowPixels(
        SDL_FRect{static_cast<float>(r.x), static_cast<float>(r.y), static_cast<float>(r.w), static_cast<float>(r.h)});
    SDL_RenderFillRectF(_sdl, &f);
    countRectangle();
    if (_records) {
        DrawRecord d;
        d.kind = DrawRecord::Kind::FILL;
        d.dst = SDL_FRect{static_cast<float>(r.x), static_cast<float>(r.y), static_cast<float>(r.w),
                          static_cast<float>(r.h)};
        d.color = c;
        d.blend = mode;
        record(std::move(d));
    }
}

void Renderer::drawTriangles(Texture2D* texture, const SDL_Vertex* vertices, int vertexCount, const int* indices,
                             int indexCount, const BlendFunc& blend)
{
    if (!vertices || vertexCount <= 0 || !indices || indexCount <= 0)
        return;
    if (_fingerprinting) {
        fingerprintDraw(2, texture, vertices, vertexCount, indices, indexCount, blend, false);
        return;
    }
    ++_changes;
    SDL_Texture* sdlTexture = texture ? texture->getSDLTexture(this) : nullptr;
    if (texture && !sdlTexture)
        return;
    float minX, minY, maxX, maxY;
    if (!checkedBounds(vertices, vertexCount, minX, minY, maxX, maxY) || outsidePart(minX, minY, maxX, maxY))
        return;
    const SDL_BlendMode mode = toSDL(blend);
    // A colour layer that is not turned: SDL's rectangle fill instead of its triangle rasteriser,
    // which on the software backend costs a fraction for a full-screen layer.
    if (!sdlTexture && (mode == SDL_BLENDMODE_BLEND || mode == SDL_BLENDMODE_NONE) &&
        isPlainRectangle(vertices, vertexCount, indices, indexCount, minX, minY, maxX, maxY)) {
        const SDL_Color c = vertices[0].color;
        if (c.a == 0 && mode == SDL_BLENDMODE_BLEND)
            return; // draws nothing
        fillRect(toPixels(Rect(minX, minY, maxX - minX, maxY - minY)), c, mode);
        return;
    }
    appendTriangles(sdlTexture, texture, mode, vertices, vertexCount, indices, indexCount);
}

void Renderer::appendTriangles(SDL_Texture* sdlTexture, Texture2D* texture, SDL_BlendMode mode,
                               const SDL_Vertex* vertices, int vertexCount, const int* indices, int indexCount)
{
    if (_copyPending && _pending.texture == sdlTexture && _pending.blend == mode)
        pendingCopyToBatch();
    if (_copyPending || (!_vertices.empty() && (sdlTexture != _batchTexture || mode != _batchBlend)))
        flush();
    _batchTexture = sdlTexture;
    _batchOwner = texture;
    _batchBlend = mode;
    const int base = static_cast<int>(_vertices.size());
    const float h = static_cast<float>(getTargetHeight());
    for (int i = 0; i < vertexCount; ++i) {
        SDL_Vertex v = vertices[i];
        v.position.y = h - v.position.y;
        // SDL refuses a whole call when one texture coordinate leaves 0..1 (rounding can do that).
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


void Renderer::pendingCopyToBatch()
{
    _copyPending = false;
    const Copy held = _pending;
    appendTriangles(held.texture, held.owner, held.blend, held.corners, 4, kTwoTriangles, 6);
}

void Renderer::drawQuad(Texture2D* texture, const SDL_Vertex corners[4], const BlendFunc& blend)
{
    if (!corners)
        return;
    if (_fingerprinting) {
        fingerprintDraw(3, texture, corners, 4, kTwoTriangles, 6, blend, stretchedCopy(texture, corners, blend));
        return;
    }
    ++_changes;
    if (_geometryOnly || !texture) {
        drawTriangles(texture, corners, 4, kTwoTriangles, 6, blend);
        return;
    }
    SDL_Texture* sdlTexture = texture->getSDLTexture(this);
    if (!sdlTexture)
        return;
    float minX, minY, maxX, maxY;
    if (!checkedBounds(corners, 4, minX, minY, maxX, maxY) || outsidePart(minX, minY, maxX, maxY))
        return;
    Copy plan;
    if (!planCopy(texture, sdlTexture, corners, toSDL(blend), plan)) {
        drawTriangles(texture, corners, 4, kTwoTriangles, 6, blend);
        return;
    }
    if (plan.empty)
        return;
    const bool joinsHeld = _copyPending && _pending.texture == sdlTexture && _pending.blend == plan.blend;
    const bool joinsBatch = !_vertices.empty() && _batchTexture == sdlTexture && _batchBlend == plan.blend;
    if (joinsHeld || joinsBatch) {
        appendTriangles(sdlTexture, texture, plan.blend, corners, 4, kTwoTriangles, 6);
        return;
    }
    flush();
    _pending = plan;
    _copyPending = true;
}

namespace {
// A texture coordinate times the picture's size, when it lands on a whole texel.
bool wholeTexel(float uv, int size, int& out)
{
    if (!std::isfinite(uv))
        return false;
    const float texels = std::clamp(uv, 0.0f, 1.0f) * static_cast<float>(size);
    out = static_cast<int>(std::lround(texels));
    return std::fabs(texels - static_cast<float>(out)) < 1e-3f;
}
} // namespace

// One copy for a quad that is a rectangle on the target (upright, or turned where the backend
// turns copies cheaply) showing an upright rectangle of whole texels; false leaves it to triangles.
bool Renderer::planCopy(Texture2D* texture, SDL_Texture* sdlTexture, const SDL_Vertex corners[4], SDL_BlendMode mode,
                        Copy& plan) const
{
    const SDL_Color c = corners[0].color;
    for (int i = 1; i < 4; ++i) {
        const SDL_Color& o = corners[i].color;
        if (o.r != c.r || o.g != c.g || o.b != c.b || o.a != c.a)
            return false;
    }
    const SDL_FPoint& uvBL = corners[0].tex_coord;
    const SDL_FPoint& uvBR = corners[1].tex_coord;
    const SDL_FPoint& uvTL = corners[2].tex_coord;
    const SDL_FPoint& uvTR = corners[3].tex_coord;
    if (uvBL.x != uvTL.x || uvBR.x != uvTR.x || uvBL.y != uvBR.y || uvTL.y != uvTR.y)
        return false; // the picture is turned against the quad (a rotated sheet frame)
    int sx0, sx1, sy0, sy1;
    const int texW = texture->getPixelsWide(), texH = texture->getPixelsHigh();
    if (!wholeTexel(std::min(uvBL.x, uvBR.x), texW, sx0) || !wholeTexel(std::max(uvBL.x, uvBR.x), texW, sx1) ||
        !wholeTexel(std::min(uvBL.y, uvTL.y), texH, sy0) || !wholeTexel(std::max(uvBL.y, uvTL.y), texH, sy1) ||
        sx1 <= sx0 || sy1 <= sy0)
        return false;
    // Target pixels, y down.
    const float h = static_cast<float>(getTargetHeight());
    SDL_FPoint p[4];
    for (int i = 0; i < 4; ++i)
        p[i] = SDL_FPoint{corners[i].position.x, h - corners[i].position.y};
    const float e1x = p[1].x - p[0].x, e1y = p[1].y - p[0].y; // along the bottom edge
    const float e2x = p[2].x - p[0].x, e2y = p[2].y - p[0].y; // up the left edge
    bool flipH = uvBR.x < uvBL.x;
    bool flipV = uvTL.y > uvBL.y;
    SDL_FRect dst;
    double angle = 0;
    if (e1y == 0 && e2x == 0 && p[3].x == p[1].x && p[3].y == p[2].y) {
        if (e1x == 0 || e2y == 0) {
            plan.empty = true;
            return true;
        }
        // Mirrored or turned half round by the transform (a negative scale): SDL's software
        // backend rasterises those triangles a texel apart from its flipped copy; they stay
        // triangles there. (Flips of the picture itself copy exactly.)
        if ((e1x < 0 || e2y > 0) && !_copyTurned)
            return false;
        flipH = flipH != (e1x < 0);
        flipV = flipV != (e2y > 0);
        dst = SDL_FRect{std::min(p[0].x, p[1].x), std::min(p[0].y, p[2].y), std::fabs(e1x), std::fabs(e2y)};
    } else {
        if (!_copyTurned)
            return false;
        const double len1 = std::hypot(e1x, e1y), len2 = std::hypot(e2x, e2y);
        if (len1 < 1e-6 || len2 < 1e-6) {
            plan.empty = true;
            return true;
        }
        // A rectangle: right angle at the corner and the far corner where the two edges put it.
        const double tolerance = 1e-3 * std::max(1.0, std::max(len1, len2));
        if (std::fabs(e1x * e2x + e1y * e2y) > 1e-4 * len1 * len2 ||
            std::fabs(p[3].x - (p[1].x + e2x)) > tolerance || std::fabs(p[3].y - (p[1].y + e2y)) > tolerance)
            return false;
        angle = std::atan2(e1y, e1x) * 180.0 / M_PI;
        if (e1x * e2y - e1y * e2x > 0) // mirrored: the top edge lies on the far side
            flipV = !flipV;
        const float cx = (p[0].x + p[3].x) / 2, cy = (p[0].y + p[3].y) / 2;
        dst = SDL_FRect{cx - static_cast<float>(len1 / 2), cy - static_cast<float>(len2 / 2), static_cast<float>(len1),
                        static_cast<float>(len2)};
    }
    const SDL_Rect src{sx0, sy0, sx1 - sx0, sy1 - sy0};
    const auto flip = static_cast<SDL_RendererFlip>((flipH ? SDL_FLIP_HORIZONTAL : 0) | (flipV ? SDL_FLIP_VERTICAL : 0));
    // What is wholly opaque replaces what is under it: no blending to pay for. (A flipped or
    // turned copy keeps its blend mode: SDL's software backend samples those differently
    // without blending.)
    if (mode == SDL_BLENDMODE_BLEND && c.a == 255 && angle == 0 && flip == SDL_FLIP_NONE && texture->isOpaque())
        mode = SDL_BLENDMODE_NONE;
    plan.texture = sdlTexture;
    plan.owner = texture;
    plan.src = src;
    plan.dst = dst;
    plan.angle = angle;
    plan.flip = flip;
    plan.color = c;
    plan.blend = mode;
    for (int i = 0; i < 4; ++i)
        plan.corners[i] = corners[i];
    return true;
}

void Renderer::issueCopy(const Copy& c)
{
    SDL_SetTextureBlendMode(c.texture, c.blend);
    SDL_SetTextureColorMod(c.texture, c.color.r, c.color.g, c.color.b);
    SDL_SetTextureAlphaMod(c.texture, c.color.a);
    const SDL_FRect dst = onWindowPixels(c.dst);
    if (c.angle == 0 && c.flip == SDL_FLIP_NONE)
        SDL_RenderCopyF(_sdl, c.texture, &c.src, &dst);
    else
        SDL_RenderCopyExF(_sdl, c.texture, &c.src, &dst, c.angle, nullptr, c.flip);
    countRectangle();
    if (_records) {
        DrawRecord d;
        d.kind = DrawRecord::Kind::COPY;
        d.texture = c.texture;
        d.src = c.src;
        d.dst = c.dst;
        d.angle = c.angle;
        d.flip = c.flip;
        d.color = c.color;
        d.blend = c.blend;
        record(std::move(d));
    }
}

void Renderer::dropTexture(Texture2D* texture)
{
    if ((_copyPending && _pending.owner == texture) || (!_vertices.empty() && _batchOwner == texture))
        flush();
    _textures.erase(texture);
}

void Renderer::flush()
{
    if (_fingerprinting)
        return;
    if (_copyPending) {
        _copyPending = false;
        issueCopy(_pending);
        return;
    }
    if (_vertices.empty())
        return;
    if (_batchTexture)
        SDL_SetTextureBlendMode(_batchTexture, _batchBlend);
    else
        SDL_SetRenderDrawBlendMode(_sdl, _batchBlend);
    SDL_RenderGeometry(_sdl, _batchTexture, _vertices.data(), static_cast<int>(_vertices.size()), _indices.data(),
                       static_cast<int>(_indices.size()));
    if (_records) {
        DrawRecord d;
        d.kind = DrawRecord::Kind::GEOMETRY;
        d.texture = _batchTexture;
        d.blend = _batchBlend;
        d.vertices = _vertices;
        d.indices = _indices;
        record(std::move(d));
    }
    ++_drawCalls;
    _triangles += static_cast<unsigned>(_indices.size() / 3);
    _vertices.clear();
    _indices.clear();
}

// SDL's software backend scales a rectangle by truncating its position and its size each on
// their own, so on a scaled window two rectangles sharing an edge could end a pixel apart and
// leave a seam of what lies beneath. The rectangle handed over is moved within its pixels so that
// each edge lands on the nearest window pixel edge of where the design puts it.
SDL_FRect Renderer::onWindowPixels(const SDL_FRect& r) const
{
    if (!_snapRects || r.w <= 0 || r.h <= 0)
        return r;
    float sx = 1, sy = 1;
    SDL_RenderGetScale(_sdl, &sx, &sy);
    if (!(sx > 0) || !(sy > 0) || (sx == 1 && sy == 1))
        return r;
    const auto snap = [](float from, float size, float scale, float& outFrom, float& outSize) {
        const float left = std::round(from * scale), right = std::round((from + size) * scale);
        if (right <= left)
            return; // under a pixel: as SDL makes it
        // Half a pixel in from each edge, so SDL's truncation lands on the edge itself.
        outFrom = (left + 0.5f) / scale;
        outSize = (right - left + 0.5f) / scale;
    };
    SDL_FRect out = r;
    snap(r.x, r.w, sx, out.x, out.w);
    snap(r.y, r.h, sy, out.y, out.h);
    return out;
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
    if (_fingerprinting) {
        _fingerprint.add(4);
        _fingerprint.addBytes(&rect, sizeof rect);
        if (_fingerprintTargets == 0) {
            SDL_Rect r = toPixels(rect);
            if (!_fingerprintClips.empty() && !SDL_IntersectRect(&_fingerprintClips.back(), &r, &r))
                r = SDL_Rect{0, 0, 0, 0};
            _fingerprintClips.push_back(r);
        }
        return;
    }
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
    if (_fingerprinting) {
        _fingerprint.add(5);
        if (_fingerprintTargets == 0 && !_fingerprintClips.empty())
            _fingerprintClips.pop_back();
        return;
    }
    flush();
    auto& clips = _targets.back().clips;
    if (!clips.empty())
        clips.pop_back();
    applyClip();
}

void Renderer::applyClip()
{
    const auto& clips = _targets.back().clips;
    const bool inPart = _inPart && _targets.size() == 1;
    SDL_Rect clip{0, 0, 0, 0};
    const bool clipped = !clips.empty() || inPart;
    if (!clips.empty())
        clip = clips.back();
    if (inPart) {
        SDL_Rect both{0, 0, 0, 0};
        if (clips.empty())
            both = _part;
        else if (!SDL_IntersectRect(&clip, &_part, &both))
            both = SDL_Rect{0, 0, 0, 0};
        clip = both;
    }
    if (_records) {
        DrawRecord d;
        d.kind = DrawRecord::Kind::CLIP;
        if (clipped)
            d.clip = clip.w > 0 && clip.h > 0 ? clip : SDL_Rect{-10, -10, 1, 1};
        record(std::move(d));
    }
    if (!clipped) {
        SDL_RenderSetClipRect(_sdl, nullptr);
    } else if (clip.w <= 0 || clip.h <= 0) {
        // SDL treats an empty rectangle as "no clipping"; clip to a spot outside instead.
        SDL_Rect nowhere{-10, -10, 1, 1};
        SDL_RenderSetClipRect(_sdl, &nowhere);
    } else {
        setClipOnPixels(clips.empty() ? nullptr : &clips.back(), inPart ? &_part : nullptr);
    }
}

// SDL scales a clip's position and size each on its own and truncates both, so on a scaled window
// the clip of an area drawn in part could end a pixel short of what a whole frame draws there (at
// the frame's right and bottom edges most of all), and that row or column kept the last frame's
// pixels. The clip goes over in target pixels instead: the area rounded outwards, since every
// drawing that may reach a pixel it touches is drawn again; a node's clip to the nearest pixel
// edges, where the rectangles drawn to the same design edge end (see onWindowPixels).
void Renderer::setClipOnPixels(const SDL_Rect* clip, const SDL_Rect* part)
{
    float sx = 1, sy = 1;
    SDL_RenderGetScale(_sdl, &sx, &sy);
    if (!(sx > 0) || !(sy > 0)) {
        SDL_RenderSetClipRect(_sdl, clip ? clip : part);
        return;
    }
    const auto onPixels = [sx, sy](const SDL_Rect& r, bool outwards) {
        const double x0 = r.x * double(sx), x1 = (double(r.x) + r.w) * sx;
        const double y0 = r.y * double(sy), y1 = (double(r.y) + r.h) * sy;
        const auto clamp = [](double v) { return static_cast<int>(std::max(-1e8, std::min(1e8, v))); };
        const int left = clamp(outwards ? std::floor(x0) : std::round(x0));
        const int top = clamp(outwards ? std::floor(y0) : std::round(y0));
        const int right = clamp(outwards ? std::ceil(x1) : std::round(x1));
        const int bottom = clamp(outwards ? std::ceil(y1) : std::round(y1));
        return SDL_Rect{left, top, right - left, bottom - top};
    };
    SDL_Rect pixels = clip ? onPixels(*clip, false) : onPixels(*part, true);
    if (clip && part) {
        const SDL_Rect area = onPixels(*part, true);
        if (!SDL_IntersectRect(&pixels, &area, &pixels))
            pixels = SDL_Rect{0, 0, 0, 0};
    }
    if (pixels.w <= 0 || pixels.h <= 0)
        pixels = SDL_Rect{-10, -10, 1, 1};
    SDL_RenderSetScale(_sdl, 1, 1);
    SDL_RenderSetClipRect(_sdl, &pixels);
    SDL_RenderSetScale(_sdl, sx, sy);
}

// Design pixels to spare around an area drawn in part: its clip reaches a target pixel further
// out, which at a small scale is more than one design pixel.
int Renderer::partMargin() const
{
    float sx = 1, sy = 1;
    SDL_RenderGetScale(_sdl, &sx, &sy);
    const float scale = std::min(sx, sy);
    return 2 + (scale > 0 && scale < 1 ? static_cast<int>(std::ceil(1 / scale)) : 0);
}

bool Renderer::pushTarget(Texture2D* target)
{
    if (!target || !target->isRenderTarget())
        return false;
    if (_fingerprinting) {
        // What is drawn into it comes next in the fingerprint; drawing into it outside a frame
        // counts as a change of this renderer.
        _fingerprint.add(6);
        _fingerprint.add(reinterpret_cast<uintptr_t>(target));
        if (_fingerprintTargets++ == 0)
            _targetFingerprint.reset();
        _targetFingerprint.add(reinterpret_cast<uintptr_t>(target));
        return true;
    }
    ++_changes;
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
    if (_fingerprinting) {
        _fingerprint.add(7);
        // What the targets show reaches the frame through later drawings of them, which the
        // fingerprint cannot place: a change in them changes the whole frame.
        if (_fingerprintTargets > 0 && --_fingerprintTargets == 0)
            addFrameCommand(_targetFingerprint.value(), SDL_Rect{0, 0, _designW, _designH}, false);
        return;
    }
    if (_targets.size() <= 1)
        return;
    flush();
    Texture2D* done = _targets.back().texture;
    _targets.pop_back();
    Texture2D* now = _targets.back().texture;
    restoreTarget(now ? now->getSDLTexture(this) : (_frameBound ? _frameTexture : nullptr));
    applyClip();
    done->release();
}

} // namespace cocos2d
