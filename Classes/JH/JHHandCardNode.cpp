/*
 * Dresses one seat's row of cards and the marks on it. Pictures and marks change separately:
 * setState swaps every card's picture and then clears the marks, while reset first hides the cards
 * as well. Marks missing from the layout are skipped without error.
 */
#include "JH/JHHandCardNode.h"

#include "common/Cards/CardImages.h"
#include "common/NodeHelpers.h"

using namespace cocos2d;

namespace {
void setShown(Node* root, const char* name, bool shown)
{
    if (Node* node = findNode(root, name))
        node->setVisible(shown);
}
} // namespace

JHHandCardNode* JHHandCardNode::create() { return createInitialised<JHHandCardNode>(); }

bool JHHandCardNode::init()
{
    if (!initRow("JinhuaHandCardNode.csb", 3))
        return false;
    reset();
    return true;
}

void JHHandCardNode::reset()
{
    setCardsVisible(false);
    setState(FaceDown);
}

// With false the card pictures stay as they are, so setWin and setState can call it just to hide
// the mark.
void JHHandCardNode::setLooked(bool looked)
{
    if (looked)
        for (int i = 0; i < getCardCount(); ++i)
            setCardFrame(i, kLookedBack);
    setShown(root, "Sprite_mingpai", false);
}

void JHHandCardNode::setWin(bool win)
{
    setShown(root, "Sprite_win", win);
    setShown(root, "Sprite_frame", win);
    hideGiveUpMark();
    setLooked(false);
}

bool JHHandCardNode::isWinShown() const
{
    // The layout node itself holds this state; without a Sprite_win the answer is false.
    Node* mark = findNode(root, "Sprite_win");
    return mark && mark->isVisible();
}

void JHHandCardNode::hideGiveUpMark() { setShown(root, "Sprite_qipai", false); }

void JHHandCardNode::setState(int state)
{
    const char* frame = nullptr;
    if (state == GaveUp)
        frame = kGivenUp;
    else if (state == LostComparison)
        frame = kLost;
    else if (state == FaceDown)
        frame = CARD_IMAGES[0];
    if (!frame)
        return;
    for (int i = 0; i < getCardCount(); ++i)
        setCardFrame(i, frame);
    setLooked(false);
    setWin(false);
    hideGiveUpMark();
}
