#pragma once

#include <cstdint>
#include <string>

#include "base/EventKeyboard.h"
#include "math/Geometry.h"
#include "math/Vec2.h"
#include "platform/GLView.h"

namespace cocos2d {

class Application;
class Director;
class HeadlessGLView;
class Node;
class Renderer;
class Scene;

// Drives the engine without a window for tests: it owns the clock, steps Director::mainLoop one
// frame at a time and injects input in design coordinates. Construction starts from a fresh
// director with a headless view (so an application's launch finds a view and opens no window)
// and fixes the screen size Device reports; destruction resets both.
class HeadlessHarness {
public:
    struct Options {
        Size designSize{1136.0f, 640.0f};
        Size frameSize{1136.0f, 640.0f};
        ResolutionPolicy policy = ResolutionPolicy::SHOW_ALL;
        float frameTime = 1.0f / 60.0f;
        Size screenSize{1920.0f, 1080.0f};
        // Draw every frame into an offscreen surface of the design size (SDL's software renderer).
        bool draw = false;
    };

    HeadlessHarness();
    explicit HeadlessHarness(const Options& options);
    ~HeadlessHarness();
    HeadlessHarness(const HeadlessHarness&) = delete;
    HeadlessHarness& operator=(const HeadlessHarness&) = delete;

    Director* director() const;
    HeadlessGLView* view() const { return _view; }
    // The offscreen renderer when Options::draw is set, else null.
    Renderer* renderer() const { return _renderer; }
    // Saves the frame as a PNG; false when not drawing or the file cannot be written. The frame is
    // drawn twice first, once with every quad as triangles and once the usual way: when the two
    // differ the PNG is still written, both pictures are kept beside it (.triangles.png,
    // .usual.png), the difference is logged and the result is false.
    bool saveFrame(const std::string& path) const;
    Scene* runningScene() const;

    // The application's start-up as run() does it, without the frame loop: initGLContextAttrs, then
    // applicationDidFinishLaunching (its result is returned).
    bool launch(Application& app);
    // Runs `scene` (at once when none runs yet, else from the next frame like replaceScene).
    void runScene(Scene* scene);
    // One frame of `dt` seconds (the default frame time when negative).
    void step(float dt = -1.0f);
    void steps(int frames, float dt = -1.0f);
    // Steps whole frames until at least `seconds` have passed.
    void advance(float seconds, float frameTime = -1.0f);
    double now() const { return _clock; }
    unsigned int frames() const { return _frames; }

    // Touches.
    void touchBegan(const Vec2& designPoint, intptr_t id = 0);
    void touchMoved(const Vec2& designPoint, intptr_t id = 0);
    void touchEnded(const Vec2& designPoint, intptr_t id = 0);
    void touchCancelled(const Vec2& designPoint, intptr_t id = 0);
    void tap(const Vec2& designPoint, intptr_t id = 0);
    // Began at `from`, `moves` evenly spaced moves, ended at `to`.
    void drag(const Vec2& from, const Vec2& to, int moves = 4, intptr_t id = 0);

    // Mouse; the left button also drives touch 0 as on the desktop.
    void mouseDown(const Vec2& designPoint, int button = 0);
    void mouseUp(const Vec2& designPoint, int button = 0);
    void mouseMove(const Vec2& designPoint);
    void mouseScroll(float scrollX, float scrollY);
    void click(const Vec2& designPoint, int button = 0);

    // Keys and typed text (the text goes to the focused text field).
    void keyPress(EventKeyboard::KeyCode code);
    void keyRelease(EventKeyboard::KeyCode code);
    void key(EventKeyboard::KeyCode code);
    void typeText(const std::string& utf8);
    void backspace();

    // Finds a node below the running scene by names separated by '/', one level per name
    // (e.g. "Panel/Button_ok"). Null when any step is missing.
    Node* find(const std::string& path) const;
    static Node* find(Node* root, const std::string& path);

private:
    void start(const Options& options);

    Options _options;
    HeadlessGLView* _view = nullptr;
    Renderer* _renderer = nullptr;
    double _clock = 0.0;
    unsigned int _frames = 0;
};

} // namespace cocos2d
