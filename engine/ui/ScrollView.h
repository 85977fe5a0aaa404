#pragma once

#include <functional>
#include <string>

#include "ui/Layout.h"

namespace cocos2d {
namespace ui {

// A clipping view onto a larger inner container that drags scroll. Children added to the view go
// into the inner container (and are listed, looked up and removed there). A touch that starts on
// a widget inside turns into a drag once it has moved more than a few units along a scrolling
// direction; that widget then gets CANCELED and the view scrolls. The inner container keeps its
// edges inside the view: it is never smaller than the view and never moves past its edges.
class ScrollView : public Layout {
public:
    enum class Direction { NONE, VERTICAL, HORIZONTAL, BOTH };
    enum class EventType {
        SCROLL_TO_TOP,
        SCROLL_TO_BOTTOM,
        SCROLL_TO_LEFT,
        SCROLL_TO_RIGHT,
        SCROLLING,
        BOUNCE_TOP,
        BOUNCE_BOTTOM,
        BOUNCE_LEFT,
        BOUNCE_RIGHT,
        CONTAINER_MOVED,
        AUTOSCROLL_ENDED,
    };
    typedef std::function<void(Ref*, EventType)> ccScrollViewCallback;

    // How far (design units) a touch must move along a scrolling direction to become a drag.
    static constexpr float kDragThreshold = 10.0f;

    static ScrollView* create();
    bool init() override;

    virtual void setDirection(Direction direction);
    Direction getDirection() const { return _direction; }
    Layout* getInnerContainer() const { return _innerContainer; }
    // Grown to at least the view's size; the top-left corner of what is shown stays in place.
    void setInnerContainerSize(const Size& size);
    const Size& getInnerContainerSize() const;
    // Clamped to the scroll range.
    void setInnerContainerPosition(const Vec2& position);
    const Vec2& getInnerContainerPosition() const;

    void jumpToTop();
    void jumpToBottom();
    void jumpToLeft();
    void jumpToRight();
    void jumpToTopLeft();
    void jumpToTopRight();
    void jumpToBottomLeft();
    void jumpToBottomRight();
    // 0 = top / left, 100 = bottom / right.
    void jumpToPercentVertical(float percent);
    void jumpToPercentHorizontal(float percent);
    void jumpToPercentBothDirection(const Vec2& percent);
    // Scrolling animations end at once on their target.
    void scrollToTop(float timeInSec, bool attenuated);
    void scrollToBottom(float timeInSec, bool attenuated);
    void scrollToLeft(float timeInSec, bool attenuated);
    void scrollToRight(float timeInSec, bool attenuated);
    void scrollToPercentVertical(float percent, float timeInSec, bool attenuated);
    void scrollToPercentHorizontal(float percent, float timeInSec, bool attenuated);

    void setBounceEnabled(bool enabled) { _bounceEnabled = enabled; }
    bool isBounceEnabled() const { return _bounceEnabled; }
    void setInertiaScrollEnabled(bool enabled) { _inertiaScrollEnabled = enabled; }
    bool isInertiaScrollEnabled() const { return _inertiaScrollEnabled; }

    void setScrollBarEnabled(bool enabled) { _scrollBarEnabled = enabled; }
    bool isScrollBarEnabled() const { return _scrollBarEnabled; }
    void setScrollBarOpacity(GLubyte opacity) { _scrollBarOpacity = opacity; }
    GLubyte getScrollBarOpacity() const { return _scrollBarOpacity; }
    void setScrollBarColor(const Color3B& color) { _scrollBarColor = color; }
    const Color3B& getScrollBarColor() const { return _scrollBarColor; }
    void setScrollBarWidth(float width) { _scrollBarWidth = width; }
    float getScrollBarWidth() const { return _scrollBarWidth; }
    void setScrollBarAutoHideEnabled(bool enabled) { _scrollBarAutoHide = enabled; }
    bool isScrollBarAutoHideEnabled() const { return _scrollBarAutoHide; }

    // Replaces any earlier callback.
    void addEventListener(const ccScrollViewCallback& callback) { _eventCallback = callback; }
    // True while the current touch is a drag.
    bool isDragging() const { return _dragging; }

    // Children go into the inner container.
    void addChild(Node* child) override;
    void addChild(Node* child, int localZOrder) override;
    void addChild(Node* child, int localZOrder, int tag) override;
    void addChild(Node* child, int localZOrder, const std::string& name) override;
    Node* getChildByTag(int tag) const override;
    Node* getChildByName(const std::string& name) const override;
    template <class T>
    T getChildByName(const std::string& name) const { return static_cast<T>(getChildByName(name)); }
    Vector<Node*>& getChildren() override;
    const Vector<Node*>& getChildren() const override;
    ssize_t getChildrenCount() const override;
    void removeChild(Node* child, bool cleanup = true) override;
    void removeAllChildren() override;
    void removeAllChildrenWithCleanup(bool cleanup) override;

    bool onTouchBegan(Touch* touch, Event* event) override;
    void onTouchMoved(Touch* touch, Event* event) override;
    void onTouchEnded(Touch* touch, Event* event) override;
    void onTouchCancelled(Touch* touch, Event* event) override;
    void interceptTouchEvent(TouchEventType event, Widget* sender, Touch* touch) override;

    void visit(Renderer* renderer, const AffineTransform& parentTransform, uint32_t parentFlags) override;
    std::string getDescription() const override { return "ScrollView"; }

protected:
    ScrollView() = default;
    void onSizeChanged() override;
    void visitScrollBars(Renderer* renderer, const AffineTransform& transform);
    Widget* createCloneInstance() override;
    void copySpecialProperties(Widget* model) override;
    void copyClonedWidgetChildren(Widget* model) override;

    virtual void handlePressLogic(Touch* touch);
    virtual void handleMoveLogic(Touch* touch);
    virtual void handleReleaseLogic(Touch* touch);
    // Moves the inner container by a delta, clamped; returns whether it moved.
    bool scrollBy(const Vec2& delta);
    void fire(EventType type);

    Layout* _innerContainer = nullptr;
    // True while a descendant's touch is being watched for a drag.
    bool _isInterceptTouch = false;
    Touch* _interceptTouch = nullptr; // identity only, never dereferenced
    Vec2 _interceptStart;

private:
    Vec2 clampPosition(const Vec2& position) const;
    Vec2 minPosition() const;
    bool allowsX() const;
    bool allowsY() const;

    Direction _direction = Direction::VERTICAL;
    bool _dragging = false;
    Vec2 _pressPoint;
    Vec2 _lastPoint;
    bool _bounceEnabled = false;
    bool _inertiaScrollEnabled = true;
    bool _scrollBarEnabled = true;
    GLubyte _scrollBarOpacity = 102;
    Color3B _scrollBarColor = Color3B(52, 65, 87);
    float _scrollBarWidth = 4.0f;
    bool _scrollBarAutoHide = true;
    ccScrollViewCallback _eventCallback;
};

} // namespace ui
} // namespace cocos2d
