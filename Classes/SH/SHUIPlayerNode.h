#pragma once
// One seat of the show-hand table: the shared seat node with this game's layout, prompts (gave up,
// passed, followed, bet, raised, showed hand, opened, line dropped, back to the name, kept and
// changed the hole card) and clock tick.
#include "common/CardTable/CardTableSeatNode.h"

class SHUIPlayerNode : public CardTableSeatNode {
public:
    static SHUIPlayerNode* create();
    SHUIPlayerNode();
    // 2 also shows the give-up prompt before the mask.
    void setState(int state) override;
    // Every kind hides the name for 2.5 s; 8 hides the prompt; 7 stays; the others fade over 3 s
    // (0 also masks the seat); a kind outside 0 to 10 changes nothing.
    void showPrompt(int kind) override;
};
