#pragma once
#include <string>
#include <vector>

// Splits a message item at `separator` into as many pieces as it holds (N separators give N + 1
// pieces; an empty text gives one empty piece).  Unlike the fixed 30 slots of a message, lists of
// any length fit, such as long player and banker lists.
std::vector<std::string> splitItemList(const std::string& text, char separator);

// The piece at `index`, or an empty text past the end (missing values read as 0).
const std::string& itemListPiece(const std::vector<std::string>& pieces, size_t index);
