#pragma once

#include <string>
#include <vector>

// Sub-lists inside a message item: ";" records, "#" fields, "," values. Every separator ends
// one piece, so N separators give N + 1 pieces and an empty text gives one empty piece.
std::vector<std::string> ddzSplit(const std::string& text, char separator);

// The piece at index, or an empty text (read as 0) when the list is shorter.
const std::string& ddzPiece(const std::vector<std::string>& pieces, size_t index);
