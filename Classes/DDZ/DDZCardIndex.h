#pragma once

// The server names a card by an index: 0 no card, 1 to 52 suit x 13 + rank (rank 1 the ace,
// 2 to 13 the 2 to the K), 53 the small and 54 the big joker. The client works with card bytes.

constexpr int DDZ_INDEX_COUNT = 55;       // indices 0..54
constexpr int DDZ_NOT_AN_INDEX = 100;     // what a byte that is no card is sent as

// The card byte of a server index; false (card untouched) for an index outside 0 to 54.
bool ddzCardFromIndex(int index, unsigned char& card);

// The server index of a card byte; DDZ_NOT_AN_INDEX for a byte that is no card.
int ddzIndexFromCard(unsigned char card);
