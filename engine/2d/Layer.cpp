/*
 * Provides a window-sized container with empty input handlers, and a coloured variant. The
 * coloured create and init forms all end in the initWithColor() that takes a size, which sets up
 * the base layer first and then applies colour, opacity and size.
 */
#include "2d/Layer.h"

#include "base/Director.h"

namespace cocos2d {

Layer::Layer()
{
    // With this flag the position means the bottom-left corner, even though the anchor is the
    // middle.
    _ignoreAnchorPointForPosition = true;
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
}

Layer::~Layer() = default;

bool Layer::init()
{
    setContentSize(Director::getInstance()->getWinSize());
    return true;
}

// Returning false declines the touch, so a subclass must override this to receive the later touch
// events.
bool Layer::onTouchBegan(Touch*, Event*) { return false; }
void Layer::onTouchMoved(Touch*, Event*) {}
void Layer::onTouchEnded(Touch*, Event*) {}
void Layer::onTouchCancelled(Touch*, Event*) {}
void Layer::onKeyPressed(EventKeyboard::KeyCode, Event*) {}
void Layer::onKeyReleased(EventKeyboard::KeyCode, Event*) {}

LayerColor::LayerColor() = default;

LayerColor::~LayerColor() = default;

LayerColor* LayerColor::create()
{
    LayerColor* layer = new LayerColor();
    if (layer->init()) {
        layer->autorelease();
        return layer;
    }
    delete layer;
    return nullptr;
}

LayerColor* LayerColor::create(const Color4B& color)
{
    LayerColor* layer = new LayerColor();
    if (layer->initWithColor(color)) {
        layer->autorelease();
        return layer;
    }
    delete layer;
    return nullptr;
}

LayerColor* LayerColor::create(const Color4B& color, float width, float height)
{
    LayerColor* layer = new LayerColor();
    if (layer->initWithColor(color, width, height)) {
        layer->autorelease();
        return layer;
    }
    delete layer;
    return nullptr;
}

// Without a colour the layer is fully transparent black.
bool LayerColor::init() { return initWithColor(Color4B(0, 0, 0, 0)); }

bool LayerColor::initWithColor(const Color4B& color)
{
    Size s = Director::getInstance()->getWinSize();
    return initWithColor(color, s.width, s.height);
}

bool LayerColor::initWithColor(const Color4B& color, float width, float height)
{
    // The base init sets the window size, so the requested size has to be applied after it.
    if (!Layer::init())
        return false;
    // Real and displayed values start out equal; updateColor() then runs on the finished state.
    _displayedColor = _realColor = Color3B(color.r, color.g, color.b);
    _displayedOpacity = _realOpacity = color.a;
    setContentSize(Size(width, height));
    updateColor();
    return true;
}

// Drawing reads the content size, so resizing the node is enough.
void LayerColor::changeWidth(float width) { setContentSize(Size(width, _contentSize.height)); }

void LayerColor::changeHeight(float height) { setContentSize(Size(_contentSize.width, height)); }

void LayerColor::changeWidthAndHeight(float width, float height) { setContentSize(Size(width, height)); }

} // namespace cocos2d
