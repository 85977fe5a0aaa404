/*
 * Feeds the shared card-table seat a style with this game's layout, prompt pictures and clock
 * sound. State 2 is handled here through showPrompt, and other states go to the base seat. Prompts
 * split by kind into hidden, lasting and fading ones.
 */
#include "SH/SHUIPlayerNode.h"

#include "SH/SHTableRules.h"
#include "common/NodeHelpers.h"

namespace {
const CardTableSeatNode::Style kStyle{"SHPlayerNode.csb", sh::SH_PROMPT_IMAGES, sh::kPromptKinds,
                                      "Sound/dz_sh/dz_effect_clock.mp3"};
constexpr int kDroppedLine = 7;
constexpr int kBackToName = 8;
} // namespace

SHUIPlayerNode::SHUIPlayerNode() : CardTableSeatNode(kStyle) {}

SHUIPlayerNode* SHUIPlayerNode::create() { return createInitialised<SHUIPlayerNode>(); }

void SHUIPlayerNode::setState(int state)
{
    if (state == 2) {
        setVisible(true);
        showPrompt(0);
        setOutMark(true);
        return;
    }
    CardTableSeatNode::setState(state);
}

void SHUIPlayerNode::showPrompt(int kind)
{
    if (!isPromptKind(kind))
        return;
    // The kind is checked before this, so an unknown kind leaves the name showing.
    hideNameForAWhile();
    if (kind == kBackToName) {
        hidePrompt();
        return;
    }
    if (kind == kDroppedLine) {
        showPromptImage(kind, false);
        return;
    }
    if (kind == 0)
        setOutMark(true);
    showPromptImage(kind, true);
}
