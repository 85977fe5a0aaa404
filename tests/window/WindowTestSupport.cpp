#include "WindowTestSupport.h"

#include "2d/Scene.h"
#include "base/Director.h"
#include "platform/GLViewImpl.h"

using namespace cocos2d;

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
    e.window.windowID = view && view->getWindow() ? SDL_GetWindowID(view->getWindow()) : 0;
    SDL_PushEvent(&e);
}
