#pragma once

// The image names of the playing cards by server card code: 0 the back, 1 to 13 clubs, 14 to 26
// diamonds, 27 to 39 hearts, 40 to 52 spades, 53 and 54 the small and big joker.  The names are
// sprite frames of the card sheet "CardRes".
constexpr int kCardImageCount = 55;
extern const char* const CARD_IMAGES[kCardImageCount];

// True for a code the table names (0 to 54).
bool isCardCode(int code);
// The image of a card code; a code outside the table gives the card back (with a log line), so a
// bad code from a server never reads past the table.
const char* cardImageName(int code);
