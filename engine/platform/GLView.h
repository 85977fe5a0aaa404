#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "base/EventKeyboard.h"
#include "base/Ref.h"
#include "math/Geometry.h"
#include "math/Vec2.h"

namespace cocos2d {

class Renderer;
class Touch;

// How the design area is fitted into the window.
enum class ResolutionPolicy {
    EXACT_FIT = 0,    // stretch each axis to the window
    NO_BORDER = 1,    // uniform scale that fills the window; edges of the design area may be cut
    SHOW_ALL = 2,     // uniform scale that shows the whole design area, letter-boxed
    FIXED_HEIGHT = 3, // the design height fills the window; the design width follows the window
    FIXED_WIDTH = 4,  // the design width fills the window; the design height follows the window
    UNKNOWN = 5,
};

struct GLContextAttrs {
    int redBits = 8;
    int greenBits = 8;
    int blueBits = 8;
    int alphaBits = 8;
    int depthBits = 24;
    int stencilBits = 8;
    int multisamplingCount = 0;
};

// The window as the engine sees it: frame size in window pixels, the design resolution and its
// mapping, the cursor and the text keyboard, and input entry points. A backend (a real window or
// the headless stand-in) derives from it, turns its native events into the calls below in
// pollEvents(), and shows the frame in present().
//
// Window pixels have their origin at the top-left with y down; design coordinates at the
// bottom-left with y up.
class GLView : public Ref {
public:
    static void setGLContextAttrs(GLContextAttrs& attrs);
    static GLContextAttrs getGLContextAttrs();

    ~GLView() override;

    // Backend hooks.
    virtual bool isOpenGLReady() { return true; }
    virtual void end() {}
    virtual void pollEvents() {}
    virtual void present() {}
    void swapBuffers() { present(); }
    virtual bool windowShouldClose() { return false; }
    // The renderer that draws into this view, if the backend has one (the Director uses it).
    virtual Renderer* getRenderer() const { return nullptr; }
    virtual void setIMEKeyboardState(bool open) { _imeOpen = open; }
    bool isIMEKeyboardOpen() const { return _imeOpen; }
    virtual void setCursorVisible(bool visible) { _cursorVisible = visible; }
    bool isCursorVisible() const { return _cursorVisible; }
    virtual void setViewName(const std::string& name) { _viewName = name; }
    const std::string& getViewName() const { return _viewName; }

    virtual void setFrameSize(float width, float height);
    virtual Size getFrameSize() const { return _frameSize; }
    virtual void setDesignResolutionSize(float width, float height, ResolutionPolicy policy);
    const Size& getDesignResolutionSize() const { return _designResolutionSize; }
    ResolutionPolicy getResolutionPolicy() const { return _resolutionPolicy; }
    Size getVisibleSize() const;
    Vec2 getVisibleOrigin() const;
    Rect getVisibleRect() const;
    // The rectangle of the window (pixels, origin bottom-left) the design area is drawn into.
    const Rect& getViewPortRect() const { return _viewPortRect; }
    float getScaleX() const { return _scaleX; }
    float getScaleY() const { return _scaleY; }

    Vec2 windowToDesign(const Vec2& windowPixel) const;
    Vec2 designToWindow(const Vec2& designPoint) const;

    // Input in window pixels (what a window backend receives).
    void handleTouchBegan(intptr_t id, const Vec2& windowPixel);
    void handleTouchMoved(intptr_t id, const Vec2& windowPixel);
    void handleTouchEnded(intptr_t id, const Vec2& windowPixel);
    void handleTouchCancelled(intptr_t id, const Vec2& windowPixel);
    // The left button also drives touch 0 (began / moved while held / ended).
    void handleMouseDown(int button, const Vec2& windowPixel);
    void handleMouseUp(int button, const Vec2& windowPixel);
    void handleMouseMove(const Vec2& windowPixel);
    // scrollY is negative when the wheel turns away from the user.
    void handleMouseScroll(float scrollX, float scrollY);

    // Input in design coordinates (what the test harness injects).
    void touchBeganAt(intptr_t id, const Vec2& designPoint);
    void touchMovedAt(intptr_t id, const Vec2& designPoint);
    void touchEndedAt(intptr_t id, const Vec2& designPoint);
    void touchCancelledAt(intptr_t id, const Vec2& designPoint);
    void mouseDownAt(int button, const Vec2& designPoint);
    void mouseUpAt(int button, const Vec2& designPoint);
    void mouseMoveTo(const Vec2& designPoint);
    void mouseScroll(float scrollX, float scrollY);
    const Vec2& getMouseLocation() const { return _mouseLocation; }
    bool isMouseButtonDown(int button) const;

    // Keys go to the keyboard listeners; Backspace also deletes in the focused text field.
    void handleKey(EventKeyboard::KeyCode code, bool pressed);
    // UTF-8 text typed or composed; goes to the focused text field.
    void handleTextInput(const std::string& utf8);

protected:
    GLView();
    void updateDesignResolution();

private:
    enum class TouchPhase { BEGAN, MOVED, ENDED, CANCELLED };
    void dispatchTouch(TouchPhase phase, intptr_t id, const Vec2& designPoint);
    void dispatchMouse(int type, int button, const Vec2& designPoint);

    Size _frameSize;
    Size _designResolutionSize;
    Size _requestedDesignSize;
    ResolutionPolicy _resolutionPolicy = ResolutionPolicy::UNKNOWN;
    Rect _viewPortRect;
    float _scaleX = 1.0f;
    float _scaleY = 1.0f;
    bool _cursorVisible = true;
    bool _imeOpen = false;
    std::string _viewName;

    std::map<intptr_t, Touch*> _touches;
    Vec2 _mouseLocation;
    Vec2 _previousMouseLocation;
    unsigned int _mouseButtons = 0;
};

} // namespace cocos2d
