#pragma once
// Texts the one-player betting games (fruit machine, roulette) share.
#include <string>

// The text of a bet check's refusal: 1 the area's limit, 2 the round's total limit, 3 not enough
// coins; empty for any other code.
std::string betRefusalText(int code);

// The text of a server's refusal: statuses -1 to -lastCode each have their own text
// ("SSGoo_Wrong_1" ...), every other status the general one ("SSGoo_Wrong_9").
std::string serverErrorText(int status, int lastCode);

// The text shown when a play is started without any bet.
std::string noBetText();
