// The window backend on SDL's dummy video driver: no display is needed.
#include <SDL.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "2d/Scene.h"
#include "WindowTestSupport.h"
#include "base/Director.h"
#include "base/EventDispatcher.h"
#include "base/IMEDelegate.h"
#include "platform/Device.h"
#include "platform/GLViewImpl.h"

using namespace cocos2d;

namespace {

// Stands in for a text field: it gathers each piece of typed text that the IME dispatcher
// delivers. The pieces are appended by byte count, so UTF-8 sequences stay as they came and the
// test can compare bytes.
class TextSink : public IMEDelegate {
public:
    std::string text;
    void insertText(const char* t, size_t n) override { text.append(t, n); }
};

// Each test starts and ends without a director, so that no window, scene or listener passes from
// one test to the next.
class WindowInput : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The driver has to be chosen before SDL's video starts, because SDL reads the variable at
        // that moment. The 1 overwrites a value set by the caller's shell, so a real display is
        // not opened.
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        Director::destroyInstance();
    }
    void TearDown() override { Director::destroyInstance(); }
};

// The SDL id of the director's current window, or 0 when there is no view or the view has no
// window. The cast is unchecked: the director's view must be a GLViewImpl.
Uint32 directorWindowID()
{
    auto* view = static_cast<GLViewImpl*>(Director::getInstance()->getOpenGLView());
    return view && view->getWindow() ? SDL_GetWindowID(view->getWindow()) : 0;
}

// Window pixels, for the director's window as the system sends them (the renderer's own event
// watch rewrites such events before the view polls them).
void pushMouseButton(Uint32 type, Uint8 button, int x, int y)
{
    // Zeroed first, so the fields not set here (timestamp, mouse id, click count) hold no stray
    // values. SDL copies the event into its queue, so a local is enough.
    SDL_Event e{};
    e.type = type;
    e.button.windowID = directorWindowID();
    e.button.button = button;
    e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.button.x = x;
    e.button.y = y;
    SDL_PushEvent(&e);
}

// Sends only the key code, not the scancode. The window id stays 0, unlike for the mouse buttons
// above, so the event names no window.
void pushKey(Uint32 type, SDL_Keycode key)
{
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = key;
    e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    SDL_PushEvent(&e);
}

} // namespace

// Events are queued in frame 1 and handled by later polls, and the run ends in frame 3. One list
// gathers what the listeners hear, so the final comparison checks the order across mouse, touch
// and keys as well as the values.
TEST_F(WindowInput, EventsReachTheSceneInDesignCoordinates)
{
    WindowTestApp app;
    // The scale is min(1136/1136, 800/640) = 1 and each band is (800 - 640) / 2 = 80 high. A click
    // at window y 400 is therefore at design y 640 - (400 - 80) = 320, with y turned to run
    // upwards.
    app.frameSize = Size(1136, 800); // taller than the design aspect: bands above and below
    std::vector<std::string> seen;
    TextSink field;
    app.onFrame = [&](int frame) {
        EventDispatcher* d = Director::getInstance()->getEventDispatcher();
        Scene* scene = Director::getInstance()->getRunningScene();
        if (frame == 1) {
            auto* touch = EventListenerTouchOneByOne::create();
            // Returning true claims the touch; a listener that returns false here would get no
            // onTouchEnded.
            touch->onTouchBegan = [&](Touch* t, Event*) {
                seen.push_back("touch " + std::to_string((int)t->getLocation().x) + "," +
                               std::to_string((int)t->getLocation().y));
                return true;
            };
            touch->onTouchEnded = [&](Touch*, Event*) { seen.push_back("touch ended"); };
            d->addEventListenerWithSceneGraphPriority(touch, scene);
            auto* mouse = EventListenerMouse::create();
            mouse->onMouseDown = [&](EventMouse* e) { seen.push_back("mouse " + std::to_string(e->getMouseButton())); };
            mouse->onMouseScroll = [&](EventMouse* e) { seen.push_back("scroll " + std::to_string((int)e->getScrollY())); };
            d->addEventListenerWithSceneGraphPriority(mouse, scene);
            auto* keys = EventListenerKeyboard::create();
            // Only releases are recorded, so the six key events queued below give three entries.
            keys->onKeyReleased = [&](EventKeyboard::KeyCode c, Event*) {
                seen.push_back("key " + std::to_string(static_cast<int>(c)));
            };
            d->addEventListenerWithSceneGraphPriority(keys, scene);
            // Attached before the text event is queued, so that this delegate is the one receiving
            // input when the event is handled.
            field.attachWithIME();

            pushMouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 568, 400); // the window's centre
            pushMouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 568, 400);
            pushMouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 0, 80); // the design area's top-left
            SDL_Event wheel{};
            wheel.type = SDL_MOUSEWHEEL;
            wheel.wheel.y = 1; // away from the user
            SDL_PushEvent(&wheel);
            for (SDL_Keycode k : {SDLK_ESCAPE, SDLK_TAB, SDLK_RETURN}) {
                pushKey(SDL_KEYDOWN, k);
                pushKey(SDL_KEYUP, k);
            }
            SDL_Event text{};
            text.type = SDL_TEXTINPUT;
            // One three-byte character and one ASCII letter. The literal is in two pieces because
            // a hex escape takes in every hex digit after it, and "a" is one.
            SDL_strlcpy(text.text.text, "\xE4\xB8\xAD" "a", sizeof(text.text.text));
            SDL_PushEvent(&text);
        }
        if (frame == 3)
            Director::getInstance()->end();
    };
    EXPECT_EQ(app.run(), 0);
    // A left press reaches the mouse listener before it becomes a touch. The right press gives
    // "mouse 1" and no touch, and SDL's wheel value of 1 arrives with its sign turned.
    EXPECT_EQ(seen, (std::vector<std::string>{"mouse 0", "touch 568,320", "touch ended", "mouse 1", "scroll -1",
                                              "key 6", "key 8", "key 164"}));
    EXPECT_EQ(field.text, "\xE4\xB8\xAD" "a");
    EXPECT_EQ(app.events, "attrs;launch;");
}

// Each case opens a window of its own, clicks one window pixel and compares the touch with the
// design point expected there.
TEST_F(WindowInput, ClicksInAScaledWindowLandWhereTheDesignIsDrawn)
{
    // The start-up's window on a 1920-wide screen (scale 1.352), and one with bands at the sides.
    struct Case {
        Size frame;
        int windowX, windowY;
        Vec2 design;
    };
    // For 1536 x 865 the scale is min(1536/1136, 865/640) = 1.3516, so window y 135 is about 99.9
    // design pixels from the top, or 540.1 from the bottom. For 1400 x 640 the scale is 1 and the
    // side bands are (1400 - 1136) / 2 = 132 wide, so window x 132 is design x 0.
    const Case cases[] = {
        {Size(1536, 865), 1268, 135, Vec2(937.8f, 540.2f)},
        {Size(1536, 865), 10, 855, Vec2(7.4f, 7.4f)},
        {Size(1536, 865), 768, 432, Vec2(568.0f, 320.5f)},
        {Size(1400, 640), 132, 0, Vec2(0.0f, 640.0f)},
        {Size(1400, 640), 700, 320, Vec2(568.0f, 320.0f)},
    };
    for (const Case& c : cases) {
        WindowTestApp app;
        app.frameSize = c.frame;
        std::vector<Vec2> seen;
        app.onFrame = [&](int frame) {
            if (frame == 1) {
                auto* touch = EventListenerTouchOneByOne::create();
                touch->onTouchBegan = [&](Touch* t, Event*) {
                    seen.push_back(t->getLocation());
                    return true;
                };
                Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(
                    touch, Director::getInstance()->getRunningScene());
                pushMouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, c.windowX, c.windowY);
                pushMouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, c.windowX, c.windowY);
            }
            if (frame == 3)
                Director::getInstance()->end();
        };
        EXPECT_EQ(app.run(), 0);
        // An ASSERT, because seen[0] is read next. A count of 1 also shows that the press was
        // neither lost to a band nor delivered twice.
        ASSERT_EQ(seen.size(), 1u) << c.windowX << "," << c.windowY;
        // Within one design pixel: SDL hands the position over in whole logical pixels.
        EXPECT_NEAR(seen[0].x, c.design.x, 1.0f) << c.windowX << "," << c.windowY;
        EXPECT_NEAR(seen[0].y, c.design.y, 1.0f) << c.windowX << "," << c.windowY;
        // The next case needs a new director, and with it a window of its own size; TearDown runs
        // only after the last one.
        Director::destroyInstance();
    }
}

// One event step per frame: background in frame 1, return in frame 2, close in frame 3. onFrame
// must go on being called after the minimise event, since the restore is pushed from there.
TEST_F(WindowInput, MinimiseRestoreAndClose)
{
    WindowTestApp app;
    app.onFrame = [&](int frame) {
        if (frame == 1) {
            pushWindowEvent(SDL_WINDOWEVENT_MINIMIZED);
            pushWindowEvent(SDL_WINDOWEVENT_HIDDEN); // already in the background: once only
        }
        if (frame == 2)
            pushWindowEvent(SDL_WINDOWEVENT_RESTORED);
        if (frame == 3)
            pushWindowEvent(SDL_WINDOWEVENT_CLOSE);
    };
    EXPECT_EQ(app.run(), 0);
    EXPECT_EQ(app.events, "attrs;launch;background;foreground;");
    EXPECT_EQ(app.frames, 4); // the frame that polls the close still runs to its end
    EXPECT_TRUE(Director::getInstance()->hasEnded());
}

TEST_F(WindowInput, ScreenSizeAndStartupSizing)
{
    Device::setScreenSizeOverride(Size(1920, 1080));
    Size screen = Device::getScreenSize();
    // An empty size takes the override away. This has to come before the environment variable is
    // tried, or the fixed 1920 x 1080 could hide it.
    Device::setScreenSizeOverride(Size());
    EXPECT_EQ(screen, Size(1920, 1080));
    setenv("QIX_SCREEN_SIZE", "1366x768", 1);
    EXPECT_EQ(Device::getScreenSize(), Size(1366, 768));
    // Text that is not a size must still leave a usable one. Only a positive width is asked for,
    // as the measured value depends on the machine.
    setenv("QIX_SCREEN_SIZE", "garbage", 1);
    Size measured = Device::getScreenSize(); // the dummy display, or the fallback
    unsetenv("QIX_SCREEN_SIZE");
    EXPECT_GT(measured.width, 0.0f);

    // The view keeps the fractional frame size the start-up computes.
    GLViewImpl* view = GLViewImpl::createWithRect("QixGame", Rect(0, 0, 1136, 640), 1.0f);
    // The test's own reference keeps the view alive through end() and the check after it, until
    // the release at the bottom.
    view->retain();
    float w = 0.8f * 1920.0f;
    // 0.8 of the width at the design's aspect: 1536 * 640 / 1136 = 865.35. The view reports this
    // fraction while the SDL window, which has whole pixels, is 865 high.
    float h = 1920.0f * 640.0f * 0.8f / 1136.0f;
    view->setFrameSize(w, h);
    view->setDesignResolutionSize(1136, 640, ResolutionPolicy::SHOW_ALL);
    EXPECT_FLOAT_EQ(view->getFrameSize().width, 1536.0f);
    EXPECT_NEAR(view->getFrameSize().height, 865.35f, 0.01f);
    EXPECT_TRUE(view->isOpenGLReady());
    int ww = 0, wh = 0;
    SDL_GetWindowSize(view->getWindow(), &ww, &wh);
    EXPECT_EQ(ww, 1536);
    EXPECT_EQ(wh, 865);
    view->setCursorVisible(false);
    EXPECT_FALSE(view->isCursorVisible());
    view->end();
    EXPECT_FALSE(view->isOpenGLReady());
    view->release();
}
