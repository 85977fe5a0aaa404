#include "common/ServerValues.h"

#include "base/ccLog.h"
#include "renderer/FontCache.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <limits>

namespace {

// `lowest` is exact as a double; `beyond` is the first double past the type's largest value.
template <class Int> Int saturate(double value, const char* what, double lowest, double beyond)
{
    if (std::isnan(value)) {
        cocos2d::log("server value %s is not a number; using 0", what ? what : "?");
        return 0;
    }
    if (value < lowest || value >= beyond) {
        const bool below = value < lowest;
        cocos2d::log("server value %s = %g is out of range; using the %s limit", what ? what : "?",
                     value, below ? "lower" : "upper");
        return below ? std::numeric_limits<Int>::min() : std::numeric_limits<Int>::max();
    }
    return static_cast<Int>(value);
}

} // namespace

int serverInt(double value, const char* what)
{
    return saturate<int>(value, what, -2147483648.0, 2147483648.0);
}

long long serverInt64(double value, const char* what)
{
    return saturate<long long>(value, what, -9223372036854775808.0, 9223372036854775808.0);
}

int saturatingAdd(int a, int b)
{
    const long long sum = static_cast<long long>(a) + b;
    if (sum > INT_MAX)
        return INT_MAX;
    if (sum < INT_MIN)
        return INT_MIN;
    return static_cast<int>(sum);
}

long long saturatingAdd64(long long a, long long b)
{
    long long sum;
    if (__builtin_add_overflow(a, b, &sum))
        return a > 0 ? LLONG_MAX : LLONG_MIN;
    return sum;
}

int boundedCount(long long count, int limit, const char* what)
{
    if (limit < 0)
        limit = 0;
    if (count < 0) {
        cocos2d::log("server count %s = %lld is negative; using 0", what ? what : "?", count);
        return 0;
    }
    if (count > limit) {
        cocos2d::log("server count %s = %lld is over its limit %d; cut", what ? what : "?", count, limit);
        return limit;
    }
    return static_cast<int>(count);
}

std::string validUtf8(const std::string& text)
{
    // Names, ids and addresses are mostly plain ASCII, which needs no repair.
    if (std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; }))
        return text;
    return cocos2d::text::repairUTF8(text);
}

std::string ansiToUtf8(const std::string& text) { return validUtf8(text); }

std::string cutUtf8(const std::string& text, std::size_t maxBytes)
{
    if (text.size() <= maxBytes)
        return text;
    size_t end = maxBytes;
    // Step back over continuation bytes to the start of the character that crosses the limit.
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80)
        --end;
    return text.substr(0, end);
}

namespace {
// No table shows amounts of a thousand million millions; past that a value is garbage.
bool isShownAmount(double value) { return std::isfinite(value) && std::fabs(value) < 1e15; }
} // namespace

std::string fixedAmountText(double value)
{
    if (!isShownAmount(value))
        return "0.00";
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.2f", value);
    return std::string(buffer) == "-0.00" ? "0.00" : buffer;
}

std::string amountText(double value)
{
    if (!isShownAmount(value))
        return "0";
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.2f", value);
    std::string text = buffer;
    const size_t dot = text.find('.');
    if (dot != std::string::npos) {
        while (text.back() == '0')
            text.pop_back();
        if (text.back() == '.')
            text.pop_back();
    }
    if (text == "-0")
        text = "0";
    return text;
}

int wholePercent(float rate)
{
    double percent = static_cast<double>(rate) * 100.0;
    double nearest = std::round(percent);
    // A float carries about seven digits: closer than that to a whole number is that number.
    if (std::fabs(percent - nearest) <= 1e-5 * std::fmax(1.0, std::fabs(percent)))
        percent = nearest;
    return serverInt(std::trunc(percent), "rate percent");
}
