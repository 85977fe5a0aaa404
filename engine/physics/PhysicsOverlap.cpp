#include "physics/PhysicsOverlap.h"

#include <algorithm>

namespace cocos2d {

namespace {

// How far b lies beyond a along the normals of a's edges: the largest gap between the two
// outlines' spans on those axes (negative when they overlap on every one).
double widestGap(const PlacedOutline& a, const PlacedOutline& b)
{
    double widest = -1e300;
    for (const PlacedOutline::Point& n : a.normals) {
        double aMax = -1e300, bMin = 1e300;
        for (const PlacedOutline::Point& p : a.corners)
            aMax = std::max(aMax, n.x * p.x + n.y * p.y);
        for (const PlacedOutline::Point& p : b.corners)
            bMin = std::min(bMin, n.x * p.x + n.y * p.y);
        widest = std::max(widest, bMin - aMax);
    }
    return widest;
}

} // namespace

// Two convex outlines are apart exactly when one edge normal of either separates them.
Overlap overlapOf(const PlacedOutline& a, const PlacedOutline& b)
{
    const double gap = std::max(widestGap(a, b), widestGap(b, a));
    if (gap > kOverlapMargin)
        return Overlap::Apart;
    if (gap < -kOverlapMargin)
        return Overlap::Overlapping;
    return Overlap::Touching;
}

} // namespace cocos2d
