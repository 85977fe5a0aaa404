/*
 * Maps window pixels to design coordinates and turns raw input into engine events. Frame size,
 * requested design size and policy feed updateDesignResolution(), which derives the scales and the
 * viewport that both conversion functions depend on. The handle functions convert window pixels to
 * design points and pass them to the functions taking design coordinates, so injected input and
 * real input share one path from there to the Director's event dispatcher. A held left mouse
 * button is also reported as a touch, and text goes to the input method dispatcher instead.
 */
#include "platform/GLView.h"

#include <algorithm>

#include "base/Director.h"
#include "base/EventDispatcher.h"
#include "base/IMEDelegate.h"
#include "base/ccLog.h"

namespace cocos2d {

namespace {
// Built on first use, so the attributes can be set or read even while other static objects are
// being constructed.
GLContextAttrs& contextAttrs()
{
    static GLContextAttrs attrs;
    return attrs;
}
constexpr intptr_t kMouseTouchId = 0;
} // namespace

void GLView::setGLContextAttrs(GLContextAttrs& attrs) { contextAttrs() = attrs; }

GLContextAttrs GLView::getGLContextAttrs() { return contextAttrs(); }

GLView::GLView() = default;

GLView::~GLView()
{
    // The map owns one reference to each touch still in progress.
    for (auto& entry : _touches)
        entry.second->release();
}

void GLView::setFrameSize(float width, float height)
{
    _frameSize.setSize(width, height);
    // Until a design size is requested, the frame size stands in for it. The first non-empty frame
    // size is stored as the request, so later resizes scale that size and do not replace it.
    if (_requestedDesignSize.width <= 0.0f || _requestedDesignSize.height <= 0.0f)
        _designResolutionSize = _requestedDesignSize = _frameSize;
    updateDesignResolution();
}

void GLView::setDesignResolutionSize(float width, float height, ResolutionPolicy policy)
{
    if (width <= 0.0f || height <= 0.0f) {
        log("Assert failed: %s", "the design resolution must not be empty");
        return;
    }
    _requestedDesignSize.setSize(width, height);
    _resolutionPolicy = policy;
    updateDesignResolution();
}

// For a 960x640 design in a 1920x1080 frame the axis scales are 2 and 1.6875. SHOW_ALL takes
// 1.6875, giving a 1620x1080 viewport at x 150; NO_BORDER takes 2, giving 1920x1280 at y -100.
// FIXED_HEIGHT widens the design to about 1137.8, and FIXED_WIDTH changes its height to 540.
void GLView::updateDesignResolution()
{
    // Starts again from the requested size, because the FIXED policies overwrite one side of the
    // result and that must not carry over to the next frame size or policy.
    _designResolutionSize = _requestedDesignSize;
    const float fw = _frameSize.width;
    const float fh = _frameSize.height;
    const float dw = _requestedDesignSize.width;
    const float dh = _requestedDesignSize.height;
    if (fw <= 0.0f || fh <= 0.0f || dw <= 0.0f || dh <= 0.0f) {
        // Unit scales keep windowToDesign() from dividing by zero while either size is empty.
        _scaleX = _scaleY = 1.0f;
        _viewPortRect.setRect(0.0f, 0.0f, fw, fh);
        return;
    }
    float sx = fw / dw;
    float sy = fh / dh;
    switch (_resolutionPolicy) {
    case ResolutionPolicy::EXACT_FIT:
        break;
    case ResolutionPolicy::NO_BORDER:
        sx = sy = std::max(sx, sy);
        break;
    case ResolutionPolicy::SHOW_ALL:
        sx = sy = std::min(sx, sy);
        break;
    case ResolutionPolicy::FIXED_HEIGHT:
        sx = sy;
        _designResolutionSize.width = fw / sx;
        break;
    case ResolutionPolicy::FIXED_WIDTH:
        sy = sx;
        _designResolutionSize.height = fh / sy;
        break;
    case ResolutionPolicy::UNKNOWN:
        sx = sy = 1.0f;
        break;
    }
    _scaleX = sx;
    _scaleY = sy;
    float vw = _designResolutionSize.width * sx;
    float vh = _designResolutionSize.height * sy;
    _viewPortRect.setRect((fw - vw) / 2.0f, (fh - vh) / 2.0f, vw, vh);
}

Size GLView::getVisibleSize() const
{
    // Only NO_BORDER cuts off part of the design area. With a 960x640 design in a 1920x1080 frame
    // the scale is 2, so 960x540 stays visible and getVisibleOrigin() gives (0, 50).
    if (_resolutionPolicy == ResolutionPolicy::NO_BORDER && _scaleX > 0.0f && _scaleY > 0.0f)
        return Size(_frameSize.width / _scaleX, _frameSize.height / _scaleY);
    return _designResolutionSize;
}

Vec2 GLView::getVisibleOrigin() const
{
    if (_resolutionPolicy == ResolutionPolicy::NO_BORDER) {
        Size visible = getVisibleSize();
        return Vec2((_designResolutionSize.width - visible.width) / 2.0f,
                    (_designResolutionSize.height - visible.height) / 2.0f);
    }
    return Vec2::ZERO;
}

Rect GLView::getVisibleRect() const { return Rect(getVisibleOrigin(), getVisibleSize()); }

// Flips y first, then removes the viewport offset and the scale. With SHOW_ALL, a 960x640 design
// and a 1920x1080 frame, window point (150, 0) becomes (0, 640), the top-left corner of the design
// area. Points in the side bars fall outside the design range and are not clamped.
Vec2 GLView::windowToDesign(const Vec2& p) const
{
    float fromBottom = _frameSize.height - p.y;
    return Vec2((p.x - _viewPortRect.origin.x) / _scaleX, (fromBottom - _viewPortRect.origin.y) / _scaleY);
}

Vec2 GLView::designToWindow(const Vec2& p) const
{
    float x = p.x * _scaleX + _viewPortRect.origin.x;
    float fromBottom = p.y * _scaleY + _viewPortRect.origin.y;
    return Vec2(x, _frameSize.height - fromBottom);
}

// ---- touches ----

void GLView::dispatchTouch(TouchPhase phase, intptr_t id, const Vec2& designPoint)
{
    // Keeps one Touch per id from its begin to its end, so listeners see the same object
    // throughout.
    Touch* touch = nullptr;
    auto found = _touches.find(id);
    if (phase == TouchPhase::BEGAN) {
        // The nested call erases this entry and leaves the iterator invalid, so it must not be
        // used again on this branch.
        if (found != _touches.end()) {
            // A begin without an end for the same id: end the old touch first.
            dispatchTouch(TouchPhase::CANCELLED, id, found->second->getLocation());
        }
        touch = new Touch();
        _touches[id] = touch;
    } else {
        if (found == _touches.end())
            return; // moves and ends of a touch that never began are dropped
        touch = found->second;
    }
    touch->setTouchInfo(static_cast<int>(id), designPoint, designToWindow(designPoint));

    EventTouch event;
    switch (phase) {
    case TouchPhase::BEGAN:
        event.setEventCode(EventTouch::EventCode::BEGAN);
        break;
    case TouchPhase::MOVED:
        event.setEventCode(EventTouch::EventCode::MOVED);
        break;
    case TouchPhase::ENDED:
        event.setEventCode(EventTouch::EventCode::ENDED);
        break;
    case TouchPhase::CANCELLED:
        event.setEventCode(EventTouch::EventCode::CANCELLED);
        break;
    }
    event.setTouches({touch});
    // This extra reference keeps the touch alive until the dispatch returns. The map's entry goes
    // before the listeners run, so a listener may begin a new touch with the same id, or end this
    // one during a move, without freeing the object in use.
    touch->retain();
    if (phase == TouchPhase::ENDED || phase == TouchPhase::CANCELLED) {
        _touches.erase(id);
        touch->release();
    }
    Director::getInstance()->getEventDispatcher()->dispatchEvent(&event);
    touch->release();
}

void GLView::touchBeganAt(intptr_t id, const Vec2& p) { dispatchTouch(TouchPhase::BEGAN, id, p); }
void GLView::touchMovedAt(intptr_t id, const Vec2& p) { dispatchTouch(TouchPhase::MOVED, id, p); }
void GLView::touchEndedAt(intptr_t id, const Vec2& p) { dispatchTouch(TouchPhase::ENDED, id, p); }
void GLView::touchCancelledAt(intptr_t id, const Vec2& p) { dispatchTouch(TouchPhase::CANCELLED, id, p); }

void GLView::handleTouchBegan(intptr_t id, const Vec2& px) { touchBeganAt(id, windowToDesign(px)); }
void GLView::handleTouchMoved(intptr_t id, const Vec2& px) { touchMovedAt(id, windowToDesign(px)); }
void GLView::handleTouchEnded(intptr_t id, const Vec2& px) { touchEndedAt(id, windowToDesign(px)); }
void GLView::handleTouchCancelled(intptr_t id, const Vec2& px) { touchCancelledAt(id, windowToDesign(px)); }

// ---- mouse ----

void GLView::dispatchMouse(int type, int button, const Vec2& designPoint)
{
    // Callers update the previous and current locations first, since the event takes its previous
    // position from the member.
    EventMouse event(static_cast<EventMouse::MouseEventType>(type));
    event.setCursorPosition(designPoint.x, designPoint.y);
    event.setPreviousLocation(_previousMouseLocation);
    event.setLocationInView(designToWindow(designPoint));
    event.setMouseButton(button);
    Director::getInstance()->getEventDispatcher()->dispatchEvent(&event);
}

bool GLView::isMouseButtonDown(int button) const
{
    // The range test comes before the shift because shifting a 32-bit value by 32 or more, or by a
    // negative count, is undefined.
    return button >= 0 && button < 32 && (_mouseButtons & (1u << button)) != 0;
}

void GLView::mouseDownAt(int button, const Vec2& p)
{
    // Position and button state change before anything is dispatched, so listeners that query the
    // view see the new state. The mouse event goes out before the touch it causes.
    _previousMouseLocation = _mouseLocation;
    _mouseLocation = p;
    if (button >= 0 && button < 32)
        _mouseButtons |= 1u << button;
    dispatchMouse(static_cast<int>(EventMouse::MouseEventType::MOUSE_DOWN), button, p);
    if (button == EventMouse::BUTTON_LEFT)
        touchBeganAt(kMouseTouchId, p);
}

void GLView::mouseUpAt(int button, const Vec2& p)
{
    _previousMouseLocation = _mouseLocation;
    _mouseLocation = p;
    // Buttons outside 0 to 31 are not tracked, yet their events are still sent.
    if (button >= 0 && button < 32)
        _mouseButtons &= ~(1u << button);
    dispatchMouse(static_cast<int>(EventMouse::MouseEventType::MOUSE_UP), button, p);
    if (button == EventMouse::BUTTON_LEFT)
        touchEndedAt(kMouseTouchId, p);
}

void GLView::mouseMoveTo(const Vec2& p)
{
    _previousMouseLocation = _mouseLocation;
    _mouseLocation = p;
    dispatchMouse(static_cast<int>(EventMouse::MouseEventType::MOUSE_MOVE), EventMouse::BUTTON_UNSET, p);
    // If the touch was cancelled while the button stayed down, dispatchTouch() finds no entry and
    // drops the move.
    if (isMouseButtonDown(EventMouse::BUTTON_LEFT))
        touchMovedAt(kMouseTouchId, p);
}

void GLView::mouseScroll(float scrollX, float scrollY)
{
    EventMouse event(EventMouse::MouseEventType::MOUSE_SCROLL);
    event.setCursorPosition(_mouseLocation.x, _mouseLocation.y);
    // Scrolling does not move the cursor, so previous and current positions are the same.
    event.setPreviousLocation(_mouseLocation);
    event.setLocationInView(designToWindow(_mouseLocation));
    event.setScrollData(scrollX, scrollY);
    Director::getInstance()->getEventDispatcher()->dispatchEvent(&event);
}

void GLView::handleMouseDown(int button, const Vec2& px) { mouseDownAt(button, windowToDesign(px)); }
void GLView::handleMouseUp(int button, const Vec2& px) { mouseUpAt(button, windowToDesign(px)); }
void GLView::handleMouseMove(const Vec2& px) { mouseMoveTo(windowToDesign(px)); }
void GLView::handleMouseScroll(float scrollX, float scrollY) { mouseScroll(scrollX, scrollY); }

// ---- keys and text ----

void GLView::handleKey(EventKeyboard::KeyCode code, bool pressed)
{
    // The focused text field deletes before the keyboard listeners hear of the key, and only on a
    // press, so one stroke does not delete twice.
    if (pressed && code == EventKeyboard::KeyCode::KEY_BACKSPACE)
        IMEDispatcher::sharedDispatcher()->dispatchDeleteBackward();
    EventKeyboard event(code, pressed);
    Director::getInstance()->getEventDispatcher()->dispatchEvent(&event);
}

void GLView::handleTextInput(const std::string& utf8)
{
    // The length is in bytes, not characters.
    IMEDispatcher::sharedDispatcher()->dispatchInsertText(utf8.data(), utf8.size());
}

} // namespace cocos2d
