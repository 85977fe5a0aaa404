/*
 * Turns presses of the hint button and touches on the own hand into card choices, using the search
 * and comparison methods of DDZGameLogic. A press looks for a play above the hint now held, or
 * above the last play when none is held, so the caller has to carry hintCards, hintCount and
 * hintFound from one press to the next. A finished touch is widened into a whole play where one
 * fits and is handed back as given otherwise.
 */
#include "DDZ/DDZHintCycle.h"

#include "DDZ/DDZValueCounts.h"

#include <cstring>

DDZHintAction ddzAdvanceHint(const DDZGameLogic& logic, const unsigned char* hand, int handCount,
                             const unsigned char* lastCards, int lastCount, unsigned char* hintCards, int& hintCount,
                             bool& hintFound)
{
    if (hintCards == nullptr)
        return DDZHintAction::Keep;
    handCount = ddzClampCount(hand, handCount);
    lastCount = ddzClampCount(lastCards, lastCount);
    hintCount = ddzClampCount(hintCards, hintCount);
    const bool freeLead = lastCount == 0;

    // The search reads hintCards as its target while it writes, so the result needs a buffer of
    // its own.
    unsigned char found[DDZ_CARD_BUFFER];
    int foundCount = 0;
    if (hintCount == 0) {
        logic.findHint(hand, handCount, lastCards, lastCount, found, foundCount, freeLead);
        if (foundCount > 0)
            hintFound = true;
    } else {
        logic.findHint(hand, handCount, hintCards, hintCount, found, foundCount, freeLead);
    }

    std::memset(hintCards, 0, DDZ_CARD_BUFFER);
    std::memcpy(hintCards, found, static_cast<size_t>(foundCount));
    // An empty result sets this to 0, so the next press starts again from the last play.
    hintCount = foundCount;

    if (foundCount > 0)
        return DDZHintAction::Select;
    // A pass is no answer to a free lead; only an empty hand gets here that way.
    if (hintFound || freeLead)
        return DDZHintAction::Keep;
    return DDZHintAction::Pass;
}

int ddzCompleteSelection(const DDZGameLogic& logic, const unsigned char* hand, int handCount,
                         const unsigned char* selected, int selectedCount, const unsigned char* lastCards,
                         int lastCount, unsigned char* out)
{
    handCount = ddzClampCount(hand, handCount);
    selectedCount = ddzClampCount(selected, selectedCount);
    lastCount = ddzClampCount(lastCards, lastCount);
    const bool freeLead = lastCount == 0;

    unsigned char given[DDZ_CARD_BUFFER];
    // Copied first, so out may be the same buffer as selected.
    std::memcpy(given, selected, static_cast<size_t>(selectedCount));

    unsigned char completed[DDZ_CARD_BUFFER];
    int completedCount = 0;
    if (selectedCount >= 5 && freeLead) {
        logic.completeSwipe(given, selectedCount, completed, completedCount);
        if (completedCount < 5)
            completedCount = 0;
    } else if (selectedCount == 1) {
        // On a free lead this finds nothing and the card stays as clicked.
        logic.completeClickedCard(hand, handCount, given, 1, lastCards, lastCount, completed, completedCount);
        if (completedCount > 0 &&
            !logic.compareCards(completed, completedCount, lastCards, lastCount, hand, handCount, freeLead))
            completedCount = 0;
    }

    if (completedCount > 0) {
        std::memcpy(out, completed, static_cast<size_t>(completedCount));
        return completedCount;
    }
    std::memcpy(out, given, static_cast<size_t>(selectedCount));
    return selectedCount;
}
