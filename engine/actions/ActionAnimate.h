#pragma once
#include "actions/ActionInterval.h"
#include <cstddef>
#include <vector>

namespace cocos2d {

class Animation;
class Sprite;
class SpriteFrame;

// Plays a frame animation on a sprite: each frame shows for its delay units times the
// animation's delay per unit, the whole list as many times as the animation's loops. When the
// animation asks for it, the sprite gets back the frame it showed at the start when the action
// ends or is stopped; otherwise it keeps the last frame. On a node that is not a sprite it does
// nothing (and says so in the log).
class Animate : public ActionInterval {
public:
    static Animate* create(Animation* animation);
    ~Animate() override;

    Animation* getAnimation() const { return _animation; }
    void setAnimation(Animation* animation);

    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    Animate* clone() const override;
    Animate* reverse() const override;

protected:
    Animate() = default;
    bool initWithAnimation(Animation* animation);

    Animation* _animation = nullptr;     // retained
    std::vector<float> _splitTimes;      // start of each frame as a fraction of one loop
    unsigned int _loops = 1;
    size_t _nextFrame = 0;
    unsigned int _executedLoops = 0;
    Sprite* _sprite = nullptr;           // the target as a sprite, or null
    SpriteFrame* _origFrame = nullptr;   // retained while running, when the frame is to be restored
};

} // namespace cocos2d
