/*
 * Pins the text toString gives for integers, enums, strings and floating-point values, which
 * matches a default output stream.
 */
#include "common/ToString.h"

#include <gtest/gtest.h>

namespace {

enum Seat { SeatA = 3 };
// A scoped enum does not convert to int by itself, so this covers a separate route from Seat.
enum class Mode : int { Fast = -2 };

TEST(ToString, StreamDefaults)
{
    EXPECT_EQ(toString(-5), "-5");
    EXPECT_EQ(toString(4000000000u), "4000000000");
    EXPECT_EQ(toString(SeatA), "3");
    EXPECT_EQ(toString(Mode::Fast), "-2");
    EXPECT_EQ(toString(std::string()), "");
    EXPECT_EQ(toString(std::string("a b")), "a b");
    // Six significant digits are kept: 1234567 becomes 1.23457e+06, while 100000 still fits and
    // stays plain.
    struct Case {
        double value;
        bool asFloat;
        const char* text;
    } cases[] = {
        {0.1, true, "0.1"},          {100000, true, "100000"},   {1000000, true, "1e+06"},
        {2500, true, "2500"},        {12.5, false, "12.5"},      {1234567, false, "1.23457e+06"},
        {0.0001, false, "0.0001"},   {0.00001, false, "1e-05"},  {150.5, true, "150.5"},
        {-0.5, false, "-0.5"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.asFloat ? toString(static_cast<float>(c.value)) : toString(c.value), c.text) << c.value;
}

} // namespace
