#pragma once

#include <functional>
#include <vector>

#include "base/Ref.h"
#include "math/Geometry.h"
#include "math/Vec2.h"

namespace cocos2d {

class ActionManager;
class EventDispatcher;
class GLView;
class Renderer;
class Scene;
class Scheduler;
class TextureCache;

// The one director: owns the running scene, the scheduler, the action manager and the event
// dispatcher, and runs one frame per mainLoop(dt) in this order:
//   input events (the view's pollEvents), timers and updates, actions, the running scene's physics,
//   the pending scene switch, drawing (only when a renderer is set), presenting, the autorelease
//   drain.
class Director : public Ref {
public:
    using ResetHook = std::function<void()>;

    static Director* getInstance();
    static Director* sharedDirector() { return getInstance(); }
    // Tears everything down (scenes, timers, actions, listeners, the view, pending autoreleases),
    // then runs the reset hooks; the next getInstance() starts afresh. Meant for tests.
    static void destroyInstance();
    static void reset() { destroyInstance(); }
    // Lets other engine parts (caches and the like) drop their state on reset.
    static void addResetHook(const ResetHook& hook);

    Scheduler* getScheduler() const { return _scheduler; }
    ActionManager* getActionManager() const { return _actionManager; }
    EventDispatcher* getEventDispatcher() const { return _eventDispatcher; }
    // Created on first use; dropped with the director.
    TextureCache* getTextureCache() const;

    // Starts the first scene at once (onEnter runs before this returns).
    void runWithScene(Scene* scene);
    // Takes effect during the next frame: the old scene gets onExit and cleanup and is released,
    // then the new one gets onEnter. A second call before that replaces the pending scene.
    void replaceScene(Scene* scene);
    Scene* getRunningScene() const { return _runningScene; }
    Scene* getNextScene() const { return _nextScene; }

    // The frame loop stops after the current frame.
    void end();
    bool isEndRequested() const { return _endRequested; }
    // True once end() has been carried out.
    bool hasEnded() const { return _ended; }

    void mainLoop(float dt);
    void pause() { _paused = true; }
    void resume() { _paused = false; }
    bool isPaused() const { return _paused; }

    // The design size (window size in engine units), the visible part of it and its origin.
    Size getWinSize() const;
    Size getWinSizeInPixels() const;
    Size getVisibleSize() const;
    Vec2 getVisibleOrigin() const;
    Vec2 convertToGL(const Vec2& pointInView) const;
    Vec2 convertToUI(const Vec2& glPoint) const;

    void setOpenGLView(GLView* view);
    GLView* getOpenGLView() const { return _openGLView; }
    void setRenderer(Renderer* renderer) { _renderer = renderer; }
    Renderer* getRenderer() const { return _renderer; }

    void setAnimationInterval(double interval) { _animationInterval = interval; }
    double getAnimationInterval() const { return _animationInterval; }
    float getDeltaTime() const { return _deltaTime; }
    unsigned int getTotalFrames() const { return _totalFrames; }
    void setDisplayStats(bool) {}

private:
    Director();
    ~Director() override;

    void switchToNextScene();
    void drawScene();
    void purge();

    Scheduler* _scheduler = nullptr;
    ActionManager* _actionManager = nullptr;
    EventDispatcher* _eventDispatcher = nullptr;
    GLView* _openGLView = nullptr;
    Renderer* _renderer = nullptr;
    mutable TextureCache* _textureCache = nullptr;
    Scene* _runningScene = nullptr;
    Scene* _nextScene = nullptr;
    double _animationInterval = 1.0 / 60.0;
    float _deltaTime = 0.0f;
    unsigned int _totalFrames = 0;
    bool _paused = false;
    bool _endRequested = false;
    bool _ended = false;
};

} // namespace cocos2d
