#pragma once

#include <functional>
#include <string>

#include "2d/Node.h"
#include "base/Vector.h"

namespace cocos2d {

class EventListenerTouchOneByOne;
class Event;
class Touch;

namespace ui {

class WidgetImage;

// The base of every UI control: a node with touch handling, enabled and bright states and deep
// copies.
//
// A touch is taken only when the widget and all its ancestors are visible, the widget and its
// widget ancestors are enabled, it is touch-enabled, and the point lies inside its transformed
// content rectangle and inside every clipping ancestor. A taken touch reports BEGAN, MOVED while
// it moves, and then ENDED when released inside or CANCELED when released outside (or when a
// scroll view above takes the touch over for a drag). Taken touches are swallowed unless
// setSwallowTouches(false).
//
// The pictures and texts a widget shows are kept apart from its children ("renderers"), so the
// children are exactly what the layout or the caller added.
class Widget : public Node {
public:
    enum class TouchEventType { BEGAN = 0, MOVED = 1, ENDED = 2, CANCELED = 3 };
    enum class TextureResType { LOCAL = 0, PLIST = 1 };
    enum class BrightStyle { NONE = -1, NORMAL, HIGHLIGHT };
    enum class SizeType { ABSOLUTE, PERCENT };
    enum class PositionType { ABSOLUTE, PERCENT };

    typedef std::function<void(Ref*, TouchEventType)> ccWidgetTouchCallback;
    typedef std::function<void(Ref*)> ccWidgetClickCallback;

    static Widget* create();
    bool init() override;
    ~Widget() override;

    // Touch callbacks; registering again replaces the earlier one.
    void addTouchEventListener(const ccWidgetTouchCallback& callback);
    // Called after ENDED.
    void addClickEventListener(const ccWidgetClickCallback& callback);

    virtual void setEnabled(bool enabled);
    bool isEnabled() const { return _enabled; }
    virtual void setBright(bool bright);
    bool isBright() const { return _bright; }
    void setBrightStyle(BrightStyle style);
    BrightStyle getBrightStyle() const { return _brightStyle; }
    virtual void setTouchEnabled(bool enabled);
    bool isTouchEnabled() const { return _touchEnabled; }
    void setSwallowTouches(bool swallow);
    bool isSwallowTouches() const { return _swallowTouches; }
    // Whether taken touches are also reported to the widget ancestors (a scroll view needs them).
    void setPropagateTouchEvents(bool propagate) { _propagateTouchEvents = propagate; }
    bool isPropagateTouchEvents() const { return _propagateTouchEvents; }
    bool isHighlighted() const { return _highlight; }
    void setHighlighted(bool highlight);

    // Size: by default a widget takes the size of what it shows (an image, a text); a size set
    // with setContentSize replaces it and is also the touch area.
    void setContentSize(const Size& size) override;
    virtual void ignoreContentAdaptWithSize(bool ignore);
    bool isIgnoreContentAdaptWithSize() const { return _ignoreSize; }
    const Size& getCustomSize() const { return _customSize; }
    virtual Size getVirtualRendererSize() const;
    virtual Node* getVirtualRenderer() { return this; }
    void setSizeType(SizeType type) { _sizeType = type; }
    SizeType getSizeType() const { return _sizeType; }
    void setPositionType(PositionType type) { _positionType = type; }
    PositionType getPositionType() const { return _positionType; }

    // Mirrors what the widget shows (not its children).
    virtual void setFlippedX(bool flipped);
    virtual void setFlippedY(bool flipped);
    bool isFlippedX() const { return _flippedX; }
    bool isFlippedY() const { return _flippedY; }

    // Hit test against the content rectangle (world point, i.e. design coordinates).
    virtual bool hitTest(const Vec2& worldPoint) const;
    // True when every clipping ancestor contains the world point.
    bool isClippingParentContainsPoint(const Vec2& worldPoint) const;
    bool isAncestorsVisible() const;
    bool isAncestorsEnabled() const;
    // The nearest widget above this one (through plain nodes), or null.
    Widget* getWidgetParent() const;
    Vec2 getWorldPosition() const;

    const Vec2& getTouchBeganPosition() const { return _touchBeganPosition; }
    const Vec2& getTouchMovePosition() const { return _touchMovePosition; }
    const Vec2& getTouchEndPosition() const { return _touchEndPosition; }

    // Touch phases as the widget's listener calls them; subclasses extend them.
    virtual bool onTouchBegan(Touch* touch, Event* event);
    virtual void onTouchMoved(Touch* touch, Event* event);
    virtual void onTouchEnded(Touch* touch, Event* event);
    virtual void onTouchCancelled(Touch* touch, Event* event);
    // A descendant reports a phase of a touch it took; containers (scroll views) react here.
    virtual void interceptTouchEvent(TouchEventType event, Widget* sender, Touch* touch);
    void propagateTouchEvent(TouchEventType event, Widget* sender, Touch* touch);
    // Ends the current touch for this widget with CANCELED; later phases of it report nothing.
    void cancelTouch();
    // A widget inside this one (a list's item) changed its size.
    virtual void childSizeChanged(Widget* child) { (void)child; }

    // A deep copy of this widget and its subtree: names, tags, geometry, visibility, states and the
    // widget-specific properties. Callbacks are not copied.
    Widget* clone();

    void setActionTag(int tag) { _actionTag = tag; }
    int getActionTag() const { return _actionTag; }
    void setCallbackName(const std::string& name) { _callbackName = name; }
    const std::string& getCallbackName() const { return _callbackName; }
    void setCallbackType(const std::string& type) { _callbackType = type; }
    const std::string& getCallbackType() const { return _callbackType; }

    void onEnter() override;
    void onExit() override;
    void visit(Renderer* renderer, const AffineTransform& parentTransform, uint32_t parentFlags) override;
    void updateDisplayedOpacity(GLubyte parentOpacity) override;
    void updateDisplayedColor(const Color3B& parentColor) override;

    virtual std::string getDescription() const override { return "Widget"; }
    void forEachShownLabel(const std::function<void(const Label&)>& visit, int depth) const override;

protected:
    Widget();

    // Renderers: nodes drawn as part of this widget, not listed among its children.
    void addProtectedChild(Node* child, int localZOrder = 0);
    void removeProtectedChild(Node* child);
    const Vector<Node*>& getProtectedChildren() const { return _protectedChildren; }
    // Creates the image's sprite and adds it, hidden until a picture loads, as a renderer at
    // `localZOrder`; false when the sprite cannot be created.
    bool addImageRenderer(WidgetImage& image, int localZOrder);
    // Draws the renderers; called between the children below and above zero.
    virtual void visitRenderers(Renderer* renderer, const AffineTransform& transform, uint32_t flags);

    // Hooks for subclasses.
    virtual void onSizeChanged();
    virtual void onPressStateChangedToNormal() {}
    virtual void onPressStateChangedToPressed() {}
    virtual void onPressStateChangedToDisabled() {}
    virtual void onFlipChanged() {}
    // A click (ENDED) has been reported.
    virtual void releaseUpEvent();
    virtual void pushDownEvent();
    virtual void moveEvent();
    virtual void cancelUpEvent();

    // Recomputes the content size from the renderer when adapting.
    void updateContentSizeFromRenderer();
    // Tells the scroll view holding this widget as an item that its size changed.
    void notifySizeChanged();

    virtual Widget* createCloneInstance();
    virtual void copySpecialProperties(Widget* model);
    virtual void copyClonedWidgetChildren(Widget* model);
    void copyProperties(Widget* model);

    bool _enabled = true;
    bool _bright = true;
    bool _touchEnabled = false;
    bool _swallowTouches = true;
    bool _propagateTouchEvents = true;
    bool _highlight = false;
    bool _ignoreSize = true;
    bool _flippedX = false;
    bool _flippedY = false;
    bool _hitted = false;
    bool _touchCancelled = false;
    BrightStyle _brightStyle = BrightStyle::NONE;
    SizeType _sizeType = SizeType::ABSOLUTE;
    PositionType _positionType = PositionType::ABSOLUTE;
    Size _customSize;
    int _actionTag = 0;
    std::string _callbackName;
    std::string _callbackType;

    Vec2 _touchBeganPosition;
    Vec2 _touchMovePosition;
    Vec2 _touchEndPosition;

    ccWidgetTouchCallback _touchEventCallback;
    ccWidgetClickCallback _clickEventCallback;
    EventListenerTouchOneByOne* _touchListener = nullptr;

    Vector<Node*> _protectedChildren;
    bool _protectedDirty = false;

private:
    void registerTouchListener();
    void unregisterTouchListener();
    void sendTouchEvent(TouchEventType type);
    void refreshBrightStyle();
};

typedef Widget::TextureResType TextureResType;
typedef Widget::TouchEventType TouchEventType;

} // namespace ui
} // namespace cocos2d
