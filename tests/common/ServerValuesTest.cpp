/*
 * Pins the helpers that turn numbers and text from a server into values the program can use.
 * Numbers out of range are clamped, broken UTF-8 is repaired, long text is cut between characters
 * and amounts are written without an exponent. LogCapture collects log lines, so the tests can
 * tell a silent conversion from a reported one.
 */
#include "common/ServerValues.h"

#include "base/ccLog.h"
#include "support/LogLines.h"

#include <climits>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>

namespace {

// The hook keeps a pointer to this object, so the destructor removes it before lines is destroyed.
struct LogCapture {
    std::vector<std::string> lines;
    LogCapture() { cocos2d::setLogHook([this](const std::string& line) { lines.push_back(line); }); }
    ~LogCapture() { cocos2d::setLogHook(nullptr); }
};

TEST(ServerValues, IntsSaturateAndNaNIsZero)
{
    const double inf = std::numeric_limits<double>::infinity();
    // Fractions are cut toward zero, so -42.9 gives -42. The limits themselves pass unreported;
    // 2147483648.0, one above INT_MAX, is clamped and logged.
    struct Case {
        double value;
        int expected;
        bool logged;
    } cases[] = {
        {0, 0, false},           {42.9, 42, false},        {-42.9, -42, false},
        {2147483647.0, INT_MAX, false}, {-2147483648.0, INT_MIN, false},
        {2147483648.0, INT_MAX, true},  {-1e308, INT_MIN, true},  {inf, INT_MAX, true},
        {-inf, INT_MIN, true},   {std::nan(""), 0, true},
    };
    for (const Case& c : cases) {
        // A new capture for each case keeps an earlier line from counting for this value.
        LogCapture log;
        EXPECT_EQ(serverInt(c.value, "coins"), c.expected) << c.value;
        EXPECT_EQ(anyLineContains(log.lines, "coins"), c.logged) << c.value;
    }
    EXPECT_EQ(serverInt64(1e300, "x"), LLONG_MAX);
    EXPECT_EQ(serverInt64(-1e300, "x"), LLONG_MIN);
    // Too large for an int but well within 64 bits, so it must come through exactly.
    EXPECT_EQ(serverInt64(5e12, "x"), 5000000000000LL);
    EXPECT_EQ(serverInt64(std::nan(""), "x"), 0);
}

TEST(ServerValues, SumsAndCountsStayInRange)
{
    // Plain signed addition would overflow here, which is undefined behaviour in C++.
    EXPECT_EQ(saturatingAdd(INT_MAX, 1), INT_MAX);
    EXPECT_EQ(saturatingAdd(INT_MIN, -1), INT_MIN);
    EXPECT_EQ(saturatingAdd(2, -5), -3);
    EXPECT_EQ(saturatingAdd64(LLONG_MAX, 1), LLONG_MAX);
    EXPECT_EQ(saturatingAdd64(LLONG_MIN, -1), LLONG_MIN);

    LogCapture log;
    EXPECT_EQ(boundedCount(5, 60, "chips"), 5);
    EXPECT_TRUE(log.lines.empty());
    EXPECT_EQ(boundedCount(2147483647, 60, "chips"), 60);
    EXPECT_EQ(boundedCount(-3, 60, "chips"), 0);
    // The two counts out of range log one line each; the count within range added none.
    EXPECT_EQ(log.lines.size(), 2u);
}

TEST(ServerValues, InvalidUtf8IsReplacedAndTheRestKept)
{
    // These bytes are U+FFFD, the replacement character. A run of bad bytes gives one mark, not
    // one per byte: two stray continuations between 'a' and 'z' become a single mark.
    const std::string bad = "\xEF\xBF\xBD";
    struct Case {
        std::string in, out;
    } cases[] = {
        {"abc", "abc"},
        {"\xE5\xBA\x84\xE5\xAE\xB6", "\xE5\xBA\x84\xE5\xAE\xB6"},   // two CJK characters
        {"a\xFFz", "a" + bad + "z"},                                 // impossible byte
        {"a\x80\x80z", "a" + bad + "z"},                             // stray continuations
        {"a\xC0\xAFz", "a" + bad + "z"},                             // overlong slash
        {"a\xED\xA0\x80z", "a" + bad + "z"},                         // surrogate
        {"a\xF4\x90\x80\x80z", "a" + bad + "z"},                     // past U+10FFFF
        {"ok\xE5\xBA", "ok" + bad},                                  // cut at the end
        {"\xF0\x9F\x98\x80", "\xF0\x9F\x98\x80"},                    // four-byte character
    };
    for (const Case& c : cases) {
        EXPECT_EQ(validUtf8(c.in), c.out);
        // Server text in the system's code page: on this UTF-8 platform the same repair.
        EXPECT_EQ(ansiToUtf8(c.in), c.out);
    }
}

TEST(ServerValues, CutNeverSplitsACharacter)
{
    // The limit is in bytes. Eight falls inside the third character, so the cut moves back to six;
    // two falls inside the first and leaves nothing.
    const std::string title = "\xE7\x99\xBE\xE5\xAE\xB6\xE4\xB9\x90"; // three 3-byte characters
    EXPECT_EQ(cutUtf8(title, 9), title);
    EXPECT_EQ(cutUtf8(title, 8), title.substr(0, 6));
    EXPECT_EQ(cutUtf8(title, 6), title.substr(0, 6));
    EXPECT_EQ(cutUtf8(title, 2), "");
    EXPECT_EQ(cutUtf8("abc", 2), "ab");
}

TEST(ServerValues, AmountsAreNeverInExponentForm)
{
    const double inf = std::numeric_limits<double>::infinity();
    // Amounts are rounded to two decimals and lose trailing zeros, so 99.999 becomes "100" and
    // 0.001 becomes "0". A negative value that rounds to zero drops its minus; infinite, NaN and
    // hugely negative input also give "0".
    struct Case {
        double value;
        const char* text;
    } cases[] = {
        {1000000, "1000000"}, {0.5, "0.5"},   {12.25, "12.25"}, {-3, "-3"},      {1e12, "1000000000000"},
        {0.001, "0"},         {-0.001, "0"},  {inf, "0"},       {std::nan(""), "0"}, {-1e308, "0"},
        {99.999, "100"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(amountText(c.value), c.text) << c.value;
    // The fixed form keeps both decimals but follows the same rules for tiny negative and infinite
    // values.
    EXPECT_EQ(fixedAmountText(12.5), "12.50");
    EXPECT_EQ(fixedAmountText(1e7), "10000000.00");
    EXPECT_EQ(fixedAmountText(-0.001), "0.00");
    EXPECT_EQ(fixedAmountText(-inf), "0.00");
}

} // namespace
