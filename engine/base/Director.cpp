/*
 * Runs the engine one frame at a time and decides how much of it has to be drawn. mainLoop
 * updates, switches scenes, then calls frameUnchanged, which records the frame's fingerprint and
 * drawing commands; changedAreas and drawScene work from that record. The _frame fingerprint
 * describes the frame being made, the _drawn fields the one last shown, and the first replaces the
 * second when something changed. A queued scene's reference moves from _nextScene to
 * _runningScene. purge serves end(), destroyInstance and the destructor, so it must cope with
 * running twice.
 */
#include "base/Director.h"

#include "2d/TextPictureCache.h"

#include "2d/Scene.h"
#include "base/AutoreleasePool.h"
#include "base/EventDispatcher.h"
#include "base/FrameClock.h"
#include "base/Scheduler.h"
#include "base/RecycledBlocks.h"
#include "base/ccLog.h"
#include "platform/GLView.h"

#include "actions/ActionManager.h"

#include "renderer/Renderer.h"
#include "renderer/TextureCache.h"

#include <cxxabi.h>
#include <cstdlib>
#include <typeinfo>

namespace cocos2d {

namespace {
Director* g_director = nullptr;

// The class a scene was made as (a game's own scene class, or the layer it shows when the
// scene is a plain one), for the frame report.
std::string sceneName(Scene* scene)
{
    const auto demangled = [](const Node* node) {
        int status = 0;
        // Given no buffer, __cxa_demangle allocates one with malloc, so the result goes to free,
        // not delete. On failure it returns null, the mangled name is used, and free(nullptr) does
        // nothing.
        char* name = abi::__cxa_demangle(typeid(*node).name(), nullptr, nullptr, &status);
        std::string text = status == 0 && name ? name : typeid(*node).name();
        std::free(name);
        return text;
    };
    std::string name = demangled(scene);
    if (name == "cocos2d::Scene" && !scene->getChildren().empty())
        name += " of " + demangled(scene->getChildren().front());
    return name;
}

std::vector<Director::ResetHook>& resetHooks()
{
    // Built on the first call, so a hook can be added while other files' globals are still being
    // constructed. The list outlives the director, and the hooks run again on a later reset.
    static std::vector<Director::ResetHook> hooks;
    return hooks;
}
} // namespace

Director* Director::getInstance()
{
    if (!g_director)
        g_director = new Director();
    return g_director;
}

void Director::addResetHook(const ResetHook& hook)
{
    // Calling an empty std::function would throw in destroyInstance.
    if (hook)
        resetHooks().push_back(hook);
}

void Director::destroyInstance()
{
    if (g_director) {
        // Scenes go first, so caches dropped by the hooks are no longer in use.
        g_director->purge();
        // Autoreleased objects may still refer to the director's parts.
        PoolManager::getInstance()->getCurrentPool()->clear();
    }
    // The hooks run even when there is no director. The pointer is tested again afterwards because
    // a hook calling getInstance() may have made one.
    for (auto& hook : resetHooks())
        hook();
    if (!g_director)
        return;
    Director* director = g_director;
    // Cleared before the release, so getInstance() cannot return a director that is being
    // destroyed.
    g_director = nullptr;
    director->release();
}

Director::Director()
{
    // QIX_DRAW_EVERY_FRAME=1 draws and presents every frame, as the loop did before resting.
    const char* every = std::getenv("QIX_DRAW_EVERY_FRAME");
    // Unset, empty or 0 keeps skipping on; any other value, even false, draws every frame.
    _skipUnchangedFrames = !(every && *every && std::string(every) != "0");
    _scheduler = new Scheduler();
    _eventDispatcher = new EventDispatcher();
    _actionManager = new ActionManager();
}

Director::~Director()
{
    purge();
    if (_actionManager)
        _actionManager->release();
    _eventDispatcher->release();
    _scheduler->release();
}

void Director::purge()
{
    if (_nextScene) {
        _nextScene->release();
        _nextScene = nullptr;
    }
    if (_runningScene) {
        Scene* scene = _runningScene;
        _frameReport.sceneEnded();
        scene->onExitTransitionDidStart();
        scene->onExit();
        scene->cleanup();
        _runningScene = nullptr;
        scene->release();
    }
    _scheduler->unscheduleAll();
    _scheduler->removeAllFunctionsToBePerformedInCocosThread();
    if (_actionManager)
        _actionManager->removeAllActions();
    _eventDispatcher->removeAllEventListeners();
    if (_textureCache) {
        _textureCache->release();
        _textureCache = nullptr;
    }
    textpictures::purge();
    if (_openGLView) {
        _openGLView->end();
        _openGLView->release();
        _openGLView = nullptr;
    }
    _renderer = nullptr;
}

void Director::runWithScene(Scene* scene)
{
    if (!scene) {
        log("Assert failed: %s", "runWithScene needs a scene");
        return;
    }
    if (_runningScene) {
        replaceScene(scene);
        return;
    }
    scene->retain();
    // Set before onEnter: a replaceScene call made there then queues its scene instead of starting
    // it in the middle of this entry.
    _runningScene = scene;
    scene->onEnter();
    scene->onEnterTransitionDidFinish();
    sceneStarted(scene);
}

void Director::sceneStarted(Scene* scene)
{
    _redrawRequested = true;
    _frameReport.sceneStarted(sceneName(scene));
}

void Director::replaceScene(Scene* scene)
{
    if (!scene) {
        log("Assert failed: %s", "replaceScene needs a scene");
        return;
    }
    if (!_runningScene) {
        runWithScene(scene);
        return;
    }
    // Retained before the old pending scene is released, so queueing the same scene twice cannot
    // free it.
    scene->retain();
    if (_nextScene)
        _nextScene->release();
    _nextScene = scene;
}

void Director::switchToNextScene()
{
    Scene* next = _nextScene;
    // Emptied first, so that a replaceScene from the exit or enter code below queues a scene for
    // the next frame and is not overwritten.
    _nextScene = nullptr;
    if (next == _runningScene) {
        next->release();
        return;
    }
    Scene* old = _runningScene;
    _runningScene = next; // already retained by replaceScene
    if (old)
        _frameReport.sceneEnded();
    if (old) {
        old->onExitTransitionDidStart();
        old->onExit();
        old->cleanup();
        old->release();
    }
    // The old scene's exit code may have replaced the scene again; that waits for the next frame.
    if (_runningScene == next) {
        next->onEnter();
        next->onEnterTransitionDidFinish();
        sceneStarted(next);
    }
}

// The first area opens the frame and further ones follow through nextFrameArea, with the scene
// walked again for each: three areas mean up to three visits. The loop ends early if nextFrameArea
// returns false.
void Director::drawScene(const std::vector<SDL_Rect>* areas)
{
    if (areas && !areas->empty())
        _renderer->beginFrameIn(areas->front());
    else
        _renderer->beginFrame();
    _runningScene->visit(_renderer, AffineTransform::IDENTITY, 0);
    for (size_t i = 1; areas && i < areas->size() && _renderer->nextFrameArea((*areas)[i]); ++i)
        _runningScene->visit(_renderer, AffineTransform::IDENTITY, 0);
    _renderer->endFrame();
    _drawnOn = _renderer;
    // Read after endFrame, so this frame's own drawing is included and a later difference means
    // something else drew.
    _drawnChanges = _renderer->getChangeCount();
    _drawnFingerprint = _frameFingerprint;
    _drawnFingerprintKnown = _frameFingerprintKnown;
    _drawnCommandsKnown = _frameFingerprintKnown;
    if (_frameFingerprintKnown)
        _renderer->swapFrameCommands(_drawnCommands);
    _redrawRequested = false;
}

bool Director::frameUnchanged()
{
    // The same calls as drawScene, handed to the fingerprint instead of SDL.
    _renderer->beginFingerprint();
    _renderer->beginFrame();
    _runningScene->visit(_renderer, AffineTransform::IDENTITY, 0);
    _renderer->endFrame();
    // Kept even when the answer is no, because changedAreas and drawScene use it next.
    _frameFingerprint = _renderer->endFingerprint();
    _frameFingerprintKnown = true;
    return !_redrawRequested && _drawnOn == _renderer && _drawnChanges == _renderer->getChangeCount() &&
           _drawnFingerprintKnown && _drawnFingerprint == _frameFingerprint;
}

bool Director::changedAreas(std::vector<SDL_Rect>* areas) const
{
    if (_redrawRequested || _drawnOn != _renderer || _drawnChanges != _renderer->getChangeCount() ||
        !_drawnCommandsKnown || !_frameFingerprintKnown || !_renderer->keepsFrame())
        return false;
    *areas = changedFrameAreas(_drawnCommands, _renderer->getFrameCommands(), _renderer->clipResamples());
    long long changed = 0;
    for (const SDL_Rect& r : *areas)
        changed += static_cast<long long>(r.w) * r.h;
    const long long frame = static_cast<long long>(_renderer->getDesignWidth()) * _renderer->getDesignHeight();
    // Doubling avoids a division. In a 960x640 frame of 614400 pixels, areas adding up to 307200
    // still pass and one pixel more does not. An empty list adds up to 0 and passes. When the
    // answer is no the list may still be filled, and mainLoop ignores it.
    return changed * 2 <= frame;
}

void Director::noteMessagesHandled(int count, double seconds)
{
    _frameMessages += count;
    _frameMessageSeconds += seconds;
}

TextureCache* Director::getTextureCache() const
{
    if (!_textureCache)
        _textureCache = new TextureCache();
    return _textureCache;
}

void Director::end() { _endRequested = true; }

void Director::mainLoop(float dt)
{
    if (_ended)
        return;
    // A callback may call destroyInstance; this reference keeps the object alive until the release
    // at the bottom.
    retain();
    const double frameStart = frameclock::now();
    _frameMessages = 0;
    _frameMessageSeconds = 0;
    _deltaTime = dt;
    if (_openGLView)
        _openGLView->pollEvents();
    if (!_paused) {
        _scheduler->update(dt);
        if (_actionManager)
            _actionManager->update(dt);
        if (_runningScene)
            _runningScene->stepPhysics(dt);
    }
    if (_nextScene)
        switchToNextScene();
    const double drawStart = frameclock::now();
    if (!_endRequested) {
        const bool drawable = _renderer && _runningScene;
        // Stays false if no comparison is made, so drawScene then marks the drawn frame as unknown
        // and the next one is drawn whole.
        _frameFingerprintKnown = false;
        bool inPart = false;
        // The order of the tests matters: changedAreas compares the list that frameUnchanged has
        // just recorded.
        if (drawable && _skipUnchangedFrames && frameUnchanged()) {
            ++_skippedFrames;
        } else if (drawable && _skipUnchangedFrames && (inPart = changedAreas(&_changedAreas)) &&
                   _changedAreas.empty()) {
            // Only what shows nowhere changed (a node moving off the frame): nothing to draw,
            // but the frame's drawings are the ones to compare the next frame with.
            _renderer->swapFrameCommands(_drawnCommands);
            _drawnFingerprint = _frameFingerprint;
            ++_skippedFrames;
        } else {
            if (drawable)
                drawScene(inPart ? &_changedAreas : nullptr);
            if (inPart && _renderer->getRedrawnPixels() <
                              static_cast<long long>(_renderer->getDesignWidth()) * _renderer->getDesignHeight())
                ++_partlyDrawnFrames;
            if (_openGLView)
                _openGLView->present();
            ++_drawnFrames;
        }
    }
    const double drawEnd = frameclock::now();
    ++_totalFrames;
    // Drained after drawing, so objects autoreleased during the frame are still alive while it is
    // drawn.
    PoolManager::getInstance()->getCurrentPool()->clear();
    recycled_blocks::endFrame();
    const double frameEnd = frameclock::now();
    FrameReport::Frame frame;
    // With the four marks at 0, 4, 10 and 11, update is 4 + 1 = 5 and drawing is 6.
    frame.update = (drawStart - frameStart) + (frameEnd - drawEnd); // the autorelease drain with the update
    frame.drawing = drawEnd - drawStart;
    frame.messages = _frameMessageSeconds;
    frame.messageCount = _frameMessages;
    _frameReport.frameDone(frame, frameEnd);
    if (_endRequested) {
        // Set before purge, so a mainLoop call from exit code returns at once. The second drain
        // releases what was autoreleased during purge.
        _ended = true;
        purge();
        PoolManager::getInstance()->getCurrentPool()->clear();
    }
    release();
}

Size Director::getWinSize() const
{
    return _openGLView ? _openGLView->getDesignResolutionSize() : Size::ZERO;
}

Size Director::getWinSizeInPixels() const
{
    return _openGLView ? _openGLView->getFrameSize() : Size::ZERO;
}

Size Director::getVisibleSize() const
{
    return _openGLView ? _openGLView->getVisibleSize() : Size::ZERO;
}

Vec2 Director::getVisibleOrigin() const
{
    return _openGLView ? _openGLView->getVisibleOrigin() : Vec2::ZERO;
}

Vec2 Director::convertToGL(const Vec2& pointInView) const
{
    // Without a view the point passes through unchanged.
    return _openGLView ? _openGLView->windowToDesign(pointInView) : pointInView;
}

Vec2 Director::convertToUI(const Vec2& glPoint) const
{
    return _openGLView ? _openGLView->designToWindow(glPoint) : glPoint;
}

void Director::setOpenGLView(GLView* view)
{
    if (view == _openGLView)
        return;
    if (view)
        view->retain();
    if (_openGLView)
        _openGLView->release();
    _openGLView = view;
    _redrawRequested = true;
    if (view && view->getRenderer())
        _renderer = view->getRenderer();
}

} // namespace cocos2d
