#pragma once
// What the one-player betting games share about bets and their labels.
#include <cstddef>
#include <string>

namespace wheel {

constexpr int kChipCount = 6;

// The room's six chip denominations from their ","-list: whole numbers (12.5 gives 12); values the
// list does not carry are 0, which leaves their chips disabled.
void readChipValues(const std::string& item, float (&chips)[kChipCount]);

// The seconds a result panel stays up: the room's figure, or 3 when it gives 0 or less.
float resultSeconds(float roomValue);

// The text key of a refused bet: 1 not enough coins, 2 area limit, 3 round limit; "" otherwise.
const char* betRefusalKey(int code);

// The room label "name(抽水:N%)".
std::string roomRateLabel(const std::string& roomName, float rate);

} // namespace wheel
