#pragma once
// The show-hand table against a scripted game server, headless, with stepped frames and injected
// touches and mouse moves.
#include "2d/Sprite.h"
#include "2d/SpriteFrame.h"
#include "SH/SHGameDelegate.h"
#include "SH/SHGameScene.h"
#include "SH/SHHandCardNode.h"
#include "SH/SHMainOperatorNode.h"
#include "support/CardTablePeerFixture.h"

#include <string>

// The name of the picture a card sprite shows; empty for no sprite.
inline std::string frameOf(cocos2d::Node* card)
{
    auto* sprite = dynamic_cast<cocos2d::Sprite*>(card);
    return sprite && sprite->getSpriteFrame() ? sprite->getSpriteFrame()->getName() : "";
}

class SHTableFixture : public CardTablePeerFixture<SHGameScene> {
protected:
    SHTableFixture() : CardTablePeerFixture("showhand", "2", 2) {}

    // The action panel in, still and showing `mode`, with the turn or offer open.
    bool panelIn(int mode)
    {
        SHMainOperatorNode* panel = table->getActionPanel();
        return waitFor([&] {
            return panel->getMode() == mode && panel->isShown() && !panel->isSliding() && panel->isVisible() &&
                   table->getDelegate()->isActionOpen();
        });
    }
    cocos2d::Vec2 holeCardPoint()
    {
        cocos2d::Node* hole = table->getHand(0)->getCardSprite(0);
        return hole->getParent()->convertToWorldSpace(hole->getPosition());
    }
};
