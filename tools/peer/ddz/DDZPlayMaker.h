#pragma once

// Random Dou Di Zhu hands and table plays of a chosen type code, for tests, benchmarks and
// scripted peers. Cards are card bytes; a deck is an array of DDZ_CARD_BUFFER bytes with a
// count, and every card handed out is taken out of it.

#include "DDZ/DDZGameLogic.h"

#include <random>

// Fills deck with the 54 cards; returns 54.
int ddzFullDeck(unsigned char* deck);

// Takes count random cards out of the deck into out; returns the number taken.
int ddzDrawCards(std::mt19937& rng, unsigned char* deck, int& deckCount, int count, unsigned char* out);

// Builds a play of the given type code from cards of the deck and takes them out of it.
// Returns the number of cards, 0 when the deck cannot give such a play.
int ddzMakePlay(std::mt19937& rng, unsigned char type, unsigned char* deck, int& deckCount, unsigned char* out);

// Every type code getCardType can produce, invalid excepted.
extern const unsigned char kDDZPlayTypes[];
extern const int kDDZPlayTypeCount;
