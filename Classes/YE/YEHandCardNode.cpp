/*
 * Shows a three-card San Gong hand and, over it, one of three effects chosen by the hand's type.
 * init loads the effects at a common position, setHandType stores a type and plays its effect, and
 * showHandType hides all three before it starts one, so two never show together.
 */
#include "YE/YEHandCardNode.h"

#include "YE/YEHandTypes.h"
#include "2d/Sprite.h"
#include "common/NodeHelpers.h"

using namespace cocos2d;

YEHandCardNode* YEHandCardNode::create() { return createInitialised<YEHandCardNode>(); }

bool YEHandCardNode::init()
{
    if (!initRow("YEHandCardNode.csb", 3))
        return false;
    // Stays at (0, 0) when the layout has no Sprite_result to mark the place.
    Vec2 anchor;
    if (Node* result = findNode(root, "Sprite_result")) {
        result->setVisible(false);
        anchor = result->getPosition();
    }
    points.load(root, "Action/yeyeye/sg_xg_jidian.csb", {0, 26, 27, 36}, anchor);
    sangong.load(root, "Action/yeyeye/sg_xg_sangong.csb", {0, 47, 48, 67}, anchor);
    bomb.load(root, "Action/yeyeye/sg_xg_zhadan.csb", {0, 70, 71, 80}, anchor);
    reset();
    return true;
}

void YEHandCardNode::setHandType(int type)
{
    handType = type;
    showHandType(true);
}

void YEHandCardNode::showHandType(bool show)
{
    points.setVisible(false);
    sangong.setVisible(false);
    bomb.setVisible(false);
    if (!show)
        return;
    if (!isYEHandType(handType)) {
        yeHandTypeImage(handType); // logs the unknown type
        return;
    }
    if (handType == 12) {
        bomb.play();
    } else if (handType == 11) {
        sangong.play();
    } else {
        points.play();
        const char* image = yeHandTypeImage(handType);
        // Type 0 has an empty image name: the points effect still plays, but its badge keeps the
        // frame it had.
        if (*image)
            if (auto* badge = dynamic_cast<Sprite*>(findNode(points.node, "jidian")))
                badge->setSpriteFrame(image);
    }
}

void YEHandCardNode::reset()
{
    setCardsVisible(false);
    showHandType(false);
}
