#pragma once

#include "2d/Node.h"
#include "base/EventKeyboard.h"
#include "base/EventMouse.h"

namespace cocos2d {

class Event;
class Touch;

// A window-sized container whose position refers to its bottom-left corner. The virtual handler
// slots below do nothing by themselves; subclasses override them and bind them to listeners.
class Layer : public Node {
public:
    CREATE_FUNC(Layer);

    bool init() override;

    virtual bool onTouchBegan(Touch* touch, Event* event);
    virtual void onTouchMoved(Touch* touch, Event* event);
    virtual void onTouchEnded(Touch* touch, Event* event);
    virtual void onTouchCancelled(Touch* touch, Event* event);
    virtual void onKeyPressed(EventKeyboard::KeyCode keyCode, Event* event);
    virtual void onKeyReleased(EventKeyboard::KeyCode keyCode, Event* event);

protected:
    Layer();

public:
    ~Layer() override;

protected:
};

// A layer filled with one colour (its opacity is the colour's alpha). It handles no input itself.
class LayerColor : public Layer {
public:
    static LayerColor* create();
    static LayerColor* create(const Color4B& color);
    static LayerColor* create(const Color4B& color, float width, float height);

    bool init() override;
    virtual bool initWithColor(const Color4B& color);
    virtual bool initWithColor(const Color4B& color, float width, float height);

    void changeWidth(float width);
    void changeHeight(float height);
    void changeWidthAndHeight(float width, float height);

    void draw(Renderer* renderer, const AffineTransform& transform, uint32_t flags) override;

protected:
    LayerColor();

public:
    ~LayerColor() override;

protected:
};

} // namespace cocos2d
