/*
 * Turns progress t into hidden or shown phases. The visibility read when the action starts is
 * written back at t = 1 and again by stop(), so removal halfway through a blink does not leave the
 * node hidden.
 */
#include "actions/ActionBlink.h"
#include "2d/Node.h"
#include <cmath>

namespace cocos2d {

Blink* Blink::create(float duration, int blinks)
{
    auto* blink = new Blink();
    blink->initWithDuration(duration, blinks);
    blink->autorelease();
    return blink;
}

bool Blink::initWithDuration(float duration, int blinks)
{
    _times = blinks > 0 ? blinks : 0;
    return ActionInterval::initWithDuration(duration);
}

void Blink::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    if (target)
        _originalVisible = target->isVisible();
}

void Blink::stop()
{
    if (_target)
        _target->setVisible(_originalVisible);
    ActionInterval::stop();
}

void Blink::update(float t)
{
    if (!_target)
        return;
    // With zero blinks the phase below would stay 0 and hide the node for the whole duration.
    if (t >= 1.0f || _times == 0) {
        _target->setVisible(_originalVisible);
        return;
    }
    // With 3 blinks, t = 0.4 gives 1.2, so phase 0.2: the second blink's hidden half.
    const float phase = std::fmod(t * static_cast<float>(_times), 1.0f);
    _target->setVisible(phase >= 0.5f);
}

Blink* Blink::clone() const { return Blink::create(_duration, _times); }
Blink* Blink::reverse() const { return Blink::create(_duration, _times); }

} // namespace cocos2d
