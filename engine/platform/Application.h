#pragma once

#include <chrono>
#include <functional>

#include <string>

namespace cocos2d {

// The program's one application object. The program derives from it; constructing the derived
// object registers it, and run() drives it:
//   initGLContextAttrs(), applicationDidFinishLaunching(), then one frame per animation interval
//   until Director::end() (or the window is closed), then run() returns.
// Minimising or hiding the window calls applicationDidEnterBackground, restoring it
// applicationWillEnterForeground.
class Application {
public:
    Application();
    virtual ~Application();

    virtual bool applicationDidFinishLaunching() = 0;
    virtual void applicationDidEnterBackground() = 0;
    virtual void applicationWillEnterForeground() = 0;
    virtual void setAnimationInterval(float interval);
    virtual void initGLContextAttrs() {}

    static Application* getInstance();
    static Application* sharedApplication() { return getInstance(); }

    // Opens a web address in the system browser (http and https only); false when refused.
    // Opens the address in the system browser; `onFailure` as for openSystemBrowser.
    bool openURL(const std::string& url, const std::function<void()>& onFailure = {});

    // 0 after a normal end; non-zero when launching failed or no view could be shown.
    int run();
    // Whether a window can be shown: a display is named (DISPLAY or WAYLAND_DISPLAY), or SDL was
    // told on purpose to use a driver that needs none (SDL_VIDEODRIVER other than x11 or wayland).
    static bool hasDisplay();

    // Called by the window backend; each is passed on once per change.
    void enterBackground();
    void enterForeground();
    bool isInBackground() const { return _inBackground; }

private:
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    bool _inBackground = false;
    std::chrono::steady_clock::time_point _created;
};

} // namespace cocos2d
