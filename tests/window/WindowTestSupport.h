#pragma once

#include <SDL.h>

#include <functional>
#include <string>

#include "math/Geometry.h"
#include "platform/Application.h"

// An application whose launch opens a real window and runs `onFrame` every frame.
class WindowTestApp : public cocos2d::Application {
public:
    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override { events += "background;"; }
    void applicationWillEnterForeground() override { events += "foreground;"; }
    void initGLContextAttrs() override { events += "attrs;"; }

    cocos2d::Size frameSize{1136.0f, 640.0f};
    std::function<void(int frame)> onFrame;
    std::string events;
    int frames = 0;
};

// Opens the director's window of `frameSize` at 60 frames a second on the 1136 x 640 design.
void openDesignWindow(const cocos2d::Size& frameSize);

// Pushes an SDL event of the given window-event kind for the director's window.
void pushWindowEvent(Uint8 kind);
