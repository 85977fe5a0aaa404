/*
 * Keeps the current, previous and start positions of a touch, advancing them once per call.
 */
#include "base/Touch.h"

namespace cocos2d {

void Touch::setTouchInfo(int id, const Vec2& location, const Vec2& locationInView)
{
    _id = id;
    if (!_started) {
        _started = true;
        _startLocation = _previousLocation = location;
        _startLocationInView = _previousLocationInView = locationInView;
    } else {
        // This copy must precede the overwrite below, or every delta is zero.
        _previousLocation = _location;
        _previousLocationInView = _locationInView;
    }
    _location = location;
    _locationInView = locationInView;
}

} // namespace cocos2d
