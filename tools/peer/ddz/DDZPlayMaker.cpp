/*
 * Deals random cards and random plays out of a deck the caller owns. ddzMakePlay finds the row for
 * a type in kShapes, buildShape picks card values for it, takeValue pulls the cards, and
 * getCardType has to confirm the result. Plays are built on a copy of the deck that is written
 * back only on success. Taking a card moves the last card into its place, so the order of a deck
 * is not kept.
 */
#include "peer/ddz/DDZPlayMaker.h"

#include <algorithm>
#include <cstring>

const unsigned char kDDZPlayTypes[] = {1, 2, 4, 7, 8, 10, 12, 14, 16, 18, 20, 23, 24, 25, 26, 28, 32, 36, 39, 41};
// sizeof gives the count only because the elements are single bytes.
const int kDDZPlayTypeCount = static_cast<int>(sizeof(kDDZPlayTypes));

namespace {

// A play has run * (group + singlesPerGroup + 2 * pairsPerGroup) cards. Type 18 with a run of 2
// has 2 * (3 + 2) = 10.
struct PlayShape {
    unsigned char type;
    int group;            // cards per main value
    int minRun, maxRun;   // number of main values, consecutive when more than one
    int singlesPerGroup;
    int pairsPerGroup;
};

// The longest runs keep plays within 20 cards: type 16 at run 5 gives 5 * (3 + 1) = 20.
const PlayShape kShapes[] = {
    {1, 1, 1, 1, 0, 0},  {2, 2, 1, 1, 0, 0},  {4, 1, 5, 12, 0, 0}, {7, 3, 1, 1, 0, 0},  {8, 3, 1, 1, 1, 0},
    {10, 3, 1, 1, 0, 1}, {12, 2, 3, 10, 0, 0}, {14, 3, 2, 6, 0, 0}, {16, 3, 2, 5, 1, 0}, {18, 3, 2, 4, 2, 0},
    {20, 3, 2, 4, 0, 1}, {23, 4, 1, 1, 1, 0},  {24, 4, 1, 1, 2, 0}, {25, 4, 1, 1, 0, 1}, {26, 4, 1, 1, 0, 2},
    {28, 4, 2, 3, 0, 0}, {32, 4, 2, 3, 2, 0},  {36, 4, 2, 2, 0, 2}, {39, 4, 1, 1, 0, 0},
};

int randomInt(std::mt19937& rng, int low, int high)
{
    return std::uniform_int_distribution<int>(low, high)(rng);
}

// Takes k random cards of one logic value out of the deck; false when it holds fewer.
bool takeValue(std::mt19937& rng, const DDZGameLogic& logic, int value, int k, unsigned char* deck, int& deckCount,
               unsigned char* out, int& outCount)
{
    int positions[DDZ_CARD_BUFFER];
    int found = 0;
    for (int i = 0; i < deckCount; ++i)
        if (logic.getLogicValue(deck[i], false) == value)
            positions[found++] = i;
    // Checked before the deck is touched, so a failed call changes neither deck nor out.
    if (found < k)
        return false;
    std::shuffle(positions, positions + found, rng);
    // Highest position first, so that the last card moved into a gap is never one still to be
    // taken. With 5 cards and positions 4 and 1, taking 1 first would move card 4 away before its
    // turn.
    std::sort(positions, positions + k, [](int a, int b) { return a > b; });
    for (int i = 0; i < k; ++i) {
        out[outCount++] = deck[positions[i]];
        deck[positions[i]] = deck[--deckCount];
    }
    return true;
}

// On false, deck and out may already be partly changed, so the caller must pass a copy of its
// deck.
bool buildShape(std::mt19937& rng, const DDZGameLogic& logic, const PlayShape& shape, unsigned char* deck,
                int& deckCount, unsigned char* out, int& outCount)
{
    bool used[DDZ_VALUE_SLOTS] = {};
    const int run = randomInt(rng, shape.minRun, shape.maxRun);
    // Runs end at the ace. A lone single may be a joker, but pairs and larger groups stop at the
    // two, since a full deck has one of each joker.
    const int highest = run > 1 ? DDZ_VALUE_ACE : (shape.group == 1 ? DDZ_VALUE_BIG_JOKER : DDZ_VALUE_TWO);
    const int start = randomInt(rng, 3, highest - run + 1);
    for (int v = start; v < start + run; ++v) {
        used[v] = true;
        if (!takeValue(rng, logic, v, shape.group, deck, deckCount, out, outCount))
            return false;
    }
    const int singles = shape.singlesPerGroup * run;
    const int pairs = shape.pairsPerGroup * run;
    // Singles are picked first, then pairs. Marking values in used keeps an attached card from
    // enlarging a main group or doubling another attachment.
    for (int i = 0; i < singles + pairs; ++i) {
        const bool pair = i >= singles;
        int candidates[DDZ_VALUE_SLOTS];
        int count = 0;
        for (int v = 3; v <= (pair ? DDZ_VALUE_TWO : DDZ_VALUE_BIG_JOKER); ++v)
            if (!used[v])
                candidates[count++] = v;
        if (count == 0)
            return false;
        const int v = candidates[randomInt(rng, 0, count - 1)];
        used[v] = true;
        if (!takeValue(rng, logic, v, pair ? 2 : 1, deck, deckCount, out, outCount))
            return false;
    }
    return true;
}

} // namespace

int ddzFullDeck(unsigned char* deck)
{
    int count = 0;
    for (int suit = 0; suit < 4; ++suit)
        for (int rank = 1; rank <= 13; ++rank)
            deck[count++] = static_cast<unsigned char>((suit << 4) | rank);
    deck[count++] = DDZ_SMALL_JOKER;
    deck[count++] = DDZ_BIG_JOKER;
    return count;
}

int ddzDrawCards(std::mt19937& rng, unsigned char* deck, int& deckCount, int count, unsigned char* out)
{
    int taken = 0;
    while (taken < count && deckCount > 0) {
        const int i = randomInt(rng, 0, deckCount - 1);
        out[taken++] = deck[i];
        deck[i] = deck[--deckCount];
    }
    return taken;
}

int ddzMakePlay(std::mt19937& rng, unsigned char type, unsigned char* deck, int& deckCount, unsigned char* out)
{
    const DDZGameLogic logic;
    if (type == DDZ_TYPE_ROCKET) {
        int outCount = 0;
        // Works on a copy, so a deck with just one of the jokers keeps it.
        unsigned char copy[DDZ_CARD_BUFFER];
        int copyCount = deckCount;
        std::memcpy(copy, deck, static_cast<size_t>(deckCount));
        if (!takeValue(rng, logic, DDZ_VALUE_SMALL_JOKER, 1, copy, copyCount, out, outCount) ||
            !takeValue(rng, logic, DDZ_VALUE_BIG_JOKER, 1, copy, copyCount, out, outCount))
            return 0;
        std::memcpy(deck, copy, static_cast<size_t>(copyCount));
        deckCount = copyCount;
        return outCount;
    }
    for (const PlayShape& shape : kShapes) {
        if (shape.type != type)
            continue;
        // Random choices may miss the type (a value the deck lacks); try again on a fresh copy.
        for (int attempt = 0; attempt < 64; ++attempt) {
            unsigned char copy[DDZ_CARD_BUFFER];
            int copyCount = deckCount;
            std::memcpy(copy, deck, static_cast<size_t>(deckCount));
            int outCount = 0;
            if (buildShape(rng, logic, shape, copy, copyCount, out, outCount) &&
                logic.getCardType(out, outCount) == type) {
                std::memcpy(deck, copy, static_cast<size_t>(copyCount));
                deckCount = copyCount;
                return outCount;
            }
        }
        // Reached after 64 failed attempts; the deck is unchanged, but out may hold leftover
        // cards.
        return 0;
    }
    return 0;
}
