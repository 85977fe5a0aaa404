/*
 * Turns the elapsed fraction of the action into a frame of an animation and puts it on a sprite.
 * Initialising works out where in a loop each frame starts and a duration covering all loops;
 * startWithTarget finds the sprite and resets the counters; update then moves _nextFrame forward
 * and shows the frame just before it. The animation stays retained until it is replaced or the
 * action is destroyed.
 */
#include "actions/ActionAnimate.h"
#include "2d/Animation.h"
#include "2d/Sprite.h"
#include "2d/SpriteFrame.h"
#include "base/ccLog.h"
#include <algorithm>
#include <cmath>

namespace cocos2d {

Animate* Animate::create(Animation* animation)
{
    auto* animate = new Animate();
    animate->initWithAnimation(animation);
    animate->autorelease();
    return animate;
}

bool Animate::initWithAnimation(Animation* animation)
{
    if (!animation)
        log("Animate: no animation");
    setAnimation(animation);
    _splitTimes.clear();
    _loops = 1;
    float duration = 0.0f;
    if (animation) {
        _loops = std::max(1u, animation->getLoops());
        const float units = animation->getTotalDelayUnits();
        float accumulated = 0.0f;
        for (AnimationFrame* frame : animation->getFrames()) {
            // Delays of 1, 2 and 1 units, 4 in all, give starts of 0, 0.25 and 0.75. With no units
            // in total the frames all start at 0, so the last one shows at once.
            _splitTimes.push_back(units > 0.0f ? accumulated / units : 0.0f);
            accumulated += frame->getDelayUnits();
        }
        duration = animation->getDuration() * static_cast<float>(_loops);
    }
    return initWithDuration(duration);
}

Animate::~Animate()
{
    if (_origFrame)
        _origFrame->release();
    if (_animation)
        _animation->release();
}

void Animate::setAnimation(Animation* animation)
{
    if (animation)
        animation->retain();
    if (_animation)
        _animation->release();
    _animation = animation;
}

void Animate::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    _sprite = dynamic_cast<Sprite*>(target);
    if (target && !_sprite)
        log("Animate: the target is not a sprite; nothing to animate");
    if (_origFrame)
        _origFrame->release();
    _origFrame = nullptr;
    if (_sprite && _animation && _animation->getRestoreOriginalFrame()) {
        _origFrame = _sprite->getSpriteFrame();
        if (_origFrame)
            _origFrame->retain();
    }
    _nextFrame = 0;
    _executedLoops = 0;
}

void Animate::stop()
{
    if (_origFrame) {
        // Restored before the base class is stopped, since stopping makes the action forget the
        // target tested here.
        if (_target && _sprite)
            _sprite->setSpriteFrame(_origFrame);
        _origFrame->release();
        _origFrame = nullptr;
    }
    _sprite = nullptr;
    ActionInterval::stop();
}

void Animate::update(float t)
{
    if (!_target || !_sprite || !_animation || _splitTimes.empty())
        return;
    // At the end the local position is 1, which passes the remaining starts and leaves the last
    // frame showing. The formula below would give 0 there and show the first frame.
    float local = 1.0f;
    if (t < 1.0f) {
        // In double precision, as the loop count may be as large as an unsigned int.
        const double position = static_cast<double>(t) * _loops;
        // With 3 loops, t 0.5 gives position 1.5: loop 1, counted from 0, is half done.
        const double loop = std::floor(position);
        if (loop > _executedLoops) {
            _executedLoops = static_cast<unsigned int>(loop);
            _nextFrame = 0;
        }
        local = static_cast<float>(position - loop);
    }
    const auto& frames = _animation->getFrames();
    size_t shown = _nextFrame;
    // Frames that a long step jumps over are not shown. With starts 0, 0.25 and 0.75 and local
    // 0.5, _nextFrame becomes 2 and frame 1 is set. If it does not move, the sprite is left alone.
    while (_nextFrame < _splitTimes.size() && _splitTimes[_nextFrame] <= local)
        ++_nextFrame;
    if (_nextFrame > shown) {
        AnimationFrame* frame = frames.at(static_cast<ssize_t>(_nextFrame - 1)); // null if the list shrank
        if (frame && frame->getSpriteFrame()) {
            // A stand-in keeps the sprite's size (its layout's or its picture's), so missing art
            // never shrinks or grows a sprite while it plays.
            const Size kept = _sprite->getContentSize();
            _sprite->setSpriteFrame(frame->getSpriteFrame());
            if (frame->isStandIn() && kept.width > 0 && kept.height > 0 && !kept.equals(_sprite->getContentSize()))
                _sprite->setContentSize(kept);
        }
    }
}

Animate* Animate::clone() const
{
    return Animate::create(_animation ? _animation->clone() : nullptr);
}

Animate* Animate::reverse() const
{
    if (!_animation)
        return Animate::create(nullptr);
    Vector<AnimationFrame*> frames;
    const auto& forward = _animation->getFrames();
    // Frames are cloned so that the reversed animation does not share them with this one.
    for (auto it = forward.rbegin(); it != forward.rend(); ++it)
        frames.pushBack((*it)->clone());
    Animation* backwards = Animation::create(frames, _animation->getDelayPerUnit(), _animation->getLoops());
    backwards->setRestoreOriginalFrame(_animation->getRestoreOriginalFrame());
    return Animate::create(backwards);
}

} // namespace cocos2d
