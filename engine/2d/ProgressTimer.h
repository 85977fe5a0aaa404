#pragma once
#include "2d/Node.h"

#include <SDL.h>

#include <vector>

namespace cocos2d {

class Sprite;

// Shows part of a sprite: a pie slice growing clockwise from twelve o'clock (radial, counter-
// clockwise when reversed), or a bar growing from the midpoint along the axes whose change rate
// is 1.  Colour and opacity tint the sprite's picture.
class ProgressTimer : public Node {
public:
    enum class Type { RADIAL, BAR };

    static ProgressTimer* create(Sprite* sprite);
    virtual bool initWithSprite(Sprite* sprite);

    Type getType() const { return _type; }
    void setType(Type type) { _type = type; }
    float getPercentage() const { return _percentage; }
    void setPercentage(float percentage); // clamped to 0..100
    bool isReverseDirection() const { return _reverse; }
    void setReverseDirection(bool reverse) { _reverse = reverse; }
    void setReverseProgress(bool reverse) { _reverse = reverse; }
    const Vec2& getMidpoint() const { return _midpoint; }
    void setMidpoint(const Vec2& midpoint);
    const Vec2& getBarChangeRate() const { return _barChangeRate; }
    void setBarChangeRate(const Vec2& rate);
    Sprite* getSprite() const { return _sprite; }
    void setSprite(Sprite* sprite);

    // The shape currently shown, in node space: a triangle fan (radial) or a quad (bar).
    std::vector<Vec2> getShape() const;

    void draw(Renderer* renderer, const AffineTransform& transform, uint32_t flags) override;

protected:
    ProgressTimer() = default;
    ~ProgressTimer() override;

    Type _type = Type::RADIAL;
    float _percentage = 0.0f;
    bool _reverse = false;
    Vec2 _midpoint{0.5f, 0.5f};
    Vec2 _barChangeRate{1.0f, 1.0f};
    Sprite* _sprite = nullptr;
};

} // namespace cocos2d
