/*
 * Builds the two five-card rows of a place, one for hands of type 0 and one for the other types,
 * and plays their result effects. Both load the effects at init, where the layout's hidden
 * background mark stood. In the second row the two effects exclude each other: showNiuType hides
 * one before it plays the other.
 */
#include "NN/NNHandCardNode.h"

#include "NN/NNHandTypes.h"
#include "2d/Sprite.h"
#include "common/NodeHelpers.h"

using namespace cocos2d;

namespace {

constexpr int kCards = 5;

// Hides the layout's "Sprite_bg" and "Sprite_result"; the effects sit where "Sprite_bg" is.
Vec2 hideMarks(Node* root)
{
    // Stays at the origin when the layout has no Sprite_bg.
    Vec2 anchor;
    if (Node* bg = findNode(root, "Sprite_bg")) {
        bg->setVisible(false);
        anchor = bg->getPosition();
    }
    if (Node* result = findNode(root, "Sprite_result"))
        result->setVisible(false);
    return anchor;
}

} // namespace

NNHandCardNode* NNHandCardNode::create() { return createInitialised<NNHandCardNode>(); }

bool NNHandCardNode::init()
{
    if (!initRow("NNHandCardNode.csb", kCards))
        return false;
    Vec2 anchor = hideMarks(root);
    noNiu.load(root, "Action/niuniu/nn_xg_wuniu.csb", {0, 45, 46, 55}, anchor);
    reset();
    return true;
}

void NNHandCardNode::showNoNiu(bool show)
{
    // Without this test a repeated call would play the effect again while it is already showing.
    if (noNiu.isVisible() == show)
        return;
    if (show)
        noNiu.play();
    else
        noNiu.setVisible(false);
}

void NNHandCardNode::reset()
{
    setCardsVisible(false);
    // Takes away an effect left from the last round.
    showNoNiu(false);
}

NNHandCardNode2* NNHandCardNode2::create() { return createInitialised<NNHandCardNode2>(); }

bool NNHandCardNode2::init()
{
    if (!initRow("NNHandCardNode2.csb", kCards))
        return false;
    Vec2 anchor = hideMarks(root);
    niu.load(root, "Action/niuniu/nn_xg_niuji.csb", {0, 26, 27, 36}, anchor);
    golden.load(root, "Action/niuniu/nn_xg_jinniu.csb", {0, 57, 58, 67}, anchor);
    // Not reset: the cards and effects keep the layout's states until the round uses the node.
    return true;
}

void NNHandCardNode2::showNiuType(int niuType)
{
    if (!isNiuType(niuType)) {
        niuTypeImage(niuType); // logs the unknown type
        golden.setVisible(false);
        niu.setVisible(false);
        return;
    }
    // Type 11 has an effect of its own and gets no badge picture.
    if (niuType == 11) {
        niu.setVisible(false);
        golden.play();
        return;
    }
    golden.setVisible(false);
    niu.play();
    const char* image = niuTypeImage(niuType);
    // An empty name leaves the badge with the picture it has.
    if (*image)
        if (auto* badge = dynamic_cast<Sprite*>(findNode(findNode(niu.node, "Node_1"), "niuji")))
            badge->setSpriteFrame(image);
}
