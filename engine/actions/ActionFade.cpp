/*
 * Opacity runs in a straight line from the value read at the start to a fixed target. FadeIn and
 * FadeOut only preset that target to 255 or 0 and name each other as reverse; the stepping is all
 * in FadeTo.
 */
#include "actions/ActionFade.h"
#include "2d/Node.h"
#include "base/ccLog.h"
#include <cmath>

namespace cocos2d {

FadeTo* FadeTo::create(float duration, GLubyte opacity)
{
    auto* fade = new FadeTo();
    fade->initWithDuration(duration, opacity);
    fade->autorelease();
    return fade;
}

bool FadeTo::initWithDuration(float duration, GLubyte opacity)
{
    _toOpacity = opacity;
    return ActionInterval::initWithDuration(duration);
}

void FadeTo::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    // Read at the start, not at creation, so a fade later in a sequence picks up where the earlier
    // one left off.
    if (target)
        _fromOpacity = target->getOpacity();
}

void FadeTo::update(float t)
{
    if (!_target)
        return;
    if (t >= 1.0f) {
        _target->setOpacity(_toOpacity);
        return;
    }
    const float from = _fromOpacity;
    // From 200 to 50 at t = 0.25 this is 162.5, rounded to 163. For t in [0, 1] it stays between
    // the two ends, so the cast below cannot overflow.
    const float value = from + (static_cast<float>(_toOpacity) - from) * t;
    _target->setOpacity(static_cast<GLubyte>(std::lround(value)));
}

FadeTo* FadeTo::clone() const
{
    return FadeTo::create(_duration, _toOpacity);
}

FadeTo* FadeTo::reverse() const
{
    log("FadeTo::reverse: a fade to a value has no reverse");
    return nullptr;
}

FadeIn* FadeIn::create(float duration)
{
    auto* fade = new FadeIn();
    fade->initWithDuration(duration, 255);
    fade->autorelease();
    return fade;
}

FadeIn* FadeIn::clone() const { return FadeIn::create(_duration); }
// Fades to 0, not back to the opacity the node had before the fade in.
FadeTo* FadeIn::reverse() const { return FadeOut::create(_duration); }

FadeOut* FadeOut::create(float duration)
{
    auto* fade = new FadeOut();
    fade->initWithDuration(duration, 0);
    fade->autorelease();
    return fade;
}

FadeOut* FadeOut::clone() const { return FadeOut::create(_duration); }
FadeTo* FadeOut::reverse() const { return FadeIn::create(_duration); }

} // namespace cocos2d
