/*
 * Opens the director's window for a test, feeds it input through SDL's event queue, and reads back
 * what it shows, either from the renderer or over a second X connection. The director singleton is
 * the shared state: the event and click helpers, the frame capture and ShownWindow::open look up
 * the current view through it, so a window has to be open before they are of use. The X display,
 * video driver and render hints must be in place before that window opens, which is why
 * XvfbWindowSession::start sets them and drops the old director first. The last helpers start a
 * scripted peer and point the session at it.
 */
#include "WindowTestSupport.h"

#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include "2d/Scene.h"
#include "GameHall/PlatformInfo.h"
#include "base/Director.h"
#include "peer/Scenario.h"
#include "platform/GLViewImpl.h"
#include "renderer/Image.h"
#include "renderer/Renderer.h"

using namespace cocos2d;

// SHOW_ALL keeps the design's shape, so a frame of other proportions gets bands: 800 x 700 scales
// by min(800/1136, 700/640) = 0.704, the picture is about 451 pixels high and some 125 are left
// above and below.
void openDesignWindow(const Size& frameSize)
{
    Director* director = Director::getInstance();
    GLViewImpl* view = GLViewImpl::createWithRect("QixGame", Rect(0, 0, 1136, 640), 1.0f);
    director->setOpenGLView(view);
    director->setAnimationInterval(1.0 / 60.0);
    view->setFrameSize(frameSize.width, frameSize.height);
    view->setDesignResolutionSize(1136, 640, ResolutionPolicy::SHOW_ALL);
}

bool WindowTestApp::applicationDidFinishLaunching()
{
    events += "launch;";
    Director* director = Director::getInstance();
    openDesignWindow(frameSize);
    Scene* scene = Scene::create();
    // The count goes up before onFrame runs, so a test sees its first frame as 1. The callback
    // holds a bare `this`: the application must outlive the scene's ticking.
    scene->schedule(
        [this](float) {
            ++frames;
            if (onFrame)
                onFrame(frames);
        },
        "frame");
    director->runWithScene(scene);
    return true;
}

void pushWindowEvent(Uint8 kind)
{
    auto* view = static_cast<GLViewImpl*>(Director::getInstance()->getOpenGLView());
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = kind;
    // With no view or no window the ID is 0, and the event is still queued. SDL copies the event
    // on pushing, so the local may go out of scope.
    e.window.windowID = view && view->getWindow() ? SDL_GetWindowID(view->getWindow()) : 0;
    SDL_PushEvent(&e);
}

void pushWindowClick(int x, int y)
{
    auto* view = static_cast<GLViewImpl*>(Director::getInstance()->getOpenGLView());
    // A click takes both halves, press before release, at the same pixel.
    for (Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
        SDL_Event e{};
        e.type = type;
        e.button.windowID = view && view->getWindow() ? SDL_GetWindowID(view->getWindow()) : 0;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.button.x = x;
        e.button.y = y;
        SDL_PushEvent(&e);
    }
}

// Inverts the view's own mapping: scale, shift by the view port's origin, then flip y, because
// design y runs up and window y runs down. At scale 1 with no bands, (200, 500) in a frame 640
// high becomes pixel (200, 140).
void clickAtDesignPoint(const Vec2& design)
{
    GLView* view = Director::getInstance()->getOpenGLView();
    const Rect& port = view->getViewPortRect();
    const float x = port.origin.x + design.x * view->getScaleX();
    const float y = view->getFrameSize().height - (port.origin.y + design.y * view->getScaleY());
    pushWindowClick(static_cast<int>(x), static_cast<int>(y));
}

Size saveWindowFrame(Scene* scene, const std::string& fileName)
{
    Renderer* renderer = Director::getInstance()->getRenderer();
    if (!renderer || !scene)
        return Size::ZERO;
    renderer->beginFrame();
    scene->visit(renderer, AffineTransform::IDENTITY, 0);
    // Captured while the frame is still open, after the visit and before endFrame closes it.
    Image image = renderer->captureImage();
    renderer->endFrame();
    // Without the variable nothing is written, but the size is still returned, so a test can check
    // it either way.
    if (const char* dir = std::getenv("QIX_WINDOW_PNG_DIR"))
        image.saveToFile(std::string(dir) + "/" + fileName);
    return Size(static_cast<float>(image.getWidth()), static_cast<float>(image.getHeight()));
}

namespace {
// A window partly off the screen cannot be read; the test is told by grab(), not by an abort.
int ignoreXError(Display*, XErrorEvent*) { return 0; }
} // namespace

ShownWindow::~ShownWindow()
{
    // The display is closed while ignoreXError is still installed, since closing can bring in
    // errors of pending requests. Only then does the earlier handler return.
    if (_display)
        XCloseDisplay(static_cast<Display*>(_display));
    if (_previousErrorHandler)
        XSetErrorHandler(reinterpret_cast<XErrorHandler>(_previousErrorHandler));
}

bool ShownWindow::open()
{
    auto* view = static_cast<GLViewImpl*>(Director::getInstance()->getOpenGLView());
    if (!view || !view->getWindow())
        return false;
    SDL_SysWMinfo info;
    // SDL reads the version to know which layout of the struct the caller was built with, so it
    // must be filled in before the call. The x11 member of the union holds something only when the
    // subsystem is X11.
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(view->getWindow(), &info) || info.subsystem != SDL_SYSWM_X11)
        return false;
    _window = info.info.x11.window;
    // Xlib's error handler belongs to the whole process, not to one connection, so the old one is
    // kept for the destructor to restore, even when the display then fails to open.
    _previousErrorHandler = reinterpret_cast<void*>(XSetErrorHandler(ignoreXError));
    _display = XOpenDisplay(nullptr);
    return _display != nullptr;
}

void ShownWindow::moveResize(int x, int y, int w, int h)
{
    if (!_display)
        return;
    auto* d = static_cast<Display*>(_display);
    // The window is fixed in size for a window manager; without one the server does as asked.
    XMoveResizeWindow(d, _window, x, y, static_cast<unsigned>(w), static_cast<unsigned>(h));
    // Xlib buffers requests; the sync sends this one and waits until the server has handled it.
    // False leaves queued events in place.
    XSync(d, False);
}

bool ShownWindow::grab()
{
    // Emptied first, so after a failed grab at() gives 0 and save() writes nothing instead of
    // showing the previous picture.
    _w = _h = 0;
    _pixels.clear();
    if (!_display)
        return false;
    auto* d = static_cast<Display*>(_display);
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(d, _window, &attributes))
        return false;
    XImage* image = XGetImage(d, _window, 0, 0, static_cast<unsigned>(attributes.width),
                              static_cast<unsigned>(attributes.height), AllPlanes, ZPixmap);
    if (!image)
        return false;
    _w = attributes.width;
    _h = attributes.height;
    _pixels.resize(static_cast<size_t>(_w) * _h);
    for (int y = 0; y < _h; ++y)
        for (int x = 0; x < _w; ++x) {
            const unsigned long p = XGetPixel(image, x, y);
            // Shifts the masked bits down until the mask's lowest set bit is at bit 0: pixel
            // 0x123456 with mask 0xff00 gives 0x3400, then 0x34. Testing `mask` itself keeps a
            // zero mask from looping forever.
            const auto channel = [p](unsigned long mask) {
                unsigned long v = p & mask;
                while (mask && !(mask & 1)) {
                    mask >>= 1;
                    v >>= 1;
                }
                return static_cast<unsigned int>(v & 0xff);
            };
            _pixels[static_cast<size_t>(y) * _w + x] =
                (channel(image->red_mask) << 16) | (channel(image->green_mask) << 8) | channel(image->blue_mask);
        }
    // XGetImage hands over ownership of the image; the pixels are copied by now.
    XDestroyImage(image);
    return true;
}

unsigned int ShownWindow::at(int x, int y) const
{
    if (x < 0 || y < 0 || x >= _w || y >= _h)
        return 0;
    return _pixels[static_cast<size_t>(y) * _w + x];
}

void ShownWindow::save(const std::string& fileName) const
{
    const char* dir = std::getenv("QIX_WINDOW_PNG_DIR");
    if (!dir || _pixels.empty())
        return;
    std::vector<unsigned char> rgba(_pixels.size() * 4);
    for (size_t i = 0; i < _pixels.size(); ++i) {
        rgba[i * 4] = static_cast<unsigned char>(_pixels[i] >> 16);
        rgba[i * 4 + 1] = static_cast<unsigned char>(_pixels[i] >> 8);
        rgba[i * 4 + 2] = static_cast<unsigned char>(_pixels[i]);
        // The grabbed values carry no alpha, so the PNG is made opaque.
        rgba[i * 4 + 3] = 255;
    }
    Image image;
    if (image.initWithRGBA(rgba.data(), _w, _h))
        image.saveToFile(std::string(dir) + "/" + fileName);
}

std::unique_ptr<qixpeer::Peer> startScriptedPeer(const std::string& script, std::string& error)
{
    qixpeer::Scenario scenario;
    if (!qixpeer::parseScenario(script, scenario, error))
        return nullptr;
    // Set after parsing, so these values replace whatever the script gave for them.
    scenario.cipher.socketKey = "unused";
    scenario.loginKey = "unused";
    scenario.pacePercent = 0;
    auto peer = std::make_unique<qixpeer::Peer>(scenario);
    if (!peer->start(error))
        return nullptr;
    return peer;
}

void enterPeerRoom(const qixpeer::Peer& peer, const char* server, const char* roomId)
{
    PlatformInfo* session = PlatformInfo::getInstance();
    session->setIp("127.0.0.1");
    // The port is asked of the peer by server name, so pass a peer that has been started.
    session->setPort(peer.serverPort(server));
    session->setRoomId(roomId);
    session->setUid("demo");
    session->setKey("demosession");
}

bool XvfbWindowSession::start(const char* renderDriver)
{
    if (!server.start())
        return false;
    setenv("DISPLAY", server.display().c_str(), 1);
    setenv("SDL_VIDEODRIVER", "x11", 1);
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, renderDriver);
    // A director left from an earlier test would keep its old view; the next getInstance() starts
    // afresh under the settings above.
    cocos2d::Director::destroyInstance();
    return true;
}

XvfbWindowSession::~XvfbWindowSession()
{
    // The director goes first, while the X server still runs: the `server` member is destroyed
    // only after this body ends.
    cocos2d::Director::destroyInstance();
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "");
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "");
    unsetenv("DISPLAY");
    setenv("SDL_VIDEODRIVER", "dummy", 1);
}
