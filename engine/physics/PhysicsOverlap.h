#pragma once
#include <vector>

namespace cocos2d {

// A convex outline as placed in the scene: its corners and the unit outward normal of the edge
// from each corner to the next.
struct PlacedOutline {
    struct Point {
        double x, y;
    };
    std::vector<Point> corners;
    std::vector<Point> normals;
};

// Whether two placed outlines overlap, by the separating axes of their edges: clearly apart,
// clearly overlapping, or within a hair's breadth (kOverlapMargin) of touching, which the caller
// settles with its exact test.
enum class Overlap { Apart, Overlapping, Touching };
constexpr double kOverlapMargin = 1e-6;
Overlap overlapOf(const PlacedOutline& a, const PlacedOutline& b);

} // namespace cocos2d
