/*
 * Scales a node in x and y, either to fixed values or by factors of the scale it has at the start.
 * startWithTarget fills the start, end and delta fields, and update, which ScaleBy inherits from
 * ScaleTo, works from these alone, so it needs a start first.
 */
#include "actions/ActionScale.h"
#include "2d/Node.h"
#include "base/ccLog.h"

namespace cocos2d {

// ---- ScaleTo

ScaleTo* ScaleTo::create(float duration, float scale)
{
    return create(duration, scale, scale);
}

ScaleTo* ScaleTo::create(float duration, float scaleX, float scaleY)
{
    auto* scale = new ScaleTo();
    scale->initWithDuration(duration, scaleX, scaleY);
    scale->autorelease();
    return scale;
}

bool ScaleTo::initWithDuration(float duration, float scaleX, float scaleY)
{
    _endScaleX = scaleX;
    _endScaleY = scaleY;
    return ActionInterval::initWithDuration(duration);
}

void ScaleTo::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    if (!target)
        return;
    // Read at the start of each run, so the same action can run again from another scale.
    _startScaleX = target->getScaleX();
    _startScaleY = target->getScaleY();
    _deltaX = _endScaleX - _startScaleX;
    _deltaY = _endScaleY - _startScaleY;
}

void ScaleTo::update(float t)
{
    if (!_target)
        return;
    // The stored end is set directly, because start plus delta can miss it by a rounding error.
    if (t >= 1.0f) {
        _target->setScaleX(_endScaleX);
        _target->setScaleY(_endScaleY);
        return;
    }
    _target->setScaleX(_startScaleX + _deltaX * t);
    _target->setScaleY(_startScaleY + _deltaY * t);
}

ScaleTo* ScaleTo::clone() const
{
    return ScaleTo::create(_duration, _endScaleX, _endScaleY);
}

ScaleTo* ScaleTo::reverse() const
{
    // The scale to return to is not known before the action has started, hence null.
    log("ScaleTo::reverse: a scale to a value has no reverse");
    return nullptr;
}

// ---- ScaleBy

ScaleBy* ScaleBy::create(float duration, float factor)
{
    return create(duration, factor, factor);
}

ScaleBy* ScaleBy::create(float duration, float factorX, float factorY)
{
    auto* scale = new ScaleBy();
    // This puts the factors into the end fields too; startWithTarget replaces them with the real
    // end scale.
    scale->initWithDuration(duration, factorX, factorY);
    scale->_factorX = factorX;
    scale->_factorY = factorY;
    scale->autorelease();
    return scale;
}

void ScaleBy::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    if (!target)
        return;
    _startScaleX = target->getScaleX();
    _startScaleY = target->getScaleY();
    // A node at 2 with a factor of 1.5 gets the end 3 and the delta 1.
    _endScaleX = _startScaleX * _factorX;
    _endScaleY = _startScaleY * _factorY;
    _deltaX = _endScaleX - _startScaleX;
    _deltaY = _endScaleY - _startScaleY;
}

ScaleBy* ScaleBy::clone() const
{
    return ScaleBy::create(_duration, _factorX, _factorY);
}

ScaleBy* ScaleBy::reverse() const
{
    // Either factor being 0 rules out the reverse, as its reciprocal would be infinite. A factor
    // of 4 is undone by 0.25.
    if (_factorX == 0.0f || _factorY == 0.0f) {
        log("ScaleBy::reverse: a scale by 0 has no reverse");
        return nullptr;
    }
    return ScaleBy::create(_duration, 1.0f / _factorX, 1.0f / _factorY);
}

} // namespace cocos2d
