/*
 * Loads a hand layout and reaches its card sprites by tag. The setters go through getCardSprite
 * and skip a null result, so an index outside the row changes nothing.
 */
#include "common/Cards/CardRowNode.h"

#include "2d/Sprite.h"
#include "common/Cards/CardImages.h"
#include "common/NodeHelpers.h"
#include "editor/CSLoader.h"

using namespace cocos2d;

bool CardRowNode::initRow(const char* layout, int count)
{
    if (!Node::init())
        return false;
    cardCount = count;
    root = CSLoader::createNode(layout);
    addChild(root);
    return true;
}

Node* CardRowNode::getCardSprite(int index) const
{
    if (!root || index < 0 || index >= cardCount)
        return nullptr;
    // Index 0 has tag 101, so a row of five uses tags 101 to 105.
    return findByTag(root, 101 + index);
}

void CardRowNode::setCard(int index, int code) { setCardFrame(index, cardImageName(code)); }

void CardRowNode::setCardFrame(int index, const std::string& frame)
{
    // A tagged node that is not a Sprite has no frame to set and is left alone.
    if (auto* card = dynamic_cast<Sprite*>(getCardSprite(index)))
        card->setSpriteFrame(frame);
}

void CardRowNode::setCardVisible(int index, bool visible)
{
    if (Node* card = getCardSprite(index))
        card->setVisible(visible);
}

void CardRowNode::setCardsVisible(bool visible)
{
    for (int i = 0; i < cardCount; ++i)
        setCardVisible(i, visible);
}
