#include "DDZ/DDZPokerCard.h"

#include "2d/SpriteFrameCache.h"

#include <cstdio>

using namespace cocos2d;

bool DDZPokerCard::isCardByte(unsigned char card)
{
    const int low = card & 0x0F;
    const int suit = card >> 4;
    if (card == 0x00 || card == 0x4E || card == 0x4F)
        return true;
    return suit <= 3 && low >= 1 && low <= 13;
}

std::string DDZPokerCard::cardImageName(unsigned char card)
{
    char name[32];
    std::snprintf(name, sizeof(name), "ddzcard/0x%02X.png", card);
    return name;
}

DDZPokerCard* DDZPokerCard::create(unsigned char card)
{
    if (!isCardByte(card))
        return nullptr;
    auto* sprite = new DDZPokerCard();
    if (!sprite->init(card)) {
        delete sprite;
        return nullptr;
    }
    sprite->autorelease();
    return sprite;
}

bool DDZPokerCard::init(unsigned char value)
{
    if (!initWithFile(cardImageName(value)))
        return false;
    card = value;
    return true;
}

void DDZPokerCard::setCard(unsigned char value)
{
    // Wider than create's range: every byte up to 0x3D and the jokers name an image.
    if (value > 0x3D && value != 0x4E && value != 0x4F)
        return;
    setTexture(cardImageName(value));
    card = value;
}

void DDZPokerCard::showMark()
{
    if (getChildByTag(kMarkTag))
        return;
    Sprite* mark = Sprite::create("ddzcard/card_mark.png");
    if (!mark)
        return;
    mark->setAnchorPoint(Vec2(0, 0));
    mark->setPosition(Vec2(0, 0));
    addChild(mark, 1, kMarkTag);
}

void DDZPokerCard::hideMark() { removeChildByTag(kMarkTag); }

void DDZPokerCard::setGray(bool gray)
{
    // Only the plain picture is offered; nothing in the game greys a card.
    if (!gray)
        setSpriteFrame(SpriteFrameCache::getInstance()->getSpriteFrameOrPlaceholder(cardImageName(card)));
}
