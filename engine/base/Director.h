#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "base/FrameReport.h"
#include "base/Ref.h"
#include "math/Geometry.h"
#include "math/Vec2.h"
#include "renderer/FrameCommands.h"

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
// A frame that would show exactly what is on screen already is neither drawn nor presented: the
// scene is walked without drawing to take its fingerprint (every primitive, texture, clip and
// target it would hand the renderer), and drawing only follows when that differs from the frame
// last drawn, when anything else drew on the renderer since, or when a redraw was asked for (a
// new scene or renderer, a window exposed or resized). An idle screen so costs a walk of its nodes
// a frame.
// A frame that differs is drawn in part when it can be: the fingerprint also lists the frame's
// drawings with the pixels each may touch, and where the renderer keeps its last picture only the
// area where the two frames' lists differ is cleared and drawn again, clipped to it (a notice
// scrolling in its strip redraws the strip). The whole frame is drawn after any of the reasons for
// a redraw above, when the list could not be compared, and when the area is over half the frame.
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
    void setRenderer(Renderer* renderer)
    {
        _renderer = renderer;
        _redrawRequested = true;
    }
    Renderer* getRenderer() const { return _renderer; }

    // The window's picture was lost or changed size: the next frame is drawn whatever it shows.
    void requestRedraw() { _redrawRequested = true; }
    // Off: every frame is drawn and presented (comparisons; also QIX_DRAW_EVERY_FRAME=1).
    void setSkipUnchangedFrames(bool skip) { _skipUnchangedFrames = skip; }
    bool isSkippingUnchangedFrames() const { return _skipUnchangedFrames; }
    // Frames drawn and presented, and frames left out because nothing had changed.
    unsigned int getDrawnFrames() const { return _drawnFrames; }
    unsigned int getSkippedFrames() const { return _skippedFrames; }
    // Of the frames drawn, those drawn only where they changed.
    unsigned int getPartlyDrawnFrames() const { return _partlyDrawnFrames; }

    // Message handling reports what it did during the frame (for the frame's report).
    void noteMessagesHandled(int count, double seconds);
    FrameReport& getFrameReport() { return _frameReport; }

    void setAnimationInterval(double interval) { _animationInterval = interval; }
    double getAnimationInterval() const { return _animationInterval; }
    float getDeltaTime() const { return _deltaTime; }
    unsigned int getTotalFrames() const { return _totalFrames; }
    void setDisplayStats(bool) {}

private:
    Director();
    ~Director() override;

    void switchToNextScene();
    // The whole frame, or only `areas` of it (frame pixels, top-left origin).
    void drawScene(const std::vector<SDL_Rect>* areas);
    // Whether the frame would show what was last drawn (see above); takes the fingerprint.
    bool frameUnchanged();
    // Whether the frame may be drawn in part, and where; no area: no change shows at all.
    bool changedAreas(std::vector<SDL_Rect>* areas) const;
    void sceneStarted(Scene* scene);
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
    unsigned int _drawnFrames = 0;
    unsigned int _skippedFrames = 0;
    unsigned int _partlyDrawnFrames = 0;
    bool _skipUnchangedFrames = true;
    bool _redrawRequested = true;
    // What was drawn last: on which renderer, its change count after the drawing, and the
    // fingerprint of the frame (when one was taken for it).
    Renderer* _drawnOn = nullptr;
    uint64_t _drawnChanges = 0;
    uint64_t _drawnFingerprint = 0;
    bool _drawnFingerprintKnown = false;
    uint64_t _frameFingerprint = 0;
    bool _frameFingerprintKnown = false;
    // The drawings of the frame last drawn, when it was fingerprinted.
    std::vector<FrameCommand> _drawnCommands;
    bool _drawnCommandsKnown = false;
    std::vector<SDL_Rect> _changedAreas;
    FrameReport _frameReport;
    int _frameMessages = 0;
    double _frameMessageSeconds = 0;
    bool _paused = false;
    bool _endRequested = false;
    bool _ended = false;
};

} // namespace cocos2d
