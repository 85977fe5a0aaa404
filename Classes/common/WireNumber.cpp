/*
 * Prints a float with more and more decimals until the text reads back as the same value.
 */
#include "common/WireNumber.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

std::string toWireNumber(float value)
{
    if (!std::isfinite(value))
        return "0";
    char text[128];
    // 0.1f prints "0" first, then "0.1", which reads back equal and ends the loop.
    for (int decimals = 0; decimals <= 60; ++decimals) {
        std::snprintf(text, sizeof text, "%.*f", decimals, static_cast<double>(value));
        if (std::strtof(text, nullptr) == value)
            break;
    }
    std::string result = text;
    // Negative zero passes the first try as "-0".
    if (result == "-0")
        result = "0";
    return result;
}

std::string joinWireNumbers(const float* values, std::size_t count)
{
    std::string item;
    for (std::size_t i = 0; i < count; ++i) {
        if (i > 0)
            item += ",";
        item += toWireNumber(values[i]);
    }
    return item;
}
