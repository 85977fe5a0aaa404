#pragma once

#include "base/Ref.h"
#include "math/Vec2.h"

namespace cocos2d {

// One finger (or the left mouse button). Locations are in design coordinates, origin bottom-left;
// the "InView" forms are window pixels, origin top-left.
class Touch : public Ref {
public:
    Touch() = default;

    int getID() const { return _id; }
    Vec2 getLocation() const { return _location; }
    Vec2 getPreviousLocation() const { return _previousLocation; }
    Vec2 getStartLocation() const { return _startLocation; }
    Vec2 getDelta() const { return _location - _previousLocation; }
    Vec2 getLocationInView() const { return _locationInView; }
    Vec2 getPreviousLocationInView() const { return _previousLocationInView; }
    Vec2 getStartLocationInView() const { return _startLocationInView; }

    // The first call also sets the start and previous locations.
    void setTouchInfo(int id, const Vec2& location, const Vec2& locationInView);

private:
    int _id = 0;
    bool _started = false;
    Vec2 _location, _previousLocation, _startLocation;
    Vec2 _locationInView, _previousLocationInView, _startLocationInView;
};

} // namespace cocos2d
