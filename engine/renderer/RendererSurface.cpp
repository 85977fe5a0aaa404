// A renderer made and sized: on an offscreen software surface or on a window, a new design size
// (a new surface offscreen), and the textures handed back when it goes.
#include "renderer/Renderer.h"
#include "renderer/RendererInfo.h"

#include "base/ccLog.h"
#include "renderer/DrawPixelFormat.h"
#include "renderer/Texture2D.h"

#include <cstdlib>
#include <string>
#include <vector>

namespace cocos2d {

namespace {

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
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, kOffscreenPixelFormat);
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
    r->_surfaceKept = true;
    // SDL's software backend turns a copy through a rotated scratch surface, which costs more
    // than its triangle rasteriser and samples differently; turned rectangles stay triangles there.
    r->_copyTurned = false;
    r->applyEnvironment();
    return r;
}

Renderer* Renderer::createForWindow(SDL_Window* window, int designWidth, int designHeight)
{
    if (!window || designWidth <= 0 || designHeight <= 0)
        return nullptr;
    // Left to itself, SDL shows a software renderer's window surface on X through a GL texture of
    // its own, whose buffers follow a new window size only a present or two later: the first
    // frames after the window took its size came out shifted and cut. X's own image transfer puts
    // each frame (and each area of a frame drawn in part) at the window's size as it is now. A
    // choice made in the environment stays.
    const char* video = SDL_GetCurrentVideoDriver();
    if (video && std::string(video) == "x11" && !std::getenv("SDL_FRAMEBUFFER_ACCELERATION"))
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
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
    r->_copyTurned = rendererIsAccelerated(r);
    r->_snapRects = !r->_copyTurned;
    // The software renderer draws into the window's surface, which keeps its picture between
    // presents; a GL window's picture is gone after one, so it draws into a kept one of its own.
    r->_surfaceKept = !r->_copyTurned;
    r->_keepFrameTexture = r->_copyTurned && SDL_RenderTargetSupported(sdl);
    r->applyEnvironment();
    r->setDesignSize(designWidth, designHeight);
    return r;
}

Renderer::~Renderer()
{
    for (Texture2D* t : std::vector<Texture2D*>(_textures.begin(), _textures.end()))
        t->forgetRenderer();
    _textures.clear();
    if (_frameTexture)
        SDL_DestroyTexture(_frameTexture);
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
    ++_changes;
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
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, kOffscreenPixelFormat);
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
    _copyPending = false;
    SDL_DestroyRenderer(_sdl);
    SDL_FreeSurface(_surface);
    _sdl = sdl;
    _surface = surface;
    _targets.assign(1, {nullptr, {}});
    return true;
}

} // namespace cocos2d
