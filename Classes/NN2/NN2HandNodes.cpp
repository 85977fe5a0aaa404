/*
 * Builds the two forms of a dealt hand, and the layer that deals to them. The plain hand starts
 * with its cards hidden for the deal to reveal, while the typed hand starts with its cards showing
 * and is hidden or shown as a whole node by the scene.
 */
#include "NN2/NN2HandNodes.h"

#include "NN2/NN2DealPlan.h"
#include "common/Betting/BettingProtocol.h"
#include "common/Betting/BettingPanels.h"
#include "NN2/NN2Images.h"
#include "2d/Sprite.h"
#include "actions/Actions.h"
#include "base/EventDispatcher.h"
#include "common/Cards/CardImages.h"
#include "common/SoundPlayer.h"
#include "editor/CSLoader.h"

using namespace cocos2d;

NN2HandCardNode* NN2HandCardNode::create() { return createInitialised<NN2HandCardNode>(); }

bool NN2HandCardNode::init()
{
    if (!initRow("NN2HandCardNode.csb", betting::kNiuniu2HandCards))
        return false;
    reset();
    return true;
}

void NN2HandCardNode::setResultVisible(bool visible)
{
    // A name the layout does not contain is skipped.
    for (const char* name : {"Sprite_result", "Sprite_1"})
        if (Node* node = findNode(root, name))
            node->setVisible(visible);
}

void NN2HandCardNode::reset()
{
    setCardsVisible(false);
    setResultVisible(false);
}

NN2HandCardNode2* NN2HandCardNode2::create() { return createInitialised<NN2HandCardNode2>(); }

bool NN2HandCardNode2::init()
{
    if (!initRow("NN2HandCardNode2.csb", betting::kNiuniu2HandCards))
        return false;
    setCardsVisible(true);
    return true;
}

void NN2HandCardNode2::setNiuType(int type)
{
    // Also keeps type 0, whose image name is empty, from reaching setSpriteFrame.
    if (type < 1 || type > betting::kNiuniu2MaxHandType)
        return;
    if (auto* badge = dynamic_cast<Sprite*>(findNode(root, "Sprite_result")))
        badge->setSpriteFrame(niuTypeImageName(type));
}


NN2UIOutCardLayer::NN2UIOutCardLayer() : CardDealLayer(nn2deal::kTiming, "Sound/Niuniu2/NN2_outCard.mp3") {}

NN2UIOutCardLayer* NN2UIOutCardLayer::create() { return createInitialised<NN2UIOutCardLayer>(); }
