#pragma once
// What the one-player betting games share about bets and their labels.
#include <cstddef>
#include <string>

namespace wheel {

// The text key of a refused bet: 1 not enough coins, 2 area limit, 3 round limit; "" otherwise.
const char* betRefusalKey(int code);

// A service rate (0.05 for 5 %) as a whole percent: rate x 100 without the noise of single
// precision (0.03 and 0.29 are just below 3 and 29 as floats), then cut towards zero.
int wholePercent(float rate);

// The room label "name(抽水:N%)".
std::string roomRateLabel(const std::string& roomName, float rate);

} // namespace wheel
