/*
 * Runs the engine frame by frame on a simulated clock. start() replaces the global Director, gives
 * it a headless view and, when drawing, a software renderer; the destructor takes these down in a
 * fixed order. The clock moves only in step(), which steps() and advance() repeat. Touch, mouse,
 * key and text calls go straight to the view, and tap, drag and click are made of the single calls
 * with no frame run in between.
 */
#include "platform/HeadlessHarness.h"
#include "renderer/DrawPathCheck.h"

#include "renderer/Renderer.h"

#include "2d/Node.h"
#include "2d/Scene.h"
#include "base/Director.h"
#include "base/ccLog.h"
#include "base/IMEDelegate.h"
#include "platform/Application.h"
#include "platform/Device.h"
#include "platform/HeadlessGLView.h"

namespace cocos2d {

HeadlessHarness::HeadlessHarness() { start(Options()); }

HeadlessHarness::HeadlessHarness(const Options& options) { start(options); }

void HeadlessHarness::start(const Options& options)
{
    _options = options;
    Director::destroyInstance();
    Device::setScreenSizeOverride(options.screenSize);
    Director* d = Director::getInstance();
    _view = HeadlessGLView::create("headless", options.frameSize);
    // create() returns an autoreleased view; this reference keeps _view valid until the destructor
    // gives it up.
    _view->retain();
    _view->setDesignResolutionSize(options.designSize.width, options.designSize.height, options.policy);
    d->setOpenGLView(_view);
    d->setAnimationInterval(options.frameTime);
    // The harness's frames take whatever time the machine gives them, not the time they stand for.
    d->getFrameReport().setLongFramesLogged(false);
    if (options.draw) {
        // The surface starts at the requested size cut to whole pixels. setRenderer() below then
        // matches it to the view's design size, which a fixed-width or fixed-height policy may
        // have changed.
        _renderer = Renderer::createSoftware(static_cast<int>(options.designSize.width),
                                             static_cast<int>(options.designSize.height));
        d->setRenderer(_renderer);
        _view->setRenderer(_renderer);
    }
}

bool HeadlessHarness::saveFrame(const std::string& path) const
{
    if (!_renderer)
        return false;
    Scene* scene = runningScene();
    // With no running scene there is nothing to draw again and compare, so the renderer's present
    // picture is saved as it is.
    if (!scene)
        return _renderer->saveToPNG(path);
    Image triangles, usual;
    const DrawPathDifference d = compareDrawPaths(_renderer, scene, Color4B(0, 0, 0, 255), &triangles, &usual);
    const bool written = usual.saveToFile(path);
    if (d.pixels == 0)
        return written;
    log("saveFrame %s: drawn as triangles and the usual way the frame differs at %d pixels, by up to %d at (%d, %d)",
        path.c_str(), d.pixels, d.worst, d.x, d.y);
    triangles.saveToFile(path + ".triangles.png");
    usual.saveToFile(path + ".usual.png");
    return false;
}

HeadlessHarness::~HeadlessHarness()
{
    // The dispatcher is shared and does not belong to the harness, so a text field that is still
    // attached is taken off it before the director goes.
    if (IMEDelegate* attached = IMEDispatcher::sharedDispatcher()->getAttachedDelegate())
        IMEDispatcher::sharedDispatcher()->removeDelegate(attached);
    Director::destroyInstance();
    _view->release();
    delete _renderer; // after the director, which drops its textures first
    Device::setScreenSizeOverride(Size());
}

bool HeadlessHarness::launch(Application& app)
{
    app.initGLContextAttrs();
    return app.applicationDidFinishLaunching();
}

Director* HeadlessHarness::director() const { return Director::getInstance(); }

Scene* HeadlessHarness::runningScene() const { return Director::getInstance()->getRunningScene(); }

void HeadlessHarness::runScene(Scene* scene) { Director::getInstance()->runWithScene(scene); }

void HeadlessHarness::step(float dt)
{
    // Only a negative `dt` selects the default; zero runs a frame that leaves the clock where it
    // is.
    if (dt < 0.0f)
        dt = _options.frameTime;
    Director::getInstance()->mainLoop(dt);
    _clock += dt;
    ++_frames;
}

void HeadlessHarness::steps(int frames, float dt)
{
    for (int i = 0; i < frames; ++i)
        step(dt);
}

void HeadlessHarness::advance(float seconds, float frameTime)
{
    // Unlike in step(), zero selects the default here too: steps of no length would never reach
    // the end.
    if (frameTime <= 0.0f)
        frameTime = _options.frameTime;
    // Only whole frames run, so the clock may pass the end: advance(1.0f, 0.3f) from 0 takes four
    // steps and stops near 1.2. The 1e-9 keeps a clock that rounding left a hair short of the end
    // from costing one more frame.
    const double end = _clock + seconds - 1e-9;
    while (_clock < end)
        step(frameTime);
}

void HeadlessHarness::touchBegan(const Vec2& p, intptr_t id) { _view->touchBeganAt(id, p); }
void HeadlessHarness::touchMoved(const Vec2& p, intptr_t id) { _view->touchMovedAt(id, p); }
void HeadlessHarness::touchEnded(const Vec2& p, intptr_t id) { _view->touchEndedAt(id, p); }
void HeadlessHarness::touchCancelled(const Vec2& p, intptr_t id) { _view->touchCancelledAt(id, p); }

void HeadlessHarness::tap(const Vec2& p, intptr_t id)
{
    touchBegan(p, id);
    touchEnded(p, id);
}

void HeadlessHarness::drag(const Vec2& from, const Vec2& to, int moves, intptr_t id)
{
    touchBegan(from, id);
    // From (0, 0) to (100, 0) with four moves, x takes the values 25, 50, 75 and 100, so the last
    // move already lies at `to`. When `moves` is zero or less the touch goes from began straight
    // to ended.
    for (int i = 1; i <= moves; ++i)
        touchMoved(from + (to - from) * (static_cast<float>(i) / static_cast<float>(moves)), id);
    touchEnded(to, id);
}

void HeadlessHarness::mouseDown(const Vec2& p, int button) { _view->mouseDownAt(button, p); }
void HeadlessHarness::mouseUp(const Vec2& p, int button) { _view->mouseUpAt(button, p); }
void HeadlessHarness::mouseMove(const Vec2& p) { _view->mouseMoveTo(p); }
void HeadlessHarness::mouseScroll(float scrollX, float scrollY) { _view->mouseScroll(scrollX, scrollY); }

void HeadlessHarness::click(const Vec2& p, int button)
{
    mouseMove(p);
    mouseDown(p, button);
    mouseUp(p, button);
}

void HeadlessHarness::keyPress(EventKeyboard::KeyCode code) { _view->handleKey(code, true); }
void HeadlessHarness::keyRelease(EventKeyboard::KeyCode code) { _view->handleKey(code, false); }

void HeadlessHarness::key(EventKeyboard::KeyCode code)
{
    keyPress(code);
    keyRelease(code);
}

void HeadlessHarness::typeText(const std::string& utf8) { _view->handleTextInput(utf8); }

void HeadlessHarness::backspace() { key(EventKeyboard::KeyCode::KEY_BACKSPACE); }

Node* HeadlessHarness::find(const std::string& path) const { return find(runningScene(), path); }

// Goes down one child per name. Empty names are skipped, so "/Panel//Button_ok/" finds the same
// node as "Panel/Button_ok", and an empty path gives `root` itself. A missing child makes `node`
// null, which ends the loop and becomes the result.
Node* HeadlessHarness::find(Node* root, const std::string& path)
{
    Node* node = root;
    size_t start = 0;
    // After a trailing slash `start` equals the path's length; substr() accepts that and gives an
    // empty name.
    while (node && start <= path.size()) {
        size_t slash = path.find('/', start);
        std::string name = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        if (!name.empty())
            node = node->getChildByName(name);
        if (slash == std::string::npos)
            break;
        start = slash + 1;
    }
    return node;
}

} // namespace cocos2d
