/*
 * Runs the view on an SDL window: it opens the window and its renderer, translates SDL events into
 * the base class's input calls, and keeps the window, frame and renderer sizes in step. Three
 * units are in play: window pixels, frame pixels (window pixels divided by the zoom) and design
 * coordinates, which the base class derives from the frame. pollEvents() drains SDL's queue and
 * drives input, resizing and closing. The renderer and window exist from a successful
 * initWithRect() until end(), and methods test for them because either may be absent.
 */
#include "platform/GLViewImpl.h"

#include <SDL.h>

#include <cmath>

#include "base/Director.h"
#include "base/ccLog.h"
#include "platform/Application.h"
#include "platform/SDLInputMap.h"
#include "platform/WindowIcon.h"

#include "renderer/Renderer.h"

namespace cocos2d {

namespace {
// SDL needs whole pixels, so the result is rounded and kept at 1 or more: 960 at zoom 0.5 gives
// 480, and 0.2 at zoom 1 gives 1.
int windowExtent(float frame, float zoom) { return std::max(1, static_cast<int>(std::lround(frame * zoom))); }
} // namespace

GLViewImpl* GLViewImpl::create(const std::string& viewName)
{
    return createWithRect(viewName, Rect(0, 0, 960, 640));
}

GLViewImpl* GLViewImpl::createWithRect(const std::string& viewName, const Rect& rect, float frameZoomFactor,
                                       bool resizable)
{
    auto* view = new GLViewImpl();
    // The result is not passed on: when the video system or window cannot start, the caller still
    // gets a view, one whose _window is null.
    view->initWithRect(viewName, rect, frameZoomFactor, resizable);
    view->autorelease();
    return view;
}

bool GLViewImpl::initWithRect(const std::string& viewName, const Rect& rect, float frameZoomFactor, bool resizable)
{
    GLView::setViewName(viewName);
    // Positions and sizes are divided by the zoom later, so zero or a negative value is replaced
    // by 1.
    _zoom = frameZoomFactor > 0.0f ? frameZoomFactor : 1.0f;
    GLView::setFrameSize(rect.size.width, rect.size.height);

    // The input method draws its own composition window; a click that focuses the window counts.
    SDL_SetHint(SDL_HINT_IME_SHOW_UI, "1");
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    if (!SDL_WasInit(SDL_INIT_VIDEO)) {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            log("cannot start the video system: %s", SDL_GetError());
            return false;
        }
        // Remembers who started the video system, so end() shuts it down only if this view did.
        _ownsVideo = true;
    }
    // SDL applies these attributes when it creates a GL window or context, so they are set before
    // the window opens.
    GLContextAttrs attrs = getGLContextAttrs();
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, attrs.redBits);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, attrs.greenBits);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, attrs.blueBits);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, attrs.alphaBits);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, attrs.depthBits);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, attrs.stencilBits);

    Uint32 flags = SDL_WINDOW_SHOWN | (resizable ? SDL_WINDOW_RESIZABLE : 0);
    _window = SDL_CreateWindow(viewName.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               windowExtent(rect.size.width, _zoom), windowExtent(rect.size.height, _zoom), flags);
    if (!_window) {
        log("cannot open the window: %s", SDL_GetError());
        return false;
    }
    if (SDL_Surface* icon = windowicon::createIconSurface()) {
        SDL_SetWindowIcon(_window, icon);
        // SDL copies the icon into the window, so the surface can be freed at once.
        SDL_FreeSurface(icon);
    }
    sizeChanged();
    // Text input only while a text field holds the keyboard.
    SDL_StopTextInput();
    // The renderer starts from the frame size; resizeRenderer() hands it the design size once that
    // is set or changed.
    _renderer = Renderer::createForWindow(_window, static_cast<int>(rect.size.width),
                                          static_cast<int>(rect.size.height));
    return true;
}

GLViewImpl::~GLViewImpl() { end(); }

// Tears down in reverse order of creation: the renderer draws into the window, and both need the
// video system. Each step clears its pointer or flag, so the destructor can run this again after
// an explicit call without releasing anything twice.
void GLViewImpl::end()
{
    if (_renderer) {
        Director* director = Director::getInstance();
        // The Director must let go of the renderer before it is deleted, but only if it is using
        // this one.
        if (director->getRenderer() == _renderer)
            director->setRenderer(nullptr);
        delete _renderer;
        _renderer = nullptr;
    }
    if (_window) {
        SDL_DestroyWindow(_window);
        _window = nullptr;
    }
    if (_ownsVideo) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        _ownsVideo = false;
    }
}

Vec2 GLViewImpl::toFramePixels(unsigned int windowID, int x, int y) const
{
    // While the renderer letter-boxes to a logical size, SDL rewrites the positions of this
    // window's mouse events into that logical space; the view does its own letter-box mapping
    // from window pixels, so undo SDL's.
    SDL_Renderer* sdl = _renderer ? _renderer->getSDLRenderer() : nullptr;
    if (sdl && _window && windowID == SDL_GetWindowID(_window)) {
        int logicalW = 0, logicalH = 0;
        SDL_RenderGetLogicalSize(sdl, &logicalW, &logicalH);
        // A logical size of zero means none is set, and then the position is already in window
        // pixels.
        if (logicalW > 0 && logicalH > 0) {
            // The centre of the logical pixel SDL truncated to.
            SDL_RenderLogicalToWindow(sdl, static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f, &x, &y);
        }
    }
    // Window pixels become frame pixels: at zoom 0.5, x 480 in the window is 960 in the frame.
    return Vec2(static_cast<float>(x) / _zoom, static_cast<float>(y) / _zoom);
}

void GLViewImpl::handleWindowEvent(int event)
{
    Application* app = Application::getInstance();
    switch (event) {
    case SDL_WINDOWEVENT_MINIMIZED:
    case SDL_WINDOWEVENT_HIDDEN:
        if (app)
            app->enterBackground();
        break;
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_SHOWN:
    case SDL_WINDOWEVENT_MAXIMIZED:
        if (app)
            app->enterForeground();
        break;
    case SDL_WINDOWEVENT_CLOSE:
        _shouldClose = true;
        Director::getInstance()->end();
        break;
    // SDL can send both events for a single resize; windowResized() ignores the second because the
    // size already matches.
    case SDL_WINDOWEVENT_SIZE_CHANGED:
    case SDL_WINDOWEVENT_RESIZED:
        windowResized();
        break;
    default:
        break;
    }
    // Whatever happened to the window, its picture may need drawing again.
    Director::getInstance()->requestRedraw();
}

void GLViewImpl::windowResized()
{
    if (!_window)
        return;
    int w = 0, h = 0;
    SDL_GetWindowSize(_window, &w, &h);
    // An empty size is ignored, so the last usable mapping is kept.
    if (w <= 0 || h <= 0)
        return;
    const float width = static_cast<float>(w) / _zoom, height = static_cast<float>(h) / _zoom;
    const Size current = getFrameSize();
    // Compares in whole window pixels, so rounding does not alter the frame. At zoom 1.5 a frame
    // width of 101 opens a window of 152 pixels; dividing back would give 101.33, but 101 also
    // rounds to 152 and is kept.
    if (std::lround(current.width * _zoom) == w && std::lround(current.height * _zoom) == h)
        return;
    // Calls the base version on purpose: the override would set the window's size and centre it
    // again in answer to the window's own resize.
    GLView::setFrameSize(width, height);
    resizeRenderer();
    sizeChanged();
}

// Has to follow any change of frame or design size, since the FIXED policies let the frame alter
// the design size. Fractions are rounded, so a width of 1137.8 is passed as 1138.
void GLViewImpl::resizeRenderer()
{
    if (!_renderer)
        return;
    const Size& design = getDesignResolutionSize();
    _renderer->setDesignSize(static_cast<int>(std::lround(design.width)), static_cast<int>(std::lround(design.height)));
}

void GLViewImpl::pollEvents()
{
    if (!_window)
        return;
    // While the count is above zero, each poll uses up one and asks for a redraw, even when no
    // event is waiting.
    if (_unsettledFrames > 0) {
        --_unsettledFrames;
        Director::getInstance()->requestRedraw();
    }
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
        case SDL_QUIT:
            _shouldClose = true;
            Director::getInstance()->end();
            break;
        case SDL_WINDOWEVENT:
            handleWindowEvent(e.window.event);
            break;
        case SDL_MOUSEBUTTONDOWN: {
            int button = mouseButtonFromSDL(e.button.button);
            // A negative value marks a button without a mapping, and its event is dropped.
            if (button >= 0)
                handleMouseDown(button, toFramePixels(e.button.windowID, e.button.x, e.button.y));
            break;
        }
        case SDL_MOUSEBUTTONUP: {
            int button = mouseButtonFromSDL(e.button.button);
            if (button >= 0)
                handleMouseUp(button, toFramePixels(e.button.windowID, e.button.x, e.button.y));
            break;
        }
        case SDL_MOUSEMOTION:
            handleMouseMove(toFramePixels(e.motion.windowID, e.motion.x, e.motion.y));
            break;
        case SDL_MOUSEWHEEL: {
            float sign = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
            // SDL counts a turn away from the user as positive and the engine as negative, so y
            // changes sign: 1 becomes -1. With a flipped direction SDL reports the same turn as
            // -1, and the extra sign brings it to -1 again.
            handleMouseScroll(sign * static_cast<float>(e.wheel.x), -sign * static_cast<float>(e.wheel.y));
            break;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            EventKeyboard::KeyCode code = keyCodeFromSDL(e.key.keysym.sym);
            // Keys without a mapping produce no key event; any text they type still arrives
            // through SDL_TEXTINPUT.
            if (code == EventKeyboard::KeyCode::KEY_NONE)
                break;
            // Held keys repeat only for deleting text.
            if (e.key.repeat && code != EventKeyboard::KeyCode::KEY_BACKSPACE)
                break;
            handleKey(code, e.type == SDL_KEYDOWN);
            break;
        }
        case SDL_TEXTINPUT:
            handleTextInput(e.text.text);
            break;
        default:
            break;
        }
        if (!_window)
            break; // the handlers ended the view
    }
}

void GLViewImpl::present()
{
    // The window renderer presents at the end of its frame; only count here.
    ++_presentedFrames;
}

void GLViewImpl::setIMEKeyboardState(bool open)
{
    // The state is recorded even without a window, so isIMEKeyboardOpen() still reflects the last
    // request.
    GLView::setIMEKeyboardState(open);
    if (!_window)
        return;
    if (open)
        SDL_StartTextInput();
    else
        SDL_StopTextInput();
}

void GLViewImpl::setCursorVisible(bool visible)
{
    GLView::setCursorVisible(visible);
    if (_window)
        SDL_ShowCursor(visible ? SDL_ENABLE : SDL_DISABLE);
}

void GLViewImpl::setViewName(const std::string& name)
{
    GLView::setViewName(name);
    if (_window)
        SDL_SetWindowTitle(_window, name.c_str());
}

void GLViewImpl::setFrameSize(float width, float height)
{
    // The base call comes first because resizeRenderer() below reads the design size it
    // recomputes. The resize event that SDL then queues finds the frame already matching if the
    // window got the requested size, and changes nothing.
    GLView::setFrameSize(width, height);
    if (_window) {
        SDL_SetWindowSize(_window, windowExtent(width, _zoom), windowExtent(height, _zoom));
        SDL_SetWindowPosition(_window, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
        sizeChanged();
    }
    resizeRenderer();
}

void GLViewImpl::setDesignResolutionSize(float width, float height, ResolutionPolicy policy)
{
    // The base class refuses an empty size and keeps the old one, in which case the renderer is
    // simply given its current size again.
    GLView::setDesignResolutionSize(width, height, policy);
    resizeRenderer();
}

} // namespace cocos2d
