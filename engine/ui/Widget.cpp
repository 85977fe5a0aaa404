/*
 * Gives a node the common behaviour of UI controls: touch handling, a look that follows its
 * enabled, bright and pressed state, fixed or automatic sizing, and cloning. Each touch phase is
 * first offered to ancestor widgets, and the widget's own handlers run after that unless
 * cancelTouch has set _touchCancelled. Renderers are kept in _protectedChildren, apart from the
 * ordinary children, so drawing, opacity and colour must be passed to them explicitly. Subclasses
 * fit in by overriding the size, flip, press state and copy hooks.
 */
#include "ui/Widget.h"

#include <algorithm>

#include "2d/Sprite.h"
#include "base/EventDispatcher.h"
#include "base/EventListenerTouch.h"
#include "base/Touch.h"
#include "ui/Layout.h"
#include "ui/ScrollView.h"
#include "ui/WidgetImage.h"
#include "ui/NodeCopy.h"

namespace cocos2d {
namespace ui {

Widget::Widget() = default;

Widget::~Widget()
{
    // The listener's lambdas hold a plain this pointer, so it must leave the dispatcher before the
    // widget is gone.
    unregisterTouchListener();
    CC_SAFE_RELEASE_NULL(_touchListener);
    // A renderer retained elsewhere can outlive the widget and must not keep a pointer to it.
    for (Node* child : _protectedChildren)
        child->setParent(nullptr);
    _protectedChildren.clear();
}

Widget* Widget::create()
{
    Widget* widget = new Widget();
    if (widget->init()) {
        widget->autorelease();
        return widget;
    }
    delete widget;
    return nullptr;
}

bool Widget::init()
{
    if (!Node::init())
        return false;
    setAnchorPoint(Vec2(0.5f, 0.5f));
    setCascadeOpacityEnabled(true);
    setCascadeColorEnabled(true);
    return true;
}

// ---- callbacks and states ----

void Widget::addTouchEventListener(const ccWidgetTouchCallback& callback) { _touchEventCallback = callback; }

void Widget::addClickEventListener(const ccWidgetClickCallback& callback) { _clickEventCallback = callback; }

void Widget::setEnabled(bool enabled)
{
    _enabled = enabled;
    refreshBrightStyle();
}

void Widget::setBright(bool bright)
{
    _bright = bright;
    refreshBrightStyle();
}

void Widget::setBrightStyle(BrightStyle style)
{
    // The style is stored even while the widget is disabled or not bright, but the disabled look
    // wins.
    _brightStyle = style;
    if (!_enabled || !_bright) {
        onPressStateChangedToDisabled();
        return;
    }
    if (style == BrightStyle::HIGHLIGHT)
        onPressStateChangedToPressed();
    else
        onPressStateChangedToNormal();
}

void Widget::refreshBrightStyle()
{
    // The look is derived from _highlight rather than the stored style, so a widget enabled again
    // while pressed shows its pressed look.
    if (!_enabled || !_bright)
        onPressStateChangedToDisabled();
    else
        setBrightStyle(_highlight ? BrightStyle::HIGHLIGHT : BrightStyle::NORMAL);
}

void Widget::setHighlighted(bool highlight)
{
    // onTouchMoved calls this for each move; the look is refreshed just when the finger crosses
    // the edge.
    if (_highlight == highlight)
        return;
    _highlight = highlight;
    refreshBrightStyle();
}

void Widget::setTouchEnabled(bool enabled)
{
    if (_touchEnabled == enabled)
        return;
    _touchEnabled = enabled;
    if (enabled)
        registerTouchListener();
    else
        unregisterTouchListener();
}

void Widget::setSwallowTouches(bool swallow)
{
    _swallowTouches = swallow;
    if (_touchListener)
        _touchListener->setSwallowTouches(swallow);
}

void Widget::registerTouchListener()
{
    // Created once and retained, so switching touch off and on reuses the same listener.
    if (!_touchListener) {
        _touchListener = EventListenerTouchOneByOne::create();
        _touchListener->retain();
        _touchListener->onTouchBegan = [this](Touch* t, Event* e) { return onTouchBegan(t, e); };
        _touchListener->onTouchMoved = [this](Touch* t, Event* e) { onTouchMoved(t, e); };
        _touchListener->onTouchEnded = [this](Touch* t, Event* e) { onTouchEnded(t, e); };
        _touchListener->onTouchCancelled = [this](Touch* t, Event* e) { onTouchCancelled(t, e); };
    }
    _touchListener->setSwallowTouches(_swallowTouches);
    // setTouchEnabled and onEnter both lead here; the check prevents a second registration.
    if (!_touchListener->isRegistered() && _eventDispatcher)
        _eventDispatcher->addEventListenerWithSceneGraphPriority(_touchListener, this);
}

void Widget::unregisterTouchListener()
{
    if (_touchListener && _touchListener->isRegistered() && _eventDispatcher)
        _eventDispatcher->removeEventListener(_touchListener);
}

// ---- size ----

void Widget::setContentSize(const Size& size)
{
    // An explicit size ends automatic sizing and is remembered, so that
    // ignoreContentAdaptWithSize(false) can restore it later.
    _customSize = size;
    _ignoreSize = false;
    const Size before = _contentSize;
    Node::setContentSize(size);
    // Runs even for an equal size, because leaving automatic sizing can change how the content is
    // laid out. The scroll view is told just of real changes.
    onSizeChanged();
    if (!before.equals(size))
        notifySizeChanged();
}

void Widget::ignoreContentAdaptWithSize(bool ignore)
{
    _ignoreSize = ignore;
    if (ignore)
        updateContentSizeFromRenderer();
    else
        Node::setContentSize(_customSize);
    onSizeChanged();
}

void Widget::updateContentSizeFromRenderer()
{
    if (!_ignoreSize)
        return;
    const Size size = getVirtualRendererSize();
    if (size.equals(_contentSize))
        return;
    // Calls the Node version on purpose: the override in this class would clear _ignoreSize and
    // overwrite _customSize.
    Node::setContentSize(size);
    notifySizeChanged();
}

void Widget::notifySizeChanged()
{
    Node* container = _parent;
    if (!container)
        return;
    // A scroll view holds its items in an inner container, so it is the grandparent of the item.
    // Widgets nested deeper do not report to it.
    ScrollView* view = dynamic_cast<ScrollView*>(container->getParent());
    if (view && view->getInnerContainer() == container)
        view->childSizeChanged(this);
}

Size Widget::getVirtualRendererSize() const { return _contentSize; }

void Widget::onSizeChanged() {}

void Widget::setFlippedX(bool flipped)
{
    _flippedX = flipped;
    onFlipChanged();
}

void Widget::setFlippedY(bool flipped)
{
    _flippedY = flipped;
    onFlipChanged();
}

// ---- hit testing ----

bool Widget::hitTest(const Vec2& worldPoint) const
{
    Vec2 local = convertToNodeSpace(worldPoint);
    return Rect(0.0f, 0.0f, _contentSize.width, _contentSize.height).containsPoint(local);
}

bool Widget::isClippingParentContainsPoint(const Vec2& worldPoint) const
{
    for (const Node* p = _parent; p; p = p->getParent()) {
        const Layout* layout = dynamic_cast<const Layout*>(p);
        // The qualified call tests the layout's content rectangle even if a subclass widens its
        // own hitTest, since clipping follows the box and not the touch area.
        if (layout && layout->isClippingEnabled() && !layout->Widget::hitTest(worldPoint))
            return false;
    }
    return true;
}

bool Widget::isAncestorsVisible() const
{
    // The walk starts at this widget, so its own visibility counts too.
    for (const Node* p = this; p; p = p->getParent())
        if (!p->isVisible())
            return false;
    return true;
}

bool Widget::isAncestorsEnabled() const
{
    for (const Node* p = this; p; p = p->getParent()) {
        const Widget* w = dynamic_cast<const Widget*>(p);
        // Plain nodes on the way up have no enabled state and are passed over.
        if (w && !w->isEnabled())
            return false;
    }
    return true;
}

Widget* Widget::getWidgetParent() const
{
    for (Node* p = _parent; p; p = p->getParent())
        if (Widget* w = dynamic_cast<Widget*>(p))
            return w;
    return nullptr;
}

Vec2 Widget::getWorldPosition() const { return convertToWorldSpace(_anchorPointInPoints); }

// ---- touch phases ----

bool Widget::onTouchBegan(Touch* touch, Event*)
{
    // Cleared before the early returns, so a rejected touch does not leave the state of an earlier
    // one behind.
    _hitted = false;
    _touchCancelled = false;
    if (!touch || !_touchEnabled || !isAncestorsVisible() || !isAncestorsEnabled())
        return false;
    _touchBeganPosition = touch->getLocation();
    if (!hitTest(_touchBeganPosition) || !isClippingParentContainsPoint(_touchBeganPosition))
        return false;
    _hitted = true;
    // Keep this widget alive through its own callbacks (they may remove it).
    retain();
    propagateTouchEvent(TouchEventType::BEGAN, this, touch);
    // An ancestor may call cancelTouch while it handles BEGAN, and then the press is not shown.
    // The touch is still claimed, so its later phases keep reaching the ancestors.
    if (!_touchCancelled)
        pushDownEvent();
    release();
    return true;
}

void Widget::onTouchMoved(Touch* touch, Event*)
{
    if (!touch)
        return;
    retain();
    _touchMovePosition = touch->getLocation();
    propagateTouchEvent(TouchEventType::MOVED, this, touch);
    if (!_touchCancelled) {
        // The highlight follows the finger: it goes off when the finger leaves the widget or its
        // clipped area and returns when it comes back.
        setHighlighted(hitTest(_touchMovePosition) && isClippingParentContainsPoint(_touchMovePosition));
        moveEvent();
    }
    release();
}

void Widget::onTouchEnded(Touch* touch, Event*)
{
    if (!touch)
        return;
    retain();
    _touchEndPosition = touch->getLocation();
    propagateTouchEvent(TouchEventType::ENDED, this, touch);
    if (!_touchCancelled) {
        // Visibility and enabled state are tested again because handlers may have changed them
        // during the press; in that case the release counts as a cancel.
        bool inside = hitTest(_touchEndPosition) && isClippingParentContainsPoint(_touchEndPosition) &&
                      isAncestorsVisible() && isAncestorsEnabled();
        // Cleared before the release handlers, so whatever look they set is not overwritten
        // afterwards.
        setHighlighted(false);
        if (inside)
            releaseUpEvent();
        else
            cancelUpEvent();
    }
    _touchCancelled = false;
    release();
}

void Widget::onTouchCancelled(Touch* touch, Event*)
{
    retain();
    if (touch)
        propagateTouchEvent(TouchEventType::CANCELED, this, touch);
    // After cancelTouch the CANCELED event has already been sent, so it is not sent twice.
    if (!_touchCancelled) {
        setHighlighted(false);
        cancelUpEvent();
    }
    _touchCancelled = false;
    release();
}

void Widget::cancelTouch()
{
    // Repeated calls during one touch send a single CANCELED. The flag then silences this widget's
    // own handlers until the touch ends, while ancestors still hear of the moves.
    if (_touchCancelled)
        return;
    _touchCancelled = true;
    setHighlighted(false);
    cancelUpEvent();
}

void Widget::interceptTouchEvent(TouchEventType event, Widget* sender, Touch* touch)
{
    // By default the event climbs from widget to widget with the original sender. Any level with
    // _propagateTouchEvents off stops it there, and an override can act on it.
    if (Widget* parent = getWidgetParent())
        if (_propagateTouchEvents)
            parent->interceptTouchEvent(event, sender, touch);
}

void Widget::propagateTouchEvent(TouchEventType event, Widget* sender, Touch* touch)
{
    if (!_propagateTouchEvents)
        return;
    if (Widget* parent = getWidgetParent())
        parent->interceptTouchEvent(event, sender, touch);
}

void Widget::pushDownEvent()
{
    setHighlighted(true);
    sendTouchEvent(TouchEventType::BEGAN);
}

void Widget::moveEvent() { sendTouchEvent(TouchEventType::MOVED); }

void Widget::releaseUpEvent()
{
    // The touch handler hears ENDED before the click handler runs.
    sendTouchEvent(TouchEventType::ENDED);
    if (_clickEventCallback) {
        // Copied so that the click handler can replace itself while running.
        ccWidgetClickCallback callback = _clickEventCallback;
        callback(this);
    }
}

void Widget::cancelUpEvent() { sendTouchEvent(TouchEventType::CANCELED); }

void Widget::sendTouchEvent(TouchEventType type)
{
    if (!_touchEventCallback)
        return;
    // A copy: the handler may register another handler or drop this widget.
    ccWidgetTouchCallback callback = _touchEventCallback;
    callback(this, type);
}

// ---- life cycle and drawing ----

void Widget::onEnter()
{
    Node::onEnter();
    // Removal with cleanup drops the listener; a widget added again takes touches again.
    if (_touchEnabled)
        registerTouchListener();
}

void Widget::onExit()
{
    // A widget taken away while pressed shows its normal look when it comes back.
    setHighlighted(false);
    Node::onExit();
}

void Widget::addProtectedChild(Node* child, int localZOrder)
{
    // Adding a child twice would draw it twice, so null and known children are ignored.
    if (!child || _protectedChildren.contains(child))
        return;
    _protectedChildren.pushBack(child);
    child->setLocalZOrder(localZOrder);
    child->setParent(this);
    // The new child takes over the current opacity and colour at once, without waiting for the
    // next change.
    child->updateDisplayedOpacity(_displayedOpacity);
    child->updateDisplayedColor(_displayedColor);
    _protectedDirty = true;
}

bool Widget::addImageRenderer(WidgetImage& image, int localZOrder)
{
    Sprite* sprite = image.ensureSprite();
    if (!sprite)
        return false;
    // Starts hidden; adding the renderer does not by itself show the image.
    sprite->setVisible(false);
    addProtectedChild(sprite, localZOrder);
    return true;
}

void Widget::removeProtectedChild(Node* child)
{
    if (!child || !_protectedChildren.contains(child))
        return;
    // Done before erasing, which may release the last reference to the child.
    child->setParent(nullptr);
    _protectedChildren.eraseObject(child);
}

void Widget::visitRenderers(Renderer* renderer, const AffineTransform& transform, uint32_t flags)
{
    if (_protectedDirty) {
        // A stable sort keeps renderers of equal z order in the order they were added. It runs
        // just after an addition has set the dirty flag.
        std::stable_sort(_protectedChildren.begin(), _protectedChildren.end(),
                         [](Node* a, Node* b) { return a->getLocalZOrder() < b->getLocalZOrder(); });
        _protectedDirty = false;
    }
    for (Node* child : _protectedChildren)
        child->visit(renderer, transform, flags);
}

void Widget::forEachShownLabel(const std::function<void(const Label&)>& visit, int depth) const
{
    if (!_visible || depth <= 0)
        return;
    Node::forEachShownLabel(visit, depth);
    // Each level of renderers uses up one step of depth, which bounds the recursion.
    for (const Node* renderer : _protectedChildren)
        renderer->forEachShownLabel(visit, depth - 1);
}

void Widget::visit(Renderer* renderer, const AffineTransform& parentTransform, uint32_t parentFlags)
{
    if (!_visible)
        return;
    AffineTransform transform = AffineTransformConcat(getNodeToParentAffineTransform(), parentTransform);
    sortAllChildren();
    ssize_t i = 0;
    const ssize_t count = _children.size();
    for (; i < count; ++i) {
        Node* child = _children.at(i);
        // Children with negative z order are drawn behind the renderers, the rest in front. For
        // children at -1, 0 and 2, the order is -1, the renderers, draw, then 0 and 2. This relies
        // on the sort above.
        if (child->getLocalZOrder() >= 0)
            break;
        child->visit(renderer, transform, parentFlags);
    }
    visitRenderers(renderer, transform, parentFlags);
    draw(renderer, transform, parentFlags);
    // The live size is checked as well, in case drawing shortened the list; children appended
    // meanwhile wait for the next frame.
    for (; i < count && i < _children.size(); ++i)
        _children.at(i)->visit(renderer, transform, parentFlags);
}

void Widget::updateDisplayedOpacity(GLubyte parentOpacity)
{
    Node::updateDisplayedOpacity(parentOpacity);
    for (Node* child : _protectedChildren)
        child->updateDisplayedOpacity(_displayedOpacity);
}

void Widget::updateDisplayedColor(const Color3B& parentColor)
{
    Node::updateDisplayedColor(parentColor);
    for (Node* child : _protectedChildren)
        child->updateDisplayedColor(_displayedColor);
}

// ---- copies ----

Widget* Widget::clone()
{
    Widget* copy = createCloneInstance();
    if (!copy)
        return nullptr;
    // Properties come before children, so the copy is fully set up when its children are attached.
    // The virtual createCloneInstance makes the copy the same kind of widget as the model.
    copy->copyProperties(this);
    copy->copyClonedWidgetChildren(this);
    return copy;
}

Widget* Widget::createCloneInstance() { return Widget::create(); }

void Widget::copyClonedWidgetChildren(Widget* model)
{
    for (Node* child : model->getChildren()) {
        Node* copy = nodecopy::cloneTree(child);
        // A child that could not be cloned is skipped, and the rest are still copied.
        if (copy)
            addChild(copy, child->getLocalZOrder(), child->getTag());
    }
}

void Widget::copySpecialProperties(Widget*) {}

void Widget::copyProperties(Widget* model)
{
    nodecopy::copyNodeProperties(this, model);
    _customSize = model->_customSize;
    _sizeType = model->_sizeType;
    _positionType = model->_positionType;
    _actionTag = model->_actionTag;
    _callbackName = model->_callbackName;
    _callbackType = model->_callbackType;
    _propagateTouchEvents = model->_propagateTouchEvents;
    // These two go through their setters because they must also update the listener. A type whose
    // init enables touch is unregistered here when its model has touch off.
    setSwallowTouches(model->_swallowTouches);
    setTouchEnabled(model->_touchEnabled);
    _flippedX = model->_flippedX;
    _flippedY = model->_flippedY;
    copySpecialProperties(model);
    // The flips were assigned directly and are applied here, once the special properties have set
    // up the renderers they act on.
    onFlipChanged();
    // Size last: it depends on what the special properties loaded.
    if (model->_ignoreSize)
        ignoreContentAdaptWithSize(true);
    else
        setContentSize(model->_customSize);
    // Assigned together, so one refresh gives the finished copy its look.
    _enabled = model->_enabled;
    _bright = model->_bright;
    refreshBrightStyle();
}

} // namespace ui
} // namespace cocos2d
