#pragma once

#include "base/Event.h"
#include "math/Vec2.h"

namespace cocos2d {

// Mouse input. The cursor position is in design coordinates, origin bottom-left: the same space as
// touch locations, so it can be compared with bounding boxes directly.
class EventMouse : public Event {
public:
    enum class MouseEventType { MOUSE_NONE, MOUSE_DOWN, MOUSE_UP, MOUSE_MOVE, MOUSE_SCROLL };
    // Unscoped so that handlers may compare with plain numbers (0 = left).
    enum MouseButton : int {
        BUTTON_UNSET = -1,
        BUTTON_LEFT = 0,
        BUTTON_RIGHT = 1,
        BUTTON_MIDDLE = 2,
        BUTTON_4 = 3,
        BUTTON_5 = 4,
    };

    explicit EventMouse(MouseEventType type) : Event(Type::MOUSE), _mouseEventType(type) {}

    MouseEventType getMouseEventType() const { return _mouseEventType; }

    void setCursorPosition(float x, float y);
    float getCursorX() const { return _location.x; }
    float getCursorY() const { return _location.y; }
    Vec2 getLocation() const { return _location; }
    Vec2 getPreviousLocation() const { return _previousLocation; }
    Vec2 getDelta() const { return _location - _previousLocation; }
    void setPreviousLocation(const Vec2& p) { _previousLocation = p; }
    // Window pixels, origin top-left.
    Vec2 getLocationInView() const { return _locationInView; }
    void setLocationInView(const Vec2& p) { _locationInView = p; }

    void setMouseButton(MouseButton button) { _mouseButton = button; }
    void setMouseButton(int button) { _mouseButton = static_cast<MouseButton>(button); }
    MouseButton getMouseButton() const { return _mouseButton; }

    void setScrollData(float scrollX, float scrollY)
    {
        _scrollX = scrollX;
        _scrollY = scrollY;
    }
    float getScrollX() const { return _scrollX; }
    float getScrollY() const { return _scrollY; }

private:
    MouseEventType _mouseEventType;
    MouseButton _mouseButton = BUTTON_UNSET;
    Vec2 _location, _previousLocation, _locationInView;
    float _scrollX = 0.0f;
    float _scrollY = 0.0f;
};

inline void EventMouse::setCursorPosition(float x, float y)
{
    _location.set(x, y);
}

} // namespace cocos2d
