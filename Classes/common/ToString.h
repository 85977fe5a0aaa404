#pragma once
#include <sstream>
#include <string>
#include <type_traits>

// A value as text, written through an output string stream with its default formatting: integers
// in decimal, floating point with six significant digits as "%g" would write it (12.5, 2500,
// 1.23457e+06), enumerations as their integer value, texts unchanged.
template <typename T> std::string toString(const T& value)
{
    std::ostringstream out;
    if constexpr (std::is_enum_v<T>)
        out << static_cast<std::underlying_type_t<T>>(value);
    else
        out << value;
    return out.str();
}
