/*
 * Changes a node's colour over time, either to a fixed colour or by signed amounts per channel.
 * Starting captures the node's current colour, and each update blends from that capture rather
 * than from the previous step, so rounding errors don't add up.
 */
#include "actions/ActionTint.h"
#include "2d/Node.h"
#include "base/ccLog.h"
#include <algorithm>
#include <cmath>

namespace cocos2d {

namespace {
GLubyte channelAt(float from, float to, float t)
{
    // Rounds to nearest, so 100 to 201 at t 0.5 gives 150.5 and then 151. The clamp comes before
    // the cast because a value outside 0..255 doesn't fit a GLubyte.
    const float value = std::lround(from + (to - from) * t);
    return static_cast<GLubyte>(std::min(255.0f, std::max(0.0f, value)));
}
} // namespace

// ---- TintTo

TintTo* TintTo::create(float duration, GLubyte red, GLubyte green, GLubyte blue)
{
    auto* tint = new TintTo();
    tint->initWithDuration(duration, red, green, blue);
    tint->autorelease();
    return tint;
}

TintTo* TintTo::create(float duration, const Color3B& color)
{
    return create(duration, color.r, color.g, color.b);
}

bool TintTo::initWithDuration(float duration, GLubyte red, GLubyte green, GLubyte blue)
{
    _to = Color3B(red, green, blue);
    return ActionInterval::initWithDuration(duration);
}

void TintTo::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    if (target)
        _from = target->getColor();
}

void TintTo::update(float t)
{
    if (!_target)
        return;
    // From t 1 on the target is set directly, so a larger t can't carry the colour past it.
    if (t >= 1.0f) {
        _target->setColor(_to);
        return;
    }
    _target->setColor(Color3B(channelAt(_from.r, _to.r, t), channelAt(_from.g, _to.g, t), channelAt(_from.b, _to.b, t)));
}

TintTo* TintTo::clone() const
{
    return TintTo::create(_duration, _to);
}

TintTo* TintTo::reverse() const
{
    // The starting colour is unknown until the action runs, so callers must expect null here.
    log("TintTo::reverse: a tint to a colour has no reverse");
    return nullptr;
}

// ---- TintBy

TintBy* TintBy::create(float duration, short deltaRed, short deltaGreen, short deltaBlue)
{
    auto* tint = new TintBy();
    tint->initWithDuration(duration, deltaRed, deltaGreen, deltaBlue);
    tint->autorelease();
    return tint;
}

bool TintBy::initWithDuration(float duration, short deltaRed, short deltaGreen, short deltaBlue)
{
    _deltaR = deltaRed;
    _deltaG = deltaGreen;
    _deltaB = deltaBlue;
    return ActionInterval::initWithDuration(duration);
}

void TintBy::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    if (!target)
        return;
    const Color3B color = target->getColor();
    _fromR = color.r;
    _fromG = color.g;
    _fromB = color.b;
}

void TintBy::update(float t)
{
    if (!_target)
        return;
    // The end value may lie outside 0..255, as only the blended result is clamped: 250 with a
    // delta of 20 reaches 255 at t 0.25 and stays there.
    _target->setColor(Color3B(channelAt(_fromR, _fromR + _deltaR, t), channelAt(_fromG, _fromG + _deltaG, t),
                              channelAt(_fromB, _fromB + _deltaB, t)));
}

TintBy* TintBy::clone() const
{
    return TintBy::create(_duration, _deltaR, _deltaG, _deltaB);
}

TintBy* TintBy::reverse() const
{
    return TintBy::create(_duration, static_cast<short>(-_deltaR), static_cast<short>(-_deltaG),
                          static_cast<short>(-_deltaB));
}

} // namespace cocos2d
