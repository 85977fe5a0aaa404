#pragma once

// The rules half of the hint button and of the selection completion on the own hand. The
// game delegate keeps the hint state (cards, count, found flag) and the play to beat; these
// functions decide, and the delegate only forwards the answer to the scene or the server.

#include "DDZ/DDZGameLogic.h"

// What one press of the hint button asks the delegate to do.
enum class DDZHintAction {
    Select,   // raise hintCards on the own hand
    Keep,     // nothing new: the board keeps what it shows
    Pass,     // nothing beats the last play: send the pass marker
};

// One press of the hint button. hintCards must hold DDZ_CARD_BUFFER bytes; hintCount and
// hintFound are the delegate's hint state and are updated here. lastCount 0 is a free lead.
DDZHintAction ddzAdvanceHint(const DDZGameLogic& logic, const unsigned char* hand, int handCount,
                             const unsigned char* lastCards, int lastCount, unsigned char* hintCards, int& hintCount,
                             bool& hintFound);

// The cards the delegate raises after a touch on the own hand ended with nothing raised: a
// swipe completed into a straight or pair run on a free lead, a click completed into the
// first hint holding that card, otherwise the given cards unchanged. out holds
// DDZ_CARD_BUFFER bytes; returns the number of cards written.
int ddzCompleteSelection(const DDZGameLogic& logic, const unsigned char* hand, int handCount,
                         const unsigned char* selected, int selectedCount, const unsigned char* lastCards,
                         int lastCount, unsigned char* out);
