// The separating-axis test of two placed convex outlines.
#include "physics/PhysicsOverlap.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

using cocos2d::Overlap;
using cocos2d::PlacedOutline;

// The normal is the edge's direction turned clockwise and scaled to length one, so it points out
// of the shape only when the corners run anticlockwise: the edge from (0, 0) to (2, 0) gives (0,
// -1). Two equal neighbouring corners would make the length zero and the normal useless.
PlacedOutline outline(const std::vector<PlacedOutline::Point>& corners) // anticlockwise
{
    PlacedOutline made;
    made.corners = corners;
    for (size_t i = 0; i < corners.size(); ++i) {
        const PlacedOutline::Point& a = corners[i];
        // The modulo closes the outline with an edge from the last corner back to the first.
        const PlacedOutline::Point& b = corners[(i + 1) % corners.size()];
        const double length = std::hypot(b.x - a.x, b.y - a.y);
        made.normals.push_back({(b.y - a.y) / length, -(b.x - a.x) / length});
    }
    return made;
}

PlacedOutline square(double x, double y, double side)
{
    return outline({{x, y}, {x + side, y}, {x + side, y + side}, {x, y + side}});
}

TEST(PhysicsOverlap, ApartOverlappingOrTouchingByEitherOutlinesEdges)
{
    // The long edge lies on x + y = 2. A square starting at (1.2, 1.2) has its nearest corner at
    // sum 2.4, outside; one starting at (0.8, 0.8) reaches in at 1.6. The hair case is about
    // 1.4e-9 away and must still count as touching, so the test needs a tolerance.
    const PlacedOutline corner = outline({{0, 0}, {2, 0}, {0, 2}});
    struct Case {
        std::string what;
        PlacedOutline a, b;
        Overlap expected;
    };
    const std::vector<Case> cases = {
        {"side by side with a gap", square(0, 0, 1), square(2, 0, 1), Overlap::Apart},
        {"half over each other", square(0, 0, 1), square(0.5, 0.5, 1), Overlap::Overlapping},
        {"one inside the other", square(0, 0, 4), square(1, 1, 1), Overlap::Overlapping},
        {"sharing an edge", square(0, 0, 1), square(1, 0, 1), Overlap::Touching},
        {"sharing a corner", square(0, 0, 1), square(1, 1, 1), Overlap::Touching},
        // The boxes overlap; only the triangle's long edge parts them, from either side.
        {"past the long edge", corner, square(1.2, 1.2, 0.8), Overlap::Apart},
        {"past the long edge, the square first", square(1.2, 1.2, 0.8), corner, Overlap::Apart},
        {"over the long edge", corner, square(0.8, 0.8, 0.8), Overlap::Overlapping},
        {"a hair past the long edge", corner, square(1.0 + 1e-9, 1.0 + 1e-9, 0.5), Overlap::Touching},
    };
    for (const Case& c : cases)
        EXPECT_EQ(overlapOf(c.a, c.b), c.expected) << c.what;
}

} // namespace
