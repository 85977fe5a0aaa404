/*
 * Two table-driven suites check interval actions on a single node: one looks at the state after
 * the action has ended, the other at the state halfway through. A table row carries callables, so
 * the action is built and the node inspected inside the running test, while the shared bodies do
 * the stepping. The end suite compares exactly and also wants the finished action gone from the
 * manager. A last test runs several moves on one node at once and checks that their offsets add
 * up.
 */
#include "ActionTestSupport.h"
#include <functional>
#include <ostream>
#include <string>

namespace actiontest {
namespace {

// The rows are built before the fixture of a test exists, so they hold factories instead of ready
// actions. `prepare` may be null; otherwise it runs after the common start values and before
// `make`, and may override them.
struct EndCase {
    std::string name;
    std::function<void(Node*)> prepare;
    std::function<FiniteTimeAction*()> make;
    std::function<void(Node*)> expectEnd;
};
// GoogleTest finds this through argument-dependent lookup, so it has to stay in the namespace of
// EndCase. Without it, a failure would print the raw bytes of the struct instead of the case name.
void PrintTo(const EndCase& c, std::ostream* os) { *os << c.name; }

Vec3 rotation3D(Node* n) { return n->getRotation3D(); }

// WithParamInterface only adds GetParam(). The ActionTest base already is a ::testing::Test, which
// TestWithParam would bring in a second time.
class IntervalEndTest : public ActionTest, public ::testing::WithParamInterface<EndCase> {};

// Frames that do not divide the duration overshoot the end; the node must still land exactly on
// the target values, not on start + delta * (something near 1).
TEST_P(IntervalEndTest, EndsExactlyOnTarget)
{
    const EndCase& c = GetParam();
    Node* n = node();
    // Most of these floats have no exact binary form, so an end value computed as start plus
    // scaled delta would differ from the target in its last bits and fail the exact comparisons
    // below.
    n->setPosition(Vec2(123.456f, 3.3f));
    n->setScale(1.3f);
    n->setOpacity(17);
    n->setColor(Color3B(10, 20, 30));
    // A null `prepare` makes an empty std::function, and calling that would throw
    // std::bad_function_call.
    if (c.prepare)
        c.prepare(n);
    run(c.make(), n);
    // 0.5 / 0.0173 is about 28.9, so no frame falls on the end: the 29th step after the starting
    // one reaches 0.5017. Forty frames leave room for that first step and go on past the end, so a
    // finished action that still moved the node would show too.
    frames(40, 0.0173f);
    EXPECT_EQ(manager()->getNumberOfRunningActionsInTarget(n), 0);
    c.expectEnd(n);
}

// Rows whose numbers need a word: "RotateTo short way" goes from 350 through 360 but must end on
// 10, not 370. "RotateBy" is not wrapped: 12.5 + 1080 = 1092.5. "TintBy clamps" starts from the
// colour (10, 20, 30): 10 + 300 is cut to 255, 20 - 50 to 0, and 30 + 5 gives 35. The orbit ends
// at 270 + 90 = 360, which is not folded back to 0.
INSTANTIATE_TEST_SUITE_P(
    Actions, IntervalEndTest,
    ::testing::Values(
        EndCase{"MoveTo", nullptr, [] { return MoveTo::create(0.5f, Vec2(-30.3f, 0.1f)); },
                [](Node* n) { EXPECT_EQ(n->getPosition(), Vec2(-30.3f, 0.1f)); }},
        EndCase{"MoveBy", nullptr, [] { return MoveBy::create(0.5f, Vec2(-0.7f, 9.9f)); },
                [](Node* n) { EXPECT_EQ(n->getPosition(), Vec2(123.456f, 3.3f) + Vec2(-0.7f, 9.9f)); }},
        EndCase{"JumpTo", nullptr, [] { return JumpTo::create(0.5f, Vec2(56.7f, 0.7f), 30.0f, 2); },
                [](Node* n) { EXPECT_EQ(n->getPosition(), Vec2(56.7f, 0.7f)); }},
        EndCase{"BezierTo", nullptr,
                [] {
                    ccBezierConfig c;
                    c.controlPoint_1 = Vec2(50.3f, 400.0f);
                    c.controlPoint_2 = Vec2(-20.0f, 11.0f);
                    c.endPosition = Vec2(0.1f, 0.3f);
                    return BezierTo::create(0.5f, c);
                },
                [](Node* n) { EXPECT_EQ(n->getPosition(), Vec2(0.1f, 0.3f)); }},
        EndCase{"ScaleTo", nullptr, [] { return ScaleTo::create(0.5f, 0.1f, 2.1f); },
                [](Node* n) {
                    EXPECT_EQ(n->getScaleX(), 0.1f);
                    EXPECT_EQ(n->getScaleY(), 2.1f);
                }},
        EndCase{"ScaleBy", nullptr, [] { return ScaleBy::create(0.5f, 3.0f); },
                [](Node* n) { EXPECT_EQ(n->getScaleX(), 1.3f * 3.0f); }},
        EndCase{"RotateTo short way", [](Node* n) { n->setRotation(350.0f); },
                [] { return RotateTo::create(0.5f, 10.0f); },
                [](Node* n) { EXPECT_EQ(n->getRotation(), 10.0f); }},
        EndCase{"RotateTo 3D", nullptr, [] { return RotateTo::create(0.15f, Vec3(0.0f, 180.0f, 0.0f)); },
                [](Node* n) { EXPECT_EQ(rotation3D(n), Vec3(0.0f, 180.0f, 0.0f)); }},
        EndCase{"RotateBy", [](Node* n) { n->setRotation(12.5f); }, [] { return RotateBy::create(0.5f, 1080.0f); },
                [](Node* n) { EXPECT_EQ(n->getRotation(), 12.5f + 1080.0f); }},
        EndCase{"RotateBy 3D", nullptr, [] { return RotateBy::create(0.5f, Vec3(10.0f, 20.0f, 30.0f)); },
                [](Node* n) { EXPECT_EQ(rotation3D(n), Vec3(10.0f, 20.0f, 30.0f)); }},
        EndCase{"FadeIn", nullptr, [] { return FadeIn::create(0.5f); },
                [](Node* n) { EXPECT_EQ(n->getOpacity(), 255); }},
        EndCase{"FadeOut keeps the node visible", nullptr, [] { return FadeOut::create(0.5f); },
                [](Node* n) {
                    // Both halves matter: the opacity reaches zero while the visible flag stays as
                    // it was, so fading in again needs no separate show.
                    EXPECT_EQ(n->getOpacity(), 0);
                    EXPECT_TRUE(n->isVisible());
                }},
        EndCase{"FadeTo", nullptr, [] { return FadeTo::create(0.5f, 200); },
                [](Node* n) { EXPECT_EQ(n->getOpacity(), 200); }},
        EndCase{"TintTo", nullptr, [] { return TintTo::create(0.5f, 255, 0, 77); },
                [](Node* n) { EXPECT_EQ(n->getColor(), Color3B(255, 0, 77)); }},
        EndCase{"TintBy clamps", nullptr, [] { return TintBy::create(0.5f, 300, -50, 5); },
                [](Node* n) { EXPECT_EQ(n->getColor(), Color3B(255, 0, 35)); }},
        EndCase{"OrbitCamera flips about y", nullptr,
                [] { return OrbitCamera::create(0.2f, 1.0f, 0.0f, 270.0f, 90.0f, 0.0f, 0.0f); },
                [](Node* n) { EXPECT_EQ(rotation3D(n).y, 360.0f); }},
        EndCase{"zero-length MoveTo", nullptr, [] { return MoveTo::create(0.0f, Vec2(-5.0f, 5.0f)); },
                [](Node* n) { EXPECT_EQ(n->getPosition(), Vec2(-5.0f, 5.0f)); }}),
    [](const ::testing::TestParamInfo<EndCase>& info) {
        // GoogleTest accepts only letters, digits and underscores here, so "RotateTo short way"
        // becomes "RotateTo_short_way". Names must still differ after the replacement. The cast in
        // the loop is needed because isalnum is undefined for negative char values.
        std::string name;
        for (char ch : info.param.name)
            name += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
        return name;
    });

// There is no `prepare` here: the expected values count from the state of an untouched node, such
// as opacity 255 for the fade.
struct MidCase {
    std::string name;
    std::function<FiniteTimeAction*()> make;
    std::function<void(Node*)> expectHalfway;
};
void PrintTo(const MidCase& c, std::ostream* os) { *os << c.name; }

class IntervalMidTest : public ActionTest, public ::testing::WithParamInterface<MidCase> {};

// The first step applies t = 0, a step of half the duration then t = 0.5.
TEST_P(IntervalMidTest, HalfwayValue)
{
    Node* n = node();
    run(GetParam().make(), n);
    // The length of this frame does not count towards the action. If it did, the next one would
    // bring a one-second action to 0.8 instead of 0.5.
    frames(1, 0.3f);
    frames(1, 0.5f);
    GetParam().expectHalfway(n);
}

// The halves, worked out: the hop is a parabola, 4 * 30 * 0.5 * (1 - 0.5) = 30 at x = 20. Turning
// from 0 to 270 is shorter backwards by 90, hence -45. The fade gives (255 + 55) / 2 = 155.
INSTANTIATE_TEST_SUITE_P(
    Actions, IntervalMidTest,
    ::testing::Values(
        MidCase{"MoveTo", [] { return MoveTo::create(1.0f, Vec2(100.0f, -50.0f)); },
                [](Node* n) { EXPECT_EQ(n->getPosition(), Vec2(50.0f, -25.0f)); }},
        MidCase{"BezierBy", [] {
                    ccBezierConfig c;
                    // With all three points at 100, x is 100 * (1 - (1 - t)^3), which is 87.5 at t
                    // = 0.5. A straight move would give 50, so the row tells the curve from a
                    // line.
                    c.controlPoint_1 = c.controlPoint_2 = c.endPosition = Vec2(100.0f, 0.0f);
                    return BezierBy::create(1.0f, c);
                },
                [](Node* n) { EXPECT_FLOAT_EQ(n->getPositionX(), 87.5f); }},
        MidCase{"JumpBy at the top of its hop", [] { return JumpBy::create(1.0f, Vec2(40.0f, 0.0f), 30.0f, 1); },
                [](Node* n) { EXPECT_EQ(n->getPosition(), Vec2(20.0f, 30.0f)); }},
        MidCase{"RotateTo takes the short way", [] { return RotateTo::create(1.0f, 270.0f); },
                [](Node* n) { EXPECT_EQ(n->getRotation(), -45.0f); }},
        MidCase{"FadeTo", [] { return FadeTo::create(1.0f, 55); },
                [](Node* n) { EXPECT_EQ(n->getOpacity(), 155); }},
        MidCase{"OrbitCamera turns edge-on", [] { return OrbitCamera::create(1.0f, 1.0f, 0.0f, 0.0f, 180.0f, 0.0f, 0.0f); },
                [](Node* n) { EXPECT_EQ(n->getRotation3D().y, 90.0f); }}),
    [](const ::testing::TestParamInfo<MidCase>& info) {
        std::string name;
        for (char ch : info.param.name)
            name += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
        return name;
    });

// Moves of several actions on one node add up, also a curve with a straight move.
TEST_F(ActionTest, MovesOnOneNodeCompose)
{
    // An action that wrote its own start plus offset would wipe out what the others had added. The
    // expected sums are x = 100 + 0 + 10 and y = 0 + 50 + 0, as the curve comes back down to its
    // starting height.
    Node* n = node();
    run(MoveBy::create(1.0f, Vec2(100.0f, 0.0f)), n);
    run(MoveBy::create(0.5f, Vec2(0.0f, 50.0f)), n);
    ccBezierConfig c;
    c.controlPoint_1 = Vec2(0.0f, 80.0f);
    c.controlPoint_2 = Vec2(10.0f, 80.0f);
    c.endPosition = Vec2(10.0f, 0.0f);
    run(BezierBy::create(1.0f, c), n);
    // The first frame only starts the actions, so eleven count: 1.1 seconds, past the longest
    // duration.
    frames(12, 0.1f);
    EXPECT_FLOAT_EQ(n->getPositionX(), 110.0f);
    EXPECT_FLOAT_EQ(n->getPositionY(), 50.0f);
}

} // namespace
} // namespace actiontest
