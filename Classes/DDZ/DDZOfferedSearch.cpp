// Searches for plays that the type table never produces: suited straights, planes whose
// pairs form a run of their own, and five-ten-king.

#include "DDZ/DDZGameLogic.h"

#include "DDZ/DDZValueCounts.h"

#include <cstring>
#include <initializer_list>

namespace {

constexpr int kFive = 5;
constexpr int kTen = 10;
constexpr int kKing = 13;

int faceOf(unsigned char card)
{
    return (card & 0x0F) + 1;
}

bool isFiveTenOrKing(unsigned char card)
{
    const int face = faceOf(card);
    return face == kFive || face == kTen || face == kKing;
}

} // namespace

// Splits the hand by suit and lets searchRun look for a run of targetCount single cards above the
// lowest one of the target. Suits are tried in the order of their nibble and the first that holds
// a run wins. The suit of the target plays no part.
bool DDZGameLogic::searchSuitedStraight(const unsigned char* hand, int handCount, const unsigned char* target,
                                        int targetCount, unsigned char* out, int& outCount) const
{
    outCount = 0;
    handCount = ddzClampCount(hand, handCount);
    targetCount = ddzClampCount(target, targetCount);
    unsigned char copy[DDZ_CARD_BUFFER];
    // Bombs have to go before the split: within one suit their cards stand alone and would no
    // longer show as a bomb.
    const int remaining = ddzCopyWithoutBombs(*this, hand, handCount, copy);
    for (unsigned char suit = 0x00; suit <= 0x30; suit = static_cast<unsigned char>(suit + 0x10)) {
        unsigned char suited[DDZ_CARD_BUFFER];
        const int suitedCount = collectSuit(copy, remaining, suited, suit);
        if (searchRun(suited, suitedCount, target, targetCount, out, outCount, 1, false))
            return true;
    }
    return false;
}

// The triples must be higher than those of the target, while the pairs just have to be a run of
// the right length. out is written after both parts are found, so a failure leaves outCount at 0.
bool DDZGameLogic::searchPlaneWithPairRun(const unsigned char* hand, int handCount, const unsigned char* target,
                                          int targetCount, unsigned char* out, int& outCount) const
{
    outCount = 0;
    unsigned char run[DDZ_CARD_BUFFER];
    int runCount = 0;
    unsigned char rest[DDZ_CARD_BUFFER];
    int restCount = 0;
    if (!ddzFindPlaneRun(*this, hand, handCount, target, targetCount, run, runCount, rest, restCount))
        return false;
    // For 3-3-3-4-4-4-5-5-6-6 two values are held twice, so 4 pair cards are wanted from what the
    // triples leave over. A target without pairs asks for 0 cards, which searchRun refuses.
    const int pairCards = 2 * countValuesWithCount(target, targetCount, 2);
    unsigned char pairs[DDZ_CARD_BUFFER];
    int pairCount = 0;
    if (!searchRun(rest, restCount, nullptr, pairCards, pairs, pairCount, 2, true))
        return false;
    // Fails when the target has cards beside its triples and pairs, since those were not searched
    // for.
    if (runCount + pairCount != targetCount)
        return false;
    std::memcpy(out, run, static_cast<size_t>(runCount));
    std::memcpy(out + runCount, pairs, static_cast<size_t>(pairCount));
    outCount = targetCount;
    return true;
}

bool DDZGameLogic::searchFiveTenKing(const unsigned char* hand, int count, unsigned char* out, int& outCount,
                                     bool suitedOnly) const
{
    outCount = 0;
    count = ddzClampCount(hand, count);
    // The 5s, 10s and Ks by suit; a card is used once.
    unsigned char bySuit[4][3] = {};
    int held = 0;
    for (int i = 0; i < count; ++i) {
        if (!isFiveTenOrKing(hand[i]) || (hand[i] >> 4) > 3)
            continue;
        const int face = faceOf(hand[i]);
        const int slot = face == kFive ? 0 : (face == kTen ? 1 : 2);
        // A zero byte stands for an empty slot. A stored card cannot be zero, because its low
        // nibble is 4, 9 or 12.
        bySuit[hand[i] >> 4][slot] = hand[i];
        ++held;
    }
    if (held < 3)
        return false;

    bool setAside[4] = {};
    for (int suit = 0; suit < 4; ++suit) {
        const bool complete = bySuit[suit][0] && bySuit[suit][1] && bySuit[suit][2];
        if (complete && suitedOnly) {
            for (int slot = 0; slot < 3; ++slot)
                out[outCount++] = bySuit[suit][slot];
            return true;
        }
        // A suit with all three cards is kept back for a suited play. The mixed set then comes
        // from the other suits, none of which holds all three, so it can never be a suited one.
        setAside[suit] = complete;
    }
    if (suitedOnly)
        return false;

    unsigned char picked[3] = {};
    // Each slot takes the first suit that has the card. A hand whose one 10 lies in a kept suit
    // gets no mixed set.
    for (int slot = 0; slot < 3; ++slot)
        for (int suit = 0; suit < 4 && picked[slot] == 0; ++suit)
            if (!setAside[suit])
                picked[slot] = bySuit[suit][slot];
    if (!picked[0] || !picked[1] || !picked[2])
        return false;
    std::memcpy(out, picked, 3);
    outCount = 3;
    return true;
}

bool DDZGameLogic::hasFiveTenKing(const unsigned char* cards, int count) const
{
    count = ddzClampCount(cards, count);
    bool five = false;
    bool ten = false;
    bool other = false;
    for (int i = 0; i < count; ++i) {
        const int face = faceOf(cards[i]);
        five = five || face == kFive;
        ten = ten || face == kTen;
        other = other || (face != kFive && face != kTen);
    }
    return five && ten && other;
}

void DDZGameLogic::pickFiveTenKing(const unsigned char* cards, int count, unsigned char* out, int& outCount) const
{
    outCount = 0;
    count = ddzClampCount(cards, count);
    int five = -1;
    int ten = -1;
    int other = -1;
    // Later matches replace earlier ones, so each index ends on the last such card in the given
    // order.
    for (int i = 0; i < count; ++i) {
        const int face = faceOf(cards[i]);
        if (face == kFive)
            five = i;
        else if (face == kTen)
            ten = i;
        else
            other = i;
    }
    // Only cards that exist are handed out; a missing one shortens the result.
    for (int index : {five, ten, other})
        if (index >= 0)
            out[outCount++] = cards[index];
}
