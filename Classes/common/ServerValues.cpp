#include "common/ServerValues.h"

#include "base/ccLog.h"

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

// Length of the valid UTF-8 sequence starting at `s[i]`, or 0 when it is not one.
size_t validSequenceLength(const std::string& s, size_t i)
{
    const auto byte = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char lead = byte(i);
    if (lead < 0x80)
        return 1;
    size_t length;
    unsigned minSecond = 0x80, maxSecond = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0)
            minSecond = 0xA0; // overlong
        if (lead == 0xED)
            maxSecond = 0x9F; // surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0)
            minSecond = 0x90; // overlong
        if (lead == 0xF4)
            maxSecond = 0x8F; // past U+10FFFF
    } else {
        return 0;
    }
    if (i + length > s.size())
        return 0;
    if (byte(i + 1) < minSecond || byte(i + 1) > maxSecond)
        return 0;
    for (size_t k = 2; k < length; ++k)
        if ((byte(i + k) & 0xC0) != 0x80)
            return 0;
    return length;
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
    std::string out;
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        const size_t length = validSequenceLength(text, i);
        if (length == 0) {
            out += "\xEF\xBF\xBD";
            ++i;
            // A cut or broken sequence counts once: skip its continuation bytes.
            while (i < text.size() && (static_cast<unsigned char>(text[i]) & 0xC0) == 0x80)
                ++i;
            continue;
        }
        out.append(text, i, length);
        i += length;
    }
    return out;
}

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

std::string amountText(double value)
{
    // No table shows amounts of a thousand million millions; past that a value is garbage.
    constexpr double kLargestAmount = 1e15;
    if (!std::isfinite(value) || std::fabs(value) >= kLargestAmount)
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
