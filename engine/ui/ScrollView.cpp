/*
 * Scrolls by moving one inner container behind a clipping view. Positions run from minPosition()
 * up to zero on each axis; as y points up, y = 0 shows the bottom of the content and the minimum y
 * shows its top. Touches arrive either directly or as reports from a widget inside, and both paths
 * meet in the press, move and release handlers, which call scrollBy once the touch has become a
 * drag. Drags and jumps end in setInnerContainerPosition, which clamps and tells the listener. The
 * child methods are redirected to the container, so code that means the view's own children has to
 * call Layout explicitly.
 */
#include "ui/ScrollView.h"

#include <algorithm>
#include <cmath>

#include "base/Touch.h"
#include "renderer/DrawHelpers.h"
#include "renderer/Renderer.h"

namespace cocos2d {
namespace ui {

ScrollView* ScrollView::create()
{
    ScrollView* view = new ScrollView();
    if (view->init()) {
        view->autorelease();
        return view;
    }
    delete view;
    return nullptr;
}

bool ScrollView::init()
{
    if (!Layout::init())
        return false;
    _innerContainer = Layout::create();
    if (!_innerContainer)
        return false;
    _innerContainer->setAnchorPoint(Vec2::ZERO);
    _innerContainer->setPosition(Vec2::ZERO);
    // The qualified call is needed: _innerContainer is already set, so the override would add the
    // container to itself.
    Layout::addChild(_innerContainer, 1, 1);
    setClippingEnabled(true);
    setTouchEnabled(true);
    return true;
}

void ScrollView::setDirection(Direction direction) { _direction = direction; }

// ---- inner container ----

const Size& ScrollView::getInnerContainerSize() const
{
    return _innerContainer ? _innerContainer->getContentSize() : Size::ZERO;
}

const Vec2& ScrollView::getInnerContainerPosition() const
{
    return _innerContainer ? _innerContainer->getPosition() : Vec2::ZERO;
}

void ScrollView::setInnerContainerSize(const Size& size)
{
    if (!_innerContainer)
        return;
    const Size view = _contentSize;
    const Size old = _innerContainer->getContentSize();
    const Size grown(std::max(size.width, view.width), std::max(size.height, view.height));
    // The top edge is kept, so content grows downwards. With a view 100 high and a container 300
    // high at y = -200, the top is at 100; growing to 500 puts y at 100 - 500 = -400.
    const float top = _innerContainer->getPositionY() + old.height;
    // The size has to change before the clamp, because minPosition() reads it from the container.
    _innerContainer->setContentSize(grown);
    _innerContainer->setPosition(clampPosition(Vec2(_innerContainer->getPositionX(), top - grown.height)));
}

void ScrollView::setInnerContainerPosition(const Vec2& position)
{
    if (!_innerContainer)
        return;
    const Vec2 clamped = clampPosition(position);
    // No event is sent when the clamped position is the current one, so a listener that sets the
    // same position again does not call itself endlessly.
    if (clamped.x == _innerContainer->getPositionX() && clamped.y == _innerContainer->getPositionY())
        return;
    _innerContainer->setPosition(clamped);
    fire(EventType::CONTAINER_MOVED);
}

// The lowest position on each axis, where the container's right or top edge meets the view's. A
// container 300 high in a view 100 high gives -200; one that is no larger than the view gives 0
// and cannot move.
Vec2 ScrollView::minPosition() const
{
    const Size inner = getInnerContainerSize();
    return Vec2(std::min(0.0f, _contentSize.width - inner.width), std::min(0.0f, _contentSize.height - inner.height));
}

Vec2 ScrollView::clampPosition(const Vec2& position) const
{
    const Vec2 lo = minPosition();
    // NaN and infinities become 0 before the clamp. With a minimum of -200, a finite -250 gives
    // -200 and 30 gives 0.
    float x = std::isfinite(position.x) ? position.x : 0.0f;
    float y = std::isfinite(position.y) ? position.y : 0.0f;
    return Vec2(std::min(0.0f, std::max(lo.x, x)), std::min(0.0f, std::max(lo.y, y)));
}

void ScrollView::onSizeChanged()
{
    Layout::onSizeChanged();
    // Setting the current size again makes the container at least as large as the new view and
    // clamps its position. If the view grows from 100 to 400 around a container 300 high, the
    // container becomes 400 high at y = 0; it keeps that height when the view shrinks again.
    if (_innerContainer)
        setInnerContainerSize(_innerContainer->getContentSize());
}

bool ScrollView::allowsX() const { return _direction == Direction::HORIZONTAL || _direction == Direction::BOTH; }

bool ScrollView::allowsY() const { return _direction == Direction::VERTICAL || _direction == Direction::BOTH; }

// Drops the part of the delta along a locked axis and judges success by the real movement. At an
// edge the clamp can use up the whole delta: then the result is false and SCROLLING is not sent.
// Otherwise the listener gets CONTAINER_MOVED first and SCROLLING second.
bool ScrollView::scrollBy(const Vec2& delta)
{
    if (!_innerContainer)
        return false;
    const Vec2 before = _innerContainer->getPosition();
    Vec2 target = before;
    if (allowsX())
        target.x += delta.x;
    if (allowsY())
        target.y += delta.y;
    setInnerContainerPosition(target);
    const Vec2 after = _innerContainer->getPosition();
    if (after.x == before.x && after.y == before.y)
        return false;
    fire(EventType::SCROLLING);
    return true;
}

// The jumps do not look at the scrolling direction, so they also move along an axis that drags
// leave alone.
void ScrollView::jumpToTop() { setInnerContainerPosition(Vec2(getInnerContainerPosition().x, minPosition().y)); }
void ScrollView::jumpToBottom() { setInnerContainerPosition(Vec2(getInnerContainerPosition().x, 0.0f)); }
void ScrollView::jumpToLeft() { setInnerContainerPosition(Vec2(0.0f, getInnerContainerPosition().y)); }
void ScrollView::jumpToRight() { setInnerContainerPosition(Vec2(minPosition().x, getInnerContainerPosition().y)); }
void ScrollView::jumpToTopLeft() { setInnerContainerPosition(Vec2(0.0f, minPosition().y)); }
void ScrollView::jumpToTopRight() { setInnerContainerPosition(minPosition()); }
void ScrollView::jumpToBottomLeft() { setInnerContainerPosition(Vec2::ZERO); }
void ScrollView::jumpToBottomRight() { setInnerContainerPosition(Vec2(minPosition().x, 0.0f)); }

void ScrollView::jumpToPercentVertical(float percent)
{
    const float p = std::min(100.0f, std::max(0.0f, percent)) / 100.0f;
    // The percentage counts from the top while y counts from the bottom, hence 1 - p. With a
    // minimum of -200, 0 gives -200, 25 gives -150 and 100 gives 0.
    setInnerContainerPosition(Vec2(getInnerContainerPosition().x, minPosition().y * (1.0f - p)));
}

void ScrollView::jumpToPercentHorizontal(float percent)
{
    const float p = std::min(100.0f, std::max(0.0f, percent)) / 100.0f;
    // Here x = 0 is already the left end, so p is used as it is: 25 of a minimum of -200 gives
    // -50.
    setInnerContainerPosition(Vec2(minPosition().x * p, getInnerContainerPosition().y));
}

// Moves one axis after the other. The second jump reads the x that the first one set, and the
// listener can get two CONTAINER_MOVED events.
void ScrollView::jumpToPercentBothDirection(const Vec2& percent)
{
    jumpToPercentHorizontal(percent.x);
    jumpToPercentVertical(percent.y);
}

// Duration and attenuation are ignored. As these go through the jumps, the listener gets
// CONTAINER_MOVED but no SCROLLING.
void ScrollView::scrollToTop(float, bool) { jumpToTop(); }
void ScrollView::scrollToBottom(float, bool) { jumpToBottom(); }
void ScrollView::scrollToLeft(float, bool) { jumpToLeft(); }
void ScrollView::scrollToRight(float, bool) { jumpToRight(); }
void ScrollView::scrollToPercentVertical(float percent, float, bool) { jumpToPercentVertical(percent); }
void ScrollView::scrollToPercentHorizontal(float percent, float, bool) { jumpToPercentHorizontal(percent); }

void ScrollView::fire(EventType type)
{
    if (!_eventCallback)
        return;
    // Calls a copy, so that a listener may replace itself through addEventListener without
    // destroying the function that is running.
    ccScrollViewCallback callback = _eventCallback;
    callback(this, type);
}

// ---- children live in the inner container ----

void ScrollView::addChild(Node* child) { addChild(child, child ? child->getLocalZOrder() : 0, child ? child->getTag() : INVALID_TAG); }

void ScrollView::addChild(Node* child, int localZOrder) { addChild(child, localZOrder, child ? child->getTag() : INVALID_TAG); }

void ScrollView::addChild(Node* child, int localZOrder, int tag)
{
    if (_innerContainer)
        _innerContainer->addChild(child, localZOrder, tag);
    else
        Layout::addChild(child, localZOrder, tag);
}

void ScrollView::addChild(Node* child, int localZOrder, const std::string& name)
{
    if (_innerContainer)
        _innerContainer->addChild(child, localZOrder, name);
    else
        Layout::addChild(child, localZOrder, name);
}

Node* ScrollView::getChildByTag(int tag) const
{
    return _innerContainer ? _innerContainer->getChildByTag(tag) : Layout::getChildByTag(tag);
}

Node* ScrollView::getChildByName(const std::string& name) const
{
    return _innerContainer ? _innerContainer->getChildByName(name) : Layout::getChildByName(name);
}

Vector<Node*>& ScrollView::getChildren() { return _innerContainer ? _innerContainer->getChildren() : Layout::getChildren(); }

const Vector<Node*>& ScrollView::getChildren() const
{
    // The cast selects the const overload: even in a const method _innerContainer points to a
    // non-const Layout.
    return _innerContainer ? static_cast<const Layout*>(_innerContainer)->getChildren() : Layout::getChildren();
}

ssize_t ScrollView::getChildrenCount() const
{
    return _innerContainer ? _innerContainer->getChildrenCount() : Layout::getChildrenCount();
}

void ScrollView::removeChild(Node* child, bool cleanup)
{
    // The container itself can't be removed this way, as the other methods keep using the pointer.
    if (!child || child == _innerContainer)
        return;
    if (_innerContainer)
        _innerContainer->removeChild(child, cleanup);
    else
        Layout::removeChild(child, cleanup);
}

void ScrollView::removeAllChildren() { removeAllChildrenWithCleanup(true); }

void ScrollView::removeAllChildrenWithCleanup(bool cleanup)
{
    if (_innerContainer)
        _innerContainer->removeAllChildrenWithCleanup(cleanup);
}

// ---- touches ----

// When a widget inside took the touch without swallowing it, the view also receives it directly;
// it then follows the touch only through the widget's reports, so that it scrolls once.
bool ScrollView::onTouchBegan(Touch* touch, Event* event)
{
    // The pointer alone does not prove that this is the same touch, since a Touch object may be
    // used again for a later one; the start location has to match too.
    const bool childHasIt = _isInterceptTouch && touch && touch == _interceptTouch &&
                            touch->getStartLocation() == _interceptStart;
    if (!childHasIt)
        _isInterceptTouch = false; // left over from a widget that went away during its touch
    const bool taken = Layout::onTouchBegan(touch, event);
    if (_hitted && !childHasIt)
        handlePressLogic(touch);
    return taken;
}

void ScrollView::onTouchMoved(Touch* touch, Event* event)
{
    Layout::onTouchMoved(touch, event);
    if (!_isInterceptTouch)
        handleMoveLogic(touch);
}

void ScrollView::onTouchEnded(Touch* touch, Event* event)
{
    Layout::onTouchEnded(touch, event);
    if (!_isInterceptTouch)
        handleReleaseLogic(touch);
}

void ScrollView::onTouchCancelled(Touch* touch, Event* event)
{
    Layout::onTouchCancelled(touch, event);
    if (!_isInterceptTouch)
        handleReleaseLogic(touch);
}

// Entry point for touches that a widget inside has taken. BEGAN sets _isInterceptTouch, which
// keeps onTouchMoved and the end handlers from processing the same touch a second time; ENDED or
// CANCELED clears it.
void ScrollView::interceptTouchEvent(TouchEventType event, Widget* sender, Touch* touch)
{
    if (!touch)
        return;
    switch (event) {
    case TouchEventType::BEGAN:
        _isInterceptTouch = true;
        _interceptTouch = touch;
        _interceptStart = touch->getStartLocation();
        handlePressLogic(touch);
        break;
    case TouchEventType::MOVED:
        handleMoveLogic(touch);
        // The touch became a drag: the widget that took it lets go.
        if (_dragging && sender && sender != this)
            sender->cancelTouch();
        break;
    case TouchEventType::ENDED:
    case TouchEventType::CANCELED:
        handleReleaseLogic(touch);
        _isInterceptTouch = false;
        break;
    }
}

void ScrollView::handlePressLogic(Touch* touch)
{
    if (!touch)
        return;
    // _pressPoint stays fixed to measure the threshold, while _lastPoint follows the finger during
    // the drag.
    _pressPoint = _lastPoint = touch->getLocation();
    _dragging = false;
}

void ScrollView::handleMoveLogic(Touch* touch)
{
    if (!touch || _direction == Direction::NONE)
        return;
    const Vec2 point = touch->getLocation();
    if (!_dragging) {
        const Vec2 moved = point - _pressPoint;
        // BOTH measures the straight distance: a move of (8, 8) is about 11.3 and starts a drag,
        // though neither axis passes 10. The other directions count only their own axis, so moving
        // sideways never starts a vertical drag.
        const float along = _direction == Direction::BOTH
                                ? std::sqrt(moved.x * moved.x + moved.y * moved.y)
                                : std::fabs(_direction == Direction::VERTICAL ? moved.y : moved.x);
        if (along <= kDragThreshold)
            return;
        _dragging = true;
    }
    // _lastPoint is still the press point on the first scroll, so the distance spent on the
    // threshold is made up. Pressed at y = 100, a move to 106 does nothing and the next one to 112
    // scrolls by 12.
    scrollBy(point - _lastPoint);
    // Updated even if the container is stuck at an edge, so it follows at once when the finger
    // turns back.
    _lastPoint = point;
}

// The container stays where the finger left it.
void ScrollView::handleReleaseLogic(Touch*) { _dragging = false; }

// ---- drawing ----

void ScrollView::visitScrollBars(Renderer* renderer, const AffineTransform& transform)
{
    if (!renderer || !_scrollBarEnabled || _scrollBarOpacity == 0 || !_innerContainer)
        return;
    const Size view = _contentSize;
    const Size inner = getInnerContainerSize();
    const Vec2 pos = getInnerContainerPosition();
    // The bar fades with the view: an opacity of 102 under a displayed opacity of 128 gives 51.
    const SDL_Color color =
        draw::vertexColor(_scrollBarColor, static_cast<GLubyte>(_scrollBarOpacity * _displayedOpacity / 255));
    // The strict comparison also keeps the division for t away from zero. A view of 100 over
    // content of 400 has a bar of 25 and a travel of 75; at pos.y = -300 t is 1 and the bar covers
    // 75 to 100, the top.
    if (allowsY() && inner.height > view.height) {
        const float length = view.height * view.height / inner.height;
        const float travel = view.height - length;
        const float t = -pos.y / (inner.height - view.height); // 0 at the bottom
        draw::solidRect(renderer, transform, view.width - _scrollBarWidth, travel * t, _scrollBarWidth, length,
                        color);
    }
    if (allowsX() && inner.width > view.width) {
        const float length = view.width * view.width / inner.width;
        const float travel = view.width - length;
        const float t = -pos.x / (inner.width - view.width);
        draw::solidRect(renderer, transform, travel * t, 0.0f, length, _scrollBarWidth, color);
    }
}

void ScrollView::visit(Renderer* renderer, const AffineTransform& parentTransform, uint32_t parentFlags)
{
    if (!_visible)
        return;
    Layout::visit(renderer, parentTransform, parentFlags);
    // The bars come after the content to lie on top of it. They are laid out in the view's
    // coordinates, so its own transform is joined with the parent's.
    visitScrollBars(renderer, AffineTransformConcat(getNodeToParentAffineTransform(), parentTransform));
}

// ---- copies ----

Widget* ScrollView::createCloneInstance() { return ScrollView::create(); }

void ScrollView::copySpecialProperties(Widget* widget)
{
    Layout::copySpecialProperties(widget);
    ScrollView* model = dynamic_cast<ScrollView*>(widget);
    if (!model || !_innerContainer || !model->_innerContainer)
        return;
    _direction = model->_direction;
    _bounceEnabled = model->_bounceEnabled;
    _inertiaScrollEnabled = model->_inertiaScrollEnabled;
    _scrollBarEnabled = model->_scrollBarEnabled;
    _scrollBarOpacity = model->_scrollBarOpacity;
    _scrollBarColor = model->_scrollBarColor;
    _scrollBarWidth = model->_scrollBarWidth;
    _scrollBarAutoHide = model->_scrollBarAutoHide;
    // Sizes and position are written directly, without clamping or events, as the model's values
    // already fit each other. The listener is not taken over.
    Node::setContentSize(model->getContentSize());
    _innerContainer->setContentSize(model->getInnerContainerSize());
    _innerContainer->setPosition(model->getInnerContainerPosition());
    _innerContainer->setBackGroundColorType(model->_innerContainer->getBackGroundColorType());
}

void ScrollView::copyClonedWidgetChildren(Widget* model) { Layout::copyClonedWidgetChildren(model); }

} // namespace ui
} // namespace cocos2d
