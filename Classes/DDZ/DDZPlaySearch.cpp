// Comparison of plays, the beating search behind the hint button and the completion of a
// clicked or swiped selection. Every search works on copies in 54-byte stack buffers.

#include "DDZ/DDZGameLogic.h"

#include "DDZ/DDZValueCounts.h"

#include <cstring>

namespace {

// searchRun needs the count as a length even when there are no target cards, so this limits the
// number alone.
int clampTargetCount(int count)
{
    if (count <= 0)
        return 0;
    return count > DDZ_CARD_BUFFER ? DDZ_CARD_BUFFER : count;
}

// Writes behind what out already holds and moves outCount on. There is no bounds check, so the
// caller must leave room.
void append(unsigned char* out, int& outCount, const unsigned char* cards, int count)
{
    std::memcpy(out + outCount, cards, static_cast<size_t>(count));
    outCount += count;
}

// Compares whole card bytes, so the suit has to match too.
bool holds(const unsigned char* cards, int count, unsigned char card)
{
    for (int i = 0; i < count; ++i)
        if (cards[i] == card)
            return true;
    return false;
}

// A hint chain on one click ends long before this: every hint beats the one before it.
constexpr int kMaxHintChain = 64;

} // namespace

// ---------------------------------------------------------------- comparison

bool DDZGameLogic::compareCards(const unsigned char* play, int playCount, const unsigned char* target,
                                int targetCount, const unsigned char*, int, bool freeLead) const
{
    playCount = ddzClampCount(play, playCount);
    targetCount = ddzClampCount(target, targetCount);
    // The play is judged before anything else, so an invalid set fails even on a free lead.
    const unsigned char playType = getCardType(play, playCount);
    if (playType == DDZ_TYPE_INVALID)
        return false;
    // Has to come before the target is looked at, because a free lead has no play to beat and any
    // valid set will do.
    if (freeLead)
        return true;
    const unsigned char targetType = getCardType(target, targetCount);
    // Type codes work as ranks here: a play with a lower code than the target cannot beat it.
    if (targetType > playType)
        return false;

    const DDZValueCounts p(play, playCount);
    const DDZValueCounts t(target, targetCount);
    const bool sameLength = playCount == targetCount;

    if (targetType < playType) {
        if (playType >= 37)   // bombs and the rocket beat every lower kind
            return true;
        if (!sameLength)
            return false;
        // Two kinds can answer a kind with a lower code when the lengths are equal: attached pairs
        // against attached loose cards. The triples or the quad decide, not the attachments. Other
        // mixes of kinds fail below.
        if (targetType == DDZ_TYPE_PLANE_TWO && playType == DDZ_TYPE_PLANE_PAIRS)
            return t.highestHeld(3) < p.highestHeld(3);
        if (targetType == DDZ_TYPE_FOUR_TWO && playType == DDZ_TYPE_FOUR_PAIR)
            return t.highestHeld(4) < p.highestHeld(4);
        return false;
    }

    switch (playType) {
    case DDZ_TYPE_SINGLE:
    case DDZ_TYPE_PAIR:
    case DDZ_TYPE_TRIPLE:
        // These plays hold a single value, so the lowest one names it: a pair of 9s beats a pair
        // of 8s as 8 < 9.
        return t.lowest() < p.lowest();
    case DDZ_TYPE_STRAIGHT:
    case DDZ_TYPE_PAIR_RUN:
    case DDZ_TYPE_PLANE:
    case DDZ_TYPE_QUAD_RUN:
        // Runs of one length are ranked by their low end: 4-5-6-7-8 beats 3-4-5-6-7 as 3 < 4. A
        // longer run does not beat a shorter one.
        return sameLength && t.lowest() < p.lowest();
    case DDZ_TYPE_TRIPLE_ONE:
    case DDZ_TYPE_TRIPLE_PAIR:
        // The attachment does not count: 4-4-4 with a 5 beats 3-3-3 with a K.
        return t.highestHeld(3) < p.highestHeld(3);
    case DDZ_TYPE_PLANE_ONE:
    case DDZ_TYPE_PLANE_TWO:
    case DDZ_TYPE_PLANE_PAIRS:
        return sameLength && t.lowestHeld(3, DDZ_VALUE_TWO) < p.highestHeld(3);
    case DDZ_TYPE_FOUR_ONE:
    case DDZ_TYPE_FOUR_TWO:
    case DDZ_TYPE_FOUR_PAIR:
    case DDZ_TYPE_FOUR_TWO_PAIRS:
        return t.highestHeld(4) < p.highestHeld(4);
    case DDZ_TYPE_QUAD_RUN_TWO:
    case DDZ_TYPE_QUAD_RUN_PAIRS:
        return sameLength && t.lowestHeld(4, DDZ_VALUE_TWO) < p.highestHeld(4);
    case DDZ_TYPE_BOMB:
        // More cards beat fewer whatever the value, so five 4s beat four Ks. The value decides
        // between bombs of equal size.
        if (playCount != targetCount)
            return playCount > targetCount;
        return t.lowest() < p.lowest();
    default:   // the rocket is never beaten
        return false;
    }
}

// ---------------------------------------------------------------- hints

bool DDZGameLogic::findHint(const unsigned char* hand, int handCount, const unsigned char* target,
                            int targetCount, unsigned char* out, int& outCount, bool freeLead) const
{
    // Success shows in outCount alone; the return value is true even when nothing was found.
    outCount = 0;
    handCount = ddzClampCount(hand, handCount);
    targetCount = ddzClampCount(target, targetCount);
    if (freeLead) {
        // The last card of the hand sets the value to lead, so a hand sorted from high to low
        // leads from its low end.
        if (handCount > 0)
            collectSameValue(hand, handCount, out, outCount, hand[handCount - 1]);
        return true;
    }
    searchBeating(hand, handCount, target, targetCount, out, outCount);
    // The last gate before a hint is shown. If the target is four 9s and the hand's one bomb is
    // four 5s, the search still brings the 5s and they are dropped here.
    if (outCount > 0 && !compareCards(out, outCount, target, targetCount, hand, handCount, false))
        outCount = 0;
    return true;
}

bool DDZGameLogic::searchBeating(const unsigned char* hand, int handCount, const unsigned char* target,
                                 int targetCount, unsigned char* out, int& outCount) const
{
    outCount = 0;
    handCount = ddzClampCount(hand, handCount);
    targetCount = ddzClampCount(target, targetCount);
    // The kind of the target picks the search. Each search reports a miss through outCount 0,
    // which lets the later fallbacks run.
    const unsigned char type = getCardType(target, targetCount);

    switch (type) {
    case DDZ_TYPE_SINGLE:
    case DDZ_TYPE_PAIR:
    case DDZ_TYPE_TRIPLE:
    case DDZ_TYPE_BOMB: {
        // First answer with a value the hand holds exactly as often as the target.
        unsigned char groups[DDZ_CARD_BUFFER];
        const int groupCards = collectGroups(hand, handCount, groups, targetCount);
        if (groupCards > 0) {
            const int offset = findGreaterGroup(groups, groupCards, target[0], targetCount);
            // The group at the returned offset is checked again and taken only if it is really
            // higher than the target.
            if (ddzLogicValue(groups[offset]) > ddzLogicValue(target[0]))
                append(out, outCount, groups + offset, targetCount);
        }
        break;
    }
    case DDZ_TYPE_STRAIGHT:
        searchRun(hand, handCount, target, targetCount, out, outCount, 1, false);
        break;
    case DDZ_TYPE_PAIR_RUN:
        searchRun(hand, handCount, target, targetCount, out, outCount, 2, false);
        break;
    case DDZ_TYPE_PLANE:
        searchRun(hand, handCount, target, targetCount, out, outCount, 3, false);
        break;
    case DDZ_TYPE_TRIPLE_ONE:
        // The last argument picks the attachment: 1 for loose cards, 3 for a pair.
        searchTriple(hand, handCount, target, targetCount, out, outCount, 1);
        break;
    case DDZ_TYPE_TRIPLE_PAIR:
        searchTriple(hand, handCount, target, targetCount, out, outCount, 3);
        break;
    case DDZ_TYPE_PLANE_ONE:
        if (!searchPlane(hand, handCount, target, targetCount, out, outCount, 1) &&
            !searchPlane(hand, handCount, target, targetCount, out, outCount, 2))
            searchPlane(hand, handCount, target, targetCount, out, outCount, 3);
        break;
    case DDZ_TYPE_PLANE_TWO:
        if (!searchPlane(hand, handCount, target, targetCount, out, outCount, 2))
            searchPlane(hand, handCount, target, targetCount, out, outCount, 3);
        break;
    case DDZ_TYPE_PLANE_PAIRS:
        searchPlane(hand, handCount, target, targetCount, out, outCount, 3);
        break;
    // Kinds without a case of their own, such as a quad with attachments, are answered by the
    // bombs and the rocket below.
    default:
        break;
    }

    // A search of the kind can assemble a set that does not beat the target (a plane whose
    // single attachments are a whole triple); drop it so that a bomb or the rocket still answers.
    if (outCount > 0 && !compareCards(out, outCount, target, targetCount, hand, handCount, false))
        outCount = 0;
    if (outCount == 0) {
        // Splitting comes after the exact groups. Against a single 8, a hand with a lone J and two
        // 9s answers with the J; with the 9s alone it gives one of them.
        if (type == DDZ_TYPE_SINGLE || type == DDZ_TYPE_PAIR)
            searchSplitGroup(hand, handCount, out, outCount, target, targetCount);
        else if (type == DDZ_TYPE_BOMB)
            searchBomb(hand, handCount, out, outCount, targetCount + 1);
    }
    // This fallback ignores the target; findHint drops a bomb that is too low.
    if (outCount == 0)
        searchBombOrRocket(hand, handCount, out, outCount, target, targetCount);
    return true;
}

// ---------------------------------------------------------------- searches of a kind

bool DDZGameLogic::searchRun(const unsigned char* hand, int handCount, const unsigned char* target,
                             int targetCount, unsigned char* out, int& outCount, int n, bool fromLowest) const
{
    outCount = 0;
    handCount = ddzClampCount(hand, handCount);
    targetCount = clampTargetCount(targetCount);
    // Without fromLowest the target supplies the value to beat, so it must be there.
    if (n <= 0 || (!fromLowest && target == nullptr))
        return false;
    // targetCount is the number of cards wanted, also when there is no target: 6 cards with n 2
    // ask for 3 neighbouring values.
    const int length = targetCount / n;
    if (length <= 0)
        return false;

    // Never break a bomb for a run.
    unsigned char copy[DDZ_CARD_BUFFER];
    const int remaining = ddzCopyWithoutBombs(*this, hand, handCount, copy);
    sortCardList(copy, nullptr, remaining, true);
    const DDZValueCounts counts(copy, remaining);

    // The scan begins one above this value. Against 3-4-5-6-7 it begins at 4; with fromLowest it
    // begins at 3.
    const int start = fromLowest ? 2 : lowestValueWithCount(target, targetCount, n);
    int window = 0;
    int first = 0;
    // Counts neighbouring values and starts over at a gap, stopping as soon as the window is full,
    // so the lowest fitting run wins. For length 5 and a hand of 4-5-6-8-9-10-J-Q the window
    // reaches 3, is cleared at 7 and fills from 8 to Q. The scan ends at the A, so a 2 or a joker
    // never joins.
    for (int v = start + 1; v <= DDZ_VALUE_ACE && window < length; ++v) {
        // A larger group may lend cards: a straight can take one card out of a pair or a triple.
        if (counts.n[v] >= n) {
            if (window == 0)
                first = v;
            ++window;
        } else {
            window = 0;
        }
    }
    if (window < length)
        return false;

    for (int v = first; v < first + length; ++v) {
        int taken = 0;
        // Takes the first n cards of this value; any others stay in the hand.
        for (int i = 0; i < remaining && taken < n; ++i) {
            if (ddzLogicValue(copy[i]) == v) {
                out[outCount++] = copy[i];
                ++taken;
            }
        }
    }
    // Catches a count that n does not divide: 7 cards with n 2 give length 3 and 6 cards, which is
    // not what was asked for.
    if (outCount != targetCount) {
        outCount = 0;
        return false;
    }
    return true;
}

namespace {

// Attachments of a triple or a plane with single cards: singles first, then cards of pairs,
// then cards of triples when those cover the rest; lowest values first, quads never.
void takeLooseCards(const DDZGameLogic& logic, const unsigned char* cards, int count, int need, unsigned char* out,
                    int& outCount)
{
    unsigned char groups[DDZ_CARD_BUFFER];
    for (int size = 1; size <= 2 && need > 0; ++size) {
        const int available = logic.collectGroups(cards, count, groups, size);
        // Takes no more than is still needed, which may be half a pair. With need 4 and a hand of
        // 5-7-7-9-9-9 the size loop gives 5-7-7, and one 9 fills the rest.
        const int take = available < need ? available : need;
        append(out, outCount, groups, take);
        need -= take;
    }
    if (need > 0) {
        const int available = logic.collectGroups(cards, count, groups, 3);
        // If the triples cannot cover the rest, nothing is added. The set stays short and the
        // caller's length check rejects it.
        if (available >= need)
            append(out, outCount, groups, need);
    }
}

} // namespace

// Answers a triple with one card or a pair attached. The triple comes from values held exactly
// three times, so a quad is not broken for it, and the attachments are taken from what remains.
// Cards that cannot be completed to targetCount are given up, which leaves room for a bomb.
bool DDZGameLogic::searchTriple(const unsigned char* hand, int handCount, const unsigned char* target,
                                int targetCount, unsigned char* out, int& outCount, int kind) const
{
    outCount = 0;
    handCount = ddzClampCount(hand, handCount);
    targetCount = ddzClampCount(target, targetCount);
    if (handCount < targetCount || targetCount < 3)
        return false;
    const unsigned char tripleValue = highestValueWithCount(target, targetCount, 3);
    // Value 0 means that the target holds no triple.
    if (tripleValue == 0)
        return false;
    // findGreaterGroup wants a card, not a value. target[0] may be the attachment, so a card of
    // the triple itself is looked up.
    unsigned char markerCard = 0;
    for (int i = 0; i < targetCount; ++i) {
        if (ddzLogicValue(target[i]) == tripleValue) {
            markerCard = target[i];
            break;
        }
    }

    unsigned char groups[DDZ_CARD_BUFFER];
    const int groupCards = collectGroups(hand, handCount, groups, 3);
    if (groupCards == 0)
        return false;
    const int offset = findGreaterGroup(groups, groupCards, markerCard, 3);
    if (ddzLogicValue(groups[offset]) <= tripleValue)
        return false;

    unsigned char copy[DDZ_CARD_BUFFER];
    // Works on a copy, because hand is read-only and the chosen triple must not serve as its own
    // attachment.
    std::memcpy(copy, hand, static_cast<size_t>(handCount));
    removeCards(groups + offset, 3, copy, handCount);
    const int remaining = handCount - 3;
    append(out, outCount, groups + offset, 3);
    const int need = targetCount - 3;

    if (kind == 1 || kind == 2) {
        takeLooseCards(*this, copy, remaining, need, out, outCount);
    } else if (kind == 3) {
        unsigned char others[DDZ_CARD_BUFFER];
        int available = collectGroups(copy, remaining, others, 2);
        // With no plain pair left, two cards of another triple serve as the pair.
        if (available == 0)
            available = collectGroups(copy, remaining, others, 3);
        if (available >= 2 && need >= 2)
            append(out, outCount, others, 2);
    }
    if (outCount != targetCount) {
        outCount = 0;
        return false;
    }
    return true;
}

// Finds the triples that answer a plane and puts the rest of the hand into rest for the
// attachments. handCount and targetCount are clamped in place, and the callers rely on this for
// their own arithmetic.
bool ddzFindPlaneRun(const DDZGameLogic& logic, const unsigned char* hand, int& handCount,
                     const unsigned char* target, int& targetCount, unsigned char* run, int& runCount,
                     unsigned char* rest, int& restCount)
{
    handCount = ddzClampCount(hand, handCount);
    targetCount = ddzClampCount(target, targetCount);
    if (handCount < targetCount)
        return false;
    unsigned char triples[DDZ_CARD_BUFFER];
    const int tripleCards = logic.collectGroups(target, targetCount, triples, 3);
    // Six cards are two triples, the shortest plane.
    if (tripleCards < 6)
        return false;
    runCount = 0;
    // The target's triples alone set the length and the value to beat. For 3-3-3-4-4-4 with two
    // loose cards that is 6 cards, so two neighbouring triples from 4 up are wanted.
    if (!logic.searchRun(hand, handCount, triples, tripleCards, run, runCount, 3, false))
        return false;
    std::memcpy(rest, hand, static_cast<size_t>(handCount));
    logic.removeCards(run, runCount, rest, handCount);
    restCount = handCount - runCount;
    return true;
}

// Puts a higher run of triples first in out and adds attachments until the length of the target is
// reached. Kinds 1 and 2 take loose cards, kind 3 takes pairs. An incomplete set gives outCount 0.
bool DDZGameLogic::searchPlane(const unsigned char* hand, int handCount, const unsigned char* target,
                               int targetCount, unsigned char* out, int& outCount, int kind) const
{
    outCount = 0;
    unsigned char run[DDZ_CARD_BUFFER];
    int runCount = 0;
    unsigned char copy[DDZ_CARD_BUFFER];
    int remaining = 0;
    if (!ddzFindPlaneRun(*this, hand, handCount, target, targetCount, run, runCount, copy, remaining))
        return false;
    append(out, outCount, run, runCount);
    // The number of attached cards: 8 cards with a run of 6 leave 2.
    int need = targetCount - runCount;

    if (kind == 1 || kind == 2) {
        takeLooseCards(*this, copy, remaining, need, out, outCount);
    } else if (kind == 3 && need > 0) {
        unsigned char pairs[DDZ_CARD_BUFFER];
        const int pairCards = collectGroups(copy, remaining, pairs, 2);
        const int take = pairCards < need ? pairCards : need;
        append(out, outCount, pairs, take);
        need -= take;
        if (need > 0) {
            unsigned char heads[DDZ_CARD_BUFFER];
            int headCards = 0;
            // After the plain pairs, two cards of each remaining triple count as a pair. With need
            // 4 and a rest of 7-7-9-9-9 the result is 7-7-9-9.
            collectGroupHeads(copy, remaining, heads, headCards, 3, 2);
            if (headCards >= need)
                append(out, outCount, heads, need);
        }
    }
    if (outCount != targetCount) {
        outCount = 0;
        return false;
    }
    return true;
}

// Breaks a larger group to beat a single or a pair, using the lowest value that fits. It is meant
// to run after the exact groups have failed, because it skips them.
bool DDZGameLogic::searchSplitGroup(const unsigned char* hand, int handCount, unsigned char* out, int& outCount,
                                    const unsigned char* target, int targetCount) const
{
    outCount = 0;
    handCount = ddzClampCount(hand, handCount);
    targetCount = ddzClampCount(target, targetCount);
    if (targetCount == 0)
        return false;
    const DDZValueCounts counts(hand, handCount);
    for (int v = ddzLogicValue(target[0]) + 1; v < DDZ_VALUE_SLOTS; ++v) {
        // A group has to be larger than the target but no bomb. For a single that means a pair or
        // a triple, for a pair just a triple.
        if (counts.n[v] <= targetCount || counts.n[v] >= 4)
            continue;
        for (int i = 0; i < handCount && outCount < targetCount; ++i)
            if (ddzLogicValue(hand[i]) == v)
                out[outCount++] = hand[i];
        return true;
    }
    return false;
}

// Builds a set of targetCount equal cards around the clicked one, where a hint would choose the
// cards itself. The clicked value has to be higher than that of the target.
bool DDZGameLogic::completeWithSameValue(const unsigned char* hand, int handCount, unsigned char* out,
                                         int& outCount, const unsigned char* target, int targetCount,
                                         unsigned char clickedCard) const
{
    outCount = 0;
    handCount = ddzClampCount(hand, handCount);
    targetCount = ddzClampCount(target, targetCount);
    if (targetCount == 0 || handCount == 0)
        return false;
    const unsigned char value = ddzLogicValue(clickedCard);
    if (value <= ddzLogicValue(target[0]))
        return false;
    if (DDZValueCounts(hand, handCount).n[value] >= 4)   // a bomb is not split
        return false;
    out[outCount++] = clickedCard;
    // Fills up from the back of the hand. Against two 8s, a click on one of three 9s gives that 9
    // and the one of the others nearest the end.
    for (int i = handCount - 1; i >= 0 && outCount < targetCount; --i)
        if (hand[i] != clickedCard && ddzLogicValue(hand[i]) == value)
            out[outCount++] = hand[i];
    // Too few cards of the value, such as a lone 9 against two 8s.
    if (outCount != targetCount) {
        outCount = 0;
        return false;
    }
    return true;
}

// Tries sizes upward, so the smallest bomb goes first and the rocket is saved until no bomb is
// left. minimum may skip sizes: 5 passes over four of a kind.
bool DDZGameLogic::searchBomb(const unsigned char* hand, int handCount, unsigned char* out, int& outCount,
                              int minimum) const
{
    outCount = 0;
    handCount = ddzClampCount(hand, handCount);
    unsigned char groups[DDZ_CARD_BUFFER];
    for (int size = minimum < 4 ? 4 : minimum; size <= 8; ++size) {
        if (collectGroups(hand, handCount, groups, size) > 0) {
            append(out, outCount, groups, size);
            return true;
        }
    }
    return searchRocket(hand, handCount, out, outCount);
}

bool DDZGameLogic::searchRocket(const unsigned char* hand, int handCount, unsigned char* out, int& outCount) const
{
    outCount = 0;
    handCount = ddzClampCount(hand, handCount);
    // Each joker must be there exactly once.
    if (countCard(hand, handCount, DDZ_SMALL_JOKER) != 1 || countCard(hand, handCount, DDZ_BIG_JOKER) != 1)
        return false;
    out[outCount++] = DDZ_SMALL_JOKER;
    out[outCount++] = DDZ_BIG_JOKER;
    return true;
}

bool DDZGameLogic::searchBombOrRocket(const unsigned char* hand, int handCount, unsigned char* out, int& outCount,
                                      const unsigned char*, int) const
{
    return searchBomb(hand, handCount, out, outCount, 4);
}

// Copies the hand and removes its bombs, so that a run cannot use their cards. handCount has to be
// clamped already, as it is the size of the copy; out needs as much room. Returns the number of
// cards left.
int ddzCopyWithoutBombs(const DDZGameLogic& logic, const unsigned char* hand, int handCount, unsigned char* out)
{
    std::memcpy(out, hand, static_cast<size_t>(handCount));
    unsigned char bombs[DDZ_CARD_BUFFER];
    int bombCount = 0;
    logic.extractBombCards(out, handCount, bombs, bombCount, 4);
    int remaining = handCount;
    // The count drops only if the removal took place; otherwise the copy still holds the whole
    // hand.
    if (bombCount > 0 && logic.removeCards(bombs, bombCount, out, handCount) > 0)
        remaining -= bombCount;
    return remaining;
}

int DDZGameLogic::extractBombCards(const unsigned char* cards, int count, unsigned char* out, int& outCount,
                                   int minimum) const
{
    outCount = 0;
    count = ddzClampCount(cards, count);
    if (minimum <= 0)
        return 0;
    const DDZValueCounts counts(cards, count);
    // Sizes are tried from minimum upward, and the first one held decides which groups are taken.
    for (int size = minimum; size <= count; ++size) {
        if (counts.valuesHeld(size) > 0) {
            outCount = collectGroups(cards, count, out, size);
            break;
        }
    }
    return outCount;
}

// which is 1 for the lowest card and 255 for the highest. Among equal values the first one stays.
// Gives DDZ_NO_CARD when the list is empty or all its cards are skipped.
unsigned char DDZGameLogic::pickLowHighCard(const unsigned char* cards, int count, int which,
                                            bool skipTwosAndJokers) const
{
    count = ddzClampCount(cards, count);
    unsigned char picked = DDZ_NO_CARD;
    unsigned char pickedValue = 0;
    for (int i = 0; i < count; ++i) {
        const unsigned char value = ddzLogicValue(cards[i]);
        if (skipTwosAndJokers && value >= DDZ_VALUE_TWO)
            continue;
        const bool better = picked == DDZ_NO_CARD || (which == 1 && value < pickedValue) ||
                            (which == 255 && value > pickedValue);
        if (better) {
            picked = cards[i];
            pickedValue = value;
        }
    }
    return picked;
}

// ---------------------------------------------------------------- selection completion

bool DDZGameLogic::completeSwipe(const unsigned char* selection, int count, unsigned char* out, int& outCount) const
{
    outCount = 0;
    count = ddzClampCount(selection, count);
    // Twos and jokers cannot be part of a run, so they must not stretch the span measured below.
    const unsigned char low = pickLowHighCard(selection, count, 1, true);
    const unsigned char high = pickLowHighCard(selection, count, 255, true);
    if (low == DDZ_NO_CARD || high == DDZ_NO_CARD)
        return false;
    const int lowFace = getCardValue(low);
    const int highFace = getCardValue(high);
    const int span = (highFace > lowFace ? highFace - lowFace : lowFace - highFace) + 1;
    // Fewer than three values can hold neither a straight nor the shortest pair run tried here,
    // which has 6 cards.
    if (span < 3)
        return false;

    unsigned char straight[DDZ_CARD_BUFFER];
    int straightCount = 0;
    // The longest straight is tried first. A swipe over 4-5-6-7-8-10 has span 7: lengths 7 and 6
    // fail, and 5 finds 4 to 8.
    for (int length = span; length >= 5; --length)
        if (searchRun(selection, count, nullptr, length, straight, straightCount, 1, true))
            break;
    unsigned char pairs[DDZ_CARD_BUFFER];
    int pairCount = 0;
    // Counts cards instead of values, so span 3 starts at 6 and each step drops one pair.
    for (int cards = 2 * span; cards >= 6; cards -= 2)
        if (searchRun(selection, count, nullptr, cards, pairs, pairCount, 2, true))
            break;

    // Compares the two by the number of values. 3-3-4-4-5-5-6-7 gives a straight of 5 against 3
    // pairs, so the straight wins; five neighbouring pairs are 5 against 5, and the pair run takes
    // all ten cards.
    if (straightCount > 0 && straightCount > pairCount / 2)
        append(out, outCount, straight, straightCount);
    else if (pairCount > 0)
        append(out, outCount, pairs, pairCount);
    return outCount > 0;
}

// Walks up the same chain of hints that repeated presses of the hint button would give and stops
// at the first one holding the clicked card. Just the first card of clicked is used. Without a
// play to beat there is no chain, so nothing is completed.
bool DDZGameLogic::completeClickedCard(const unsigned char* hand, int handCount, const unsigned char* clicked,
                                       int clickedCount, const unsigned char* target, int targetCount,
                                       unsigned char* out, int& outCount) const
{
    outCount = 0;
    handCount = ddzClampCount(hand, handCount);
    clickedCount = ddzClampCount(clicked, clickedCount);
    targetCount = ddzClampCount(target, targetCount);
    if (clickedCount == 0 || targetCount == 0)
        return false;
    const unsigned char type = getCardType(target, targetCount);
    if (type == DDZ_TYPE_INVALID)
        return false;
    const unsigned char card = clicked[0];
    // A pair is built straight from the clicked value, so the player may split a triple even while
    // the hints still offer plain pairs.
    if (type == DDZ_TYPE_PAIR && completeWithSameValue(hand, handCount, out, outCount, target, targetCount, card))
        return true;

    unsigned char current[DDZ_CARD_BUFFER];
    int currentCount = targetCount;
    std::memcpy(current, target, static_cast<size_t>(targetCount));
    // Against a single 8, with 9, J and K in hand and the K clicked, the hints run 9, J, K and the
    // third is returned. The chain ends without a result when no higher play is left.
    for (int step = 0; step < kMaxHintChain; ++step) {
        unsigned char hint[DDZ_CARD_BUFFER];
        int hintCount = 0;
        findHint(hand, handCount, current, currentCount, hint, hintCount, false);
        if (hintCount == 0)
            return false;
        if (holds(hint, hintCount, card)) {
            append(out, outCount, hint, hintCount);
            return true;
        }
        // The hint becomes the play to beat, so the next one has to be higher still.
        std::memcpy(current, hint, static_cast<size_t>(hintCount));
        currentCount = hintCount;
    }
    return false;
}
