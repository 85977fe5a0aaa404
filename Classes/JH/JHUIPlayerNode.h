#pragma once
// One seat of the Zha Jin Hua table: the shared seat node with this game's layout, prompts
// (gave up, followed, raised, looked, line dropped; 5 back to the name) and clock tick.
#include "common/CardTable/CardTableSeatNode.h"

class JHUIPlayerNode : public CardTableSeatNode {
public:
    static JHUIPlayerNode* create();
    JHUIPlayerNode();
    // 0 to 3 fade over 3 s with the name hidden 2.5 s (0 also masks the seat); 4 stays with the
    // name hidden; 5 back to the name; any other kind nothing.
    void showPrompt(int kind) override;
};
