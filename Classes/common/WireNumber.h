#pragma once
#include <cstddef>
#include <string>

// A number as it goes into a message item: plain decimal with the fewest decimals that read back
// as the same float, never in exponent form (1000000 stays 1000000, 0.5 is 0.5, 100 is 100).
// Values that are not finite are written as 0.
std::string toWireNumber(float value);

// The amounts of a play command's item: each value written by toWireNumber, joined by "," with no
// separator after the last ("5,0,2.5").
std::string joinWireNumbers(const float* values, std::size_t count);
