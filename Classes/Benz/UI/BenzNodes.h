#pragma once
// The small nodes of the Benz board: the car, a flown chip and the car's move between cells.
#include "2d/Node.h"
#include "actions/ActionMove.h"

namespace cocos2d {
class Sprite;
namespace ui {
class TextAtlas;
}
} // namespace cocos2d

namespace Benz {

// The toy car: one of the five car pictures, drawn at random when it is built.
class BenzCar : public cocos2d::Node {
public:
    static BenzCar* create();
    bool init() override;
    cocos2d::Sprite* getSprite() const { return sprite; }

private:
    cocos2d::Node* root = nullptr;
    cocos2d::Node* carNode = nullptr;
    cocos2d::Sprite* sprite = nullptr;
};

// A chip flown onto an area: its picture and its value.
class BenzBet : public cocos2d::Node {
public:
    static BenzBet* create(int picture);
    void setValue(float value);
    cocos2d::ui::TextAtlas* getLabel() const { return label; }
    // What the chip covers, its picture and its value, in the chip's own coordinates.
    cocos2d::Rect footprint() const;

private:
    bool initBet(int picture);

    cocos2d::Node* root = nullptr;
    cocos2d::Sprite* chip = nullptr;
    cocos2d::ui::TextAtlas* label = nullptr;
};

// A straight move to a cell that turns the node to face away from a curve's centre on every step
// (the heading to the centre plus the offset). Moves of other actions add up as with MoveBy.
class MoveToCirclePoint : public cocos2d::MoveTo {
public:
    static MoveToCirclePoint* create(float seconds, const cocos2d::Vec2& target, const cocos2d::Vec2& centre, float offset);
    void update(float t) override;
    MoveToCirclePoint* clone() const override;

private:
    MoveToCirclePoint() = default;
    cocos2d::Vec2 centre;
    float offset = 0;
};

} // namespace Benz
