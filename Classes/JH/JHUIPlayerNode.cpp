/*
 * Maps each prompt kind to a picture, the name's visibility and the out mark, leaving the drawing
 * to the shared seat node.
 */
#include "JH/JHUIPlayerNode.h"

#include "JH/JHTableRules.h"
#include "common/NodeHelpers.h"

namespace {
const CardTableSeatNode::Style kStyle{"JinhuaPlayerNode.csb", jh::JH_PROMPT_IMAGES, jh::kPromptKinds,
                                      "Sound/Jinhua/jinhua_Clock.mp3"};
constexpr int kDroppedLine = 4;
constexpr int kBackOnline = 5;
} // namespace

JHUIPlayerNode::JHUIPlayerNode() : CardTableSeatNode(kStyle) {}

JHUIPlayerNode* JHUIPlayerNode::create() { return createInitialised<JHUIPlayerNode>(); }

void JHUIPlayerNode::showPrompt(int kind)
{
    // Checked first because the picture table holds only kinds 0 to 4, so 5 has no picture to
    // show.
    if (kind == kBackOnline) {
        hidePrompt();
        setNameShown(true);
        return;
    }
    if (!isPromptKind(kind))
        return;
    if (kind == kDroppedLine) {
        showPromptImage(kind, false);
        setNameShown(false);
        return;
    }
    showPromptImage(kind, true);
    hideNameForAWhile();
    if (kind == 0)
        setOutMark(true);
}
