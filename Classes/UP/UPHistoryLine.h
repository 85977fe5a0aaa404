#pragma once
// The text of one line of the roulette's history panel.
#include "UP/UPNumbers.h"

#include <string>

// The number, then its colour, parity, size, column and dozen words from the text table, spaced so
// that the columns line up in a fixed-width font.  Built by appending, so words of any length fit.
std::string historyLineText(const UPNumberClasses& classes);
