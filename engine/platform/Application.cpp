/*
 * Drives the program from launch to exit and passes window state changes on to the derived
 * application. run() prepares and launches, gives up with 1 if there is no usable view, and
 * otherwise hands the director the measured time of each frame, sleeping away what is left of the
 * animation interval. The loop ends when the director reports that it has ended, which a closed
 * window requests through end().
 */
#include "platform/Application.h"

#include <chrono>
#include <cstdlib>
#include <string>

#include <SDL.h>

#include <algorithm>

#include "base/Director.h"
#include "base/ccLog.h"
#include "platform/GLView.h"
#include "platform/SystemBrowser.h"

namespace cocos2d {

namespace {
Application* g_application = nullptr;
// A stalled frame (a dragged window, a debugger stop) is passed on as at most this much time.
constexpr double kMaxFrameTime = 1.0;
} // namespace

Application::Application() : _created(std::chrono::steady_clock::now())
{
    if (g_application)
        log("Assert failed: %s", "only one application object may exist");
    // A second object is only logged; it still replaces the first as the registered one.
    g_application = this;
}

Application::~Application()
{
    // An older object that goes away must not unregister the one that replaced it.
    if (g_application == this)
        g_application = nullptr;
    // Last out: the derived destructor has already let go of sound and windows.
    if (SDL_WasInit(0))
        SDL_Quit();
}

Application* Application::getInstance() { return g_application; }

void Application::setAnimationInterval(float interval) { Director::getInstance()->setAnimationInterval(interval); }

void Application::enterBackground()
{
    if (_inBackground)
        return;
    // The flag changes before the callback, so a repeated report from within it is ignored.
    _inBackground = true;
    applicationDidEnterBackground();
}

void Application::enterForeground()
{
    if (!_inBackground)
        return;
    _inBackground = false;
    applicationWillEnterForeground();
}

bool Application::openURL(const std::string& url, const std::function<void()>& onFailure)
{
    return openSystemBrowser(url, onFailure);
}

bool Application::hasDisplay()
{
    const auto named = [](const char* variable) {
        const char* value = std::getenv(variable);
        // A variable that is set but empty counts as not set.
        return value && *value;
    };
    if (named("SDL_VIDEODRIVER")) {
        const std::string driver = std::getenv("SDL_VIDEODRIVER");
        // With "dummy" the answer is true without any display; with "x11" the display variables
        // below decide.
        if (driver != "x11" && driver != "wayland")
            return true;
    }
    return named("DISPLAY") || named("WAYLAND_DISPLAY");
}

int Application::run()
{
    initGLContextAttrs();
    if (!applicationDidFinishLaunching()) {
        log("applicationDidFinishLaunching failed");
        return 1;
    }
    Director* director = Director::getInstance();
    GLView* view = director->getOpenGLView();
    if (!view || !view->isOpenGLReady()) {
        log("no window to show; the program ends");
        // The frame loop is not reached on this path, so the mainLoop call after end() is made
        // here.
        director->end();
        director->mainLoop(0.0f);
        return 1;
    }

    // Setting the window up for drawing hides and shows it; those are not the player's doing.
    SDL_PumpEvents();
    // The flush drops only what is already in SDL's queue, hence the pump before it.
    SDL_FlushEvent(SDL_WINDOWEVENT);

    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    Uint64 last = SDL_GetPerformanceCounter();
    bool firstFrame = true;
    while (!director->hasEnded()) {
        Uint64 start = SDL_GetPerformanceCounter();
        // A stall of 5 seconds is passed on as 1.0. Because last moves to start regardless, the
        // other 4 are dropped, not made up later.
        double dt = std::min(kMaxFrameTime, static_cast<double>(start - last) / frequency);
        last = start;
        director->mainLoop(static_cast<float>(dt));
        if (firstFrame) {
            // The start-up measurement (tools/startup) waits for this line.
            firstFrame = false;
            using Milliseconds = std::chrono::duration<double, std::milli>;
            const double ms = Milliseconds(std::chrono::steady_clock::now() - _created).count();
            log("Start-up: first frame drawn %.1f ms after the application started", ms);
        }
        // Tested before the sleep, so an ended program does not wait out another interval.
        if (director->hasEnded())
            break;
        if (GLView* current = director->getOpenGLView(); current && current->windowShouldClose())
            director->end();

        // Read anew each frame, so a changed interval applies at once. At 1/60 s with 5 ms spent,
        // 11.67 ms remain and are cut to a delay of 11.
        double interval = director->getAnimationInterval();
        double spent = static_cast<double>(SDL_GetPerformanceCounter() - start) / frequency;
        if (interval > spent)
            SDL_Delay(static_cast<Uint32>((interval - spent) * 1000.0));
    }
    return 0;
}

} // namespace cocos2d
