#pragma once
// The text of one line of the roulette's history panel.
#include "UP/UPNumbers.h"

#include <string>

#include <array>

// The six fields of a line: the number, then its colour, parity, size, column and dozen words from
// the text table ("-" for each class of 0).  Each goes into its own column's label.
std::array<std::string, 6> historyLineFields(const UPNumberClasses& classes);
