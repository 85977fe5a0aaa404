#pragma once
// The eleven betting areas of the Animal board: their buttons, bet labels, blinking frames and
// the outline that lights while the mouse is over an opaque pixel of it.
#include "2d/Layer.h"
#include "ui/Widget.h"

#include <vector>

namespace cocos2d {
class EventListenerMouse;
class EventMouse;
class Sprite;
namespace ui {
class Button;
class TextAtlas;
} // namespace ui
} // namespace cocos2d

namespace Animal {

class AnimalGameLayer;

class AnimalTouchLayer : public cocos2d::Layer {
public:
    static AnimalTouchLayer* create(AnimalGameLayer* board);

    void resetAreas();
    void setAreaBet(int area, float amount);
    void setAreaFrameVisible(int area, bool visible);
    void blinkAreaFrame(int area);
    void setAreaButtonEnabled(int area, bool enabled);
    void enableGroupButtons();
    // Shows exactly the outlines under the point (design coordinates).
    void hoverAt(const cocos2d::Vec2& point);

    cocos2d::ui::Button* areaButton(int area) const;
    cocos2d::ui::TextAtlas* areaLabel(int area) const;
    cocos2d::Sprite* areaFrame(int area) const;
    cocos2d::Sprite* outline(int area) const;

    void onEnter() override;
    void onExit() override;

private:
    bool initUI(AnimalGameLayer* owner);
    void onAreaTouched(cocos2d::Ref* sender, cocos2d::ui::Widget::TouchEventType type);

    cocos2d::Node* root = nullptr;
    cocos2d::Node* buttonNode = nullptr;
    cocos2d::Node* textNode = nullptr;
    cocos2d::Node* frameNode = nullptr;
    cocos2d::Node* maskNode = nullptr;
    std::vector<cocos2d::Sprite*> outlines;
    AnimalGameLayer* board = nullptr;
    cocos2d::EventListenerMouse* mouseListener = nullptr;
};

// Takes every touch while active, so nothing below reacts during the run and the result.
class AnimalMaskLayer : public cocos2d::Layer {
public:
    static AnimalMaskLayer* create(int kind);
    void setActive(bool on);
    bool isActive() const { return active; }
    bool onTouchBegan(cocos2d::Touch* touch, cocos2d::Event* event) override;

private:
    int kind = 0;
    bool active = false;
};

// A butterfly wandering at random over a rectangle of the board.
class AnimalButterfly : public cocos2d::Node {
public:
    static constexpr float kSpeed = 20.0f;     // units a second
    static constexpr float kNearest = 90.0f;   // a nearer point is drawn again...
    static constexpr int kMostDraws = 16;      // ...at most this many times

    static AnimalButterfly* create();
    bool init() override;
    void setArea(float minX, float maxX, float maxY, float minY);
    void start();
    void shrink();
    cocos2d::Sprite* getSprite() const { return sprite; }

private:
    cocos2d::Vec2 randomPoint() const;
    void flyToNext();

    float minX = 0, maxX = 0, maxY = 0, minY = 0;
    cocos2d::Sprite* sprite = nullptr;
};

} // namespace Animal
