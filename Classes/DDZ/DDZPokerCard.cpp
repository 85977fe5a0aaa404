/*
 * Turns a card byte into a sprite whose picture can be swapped, marked or greyed. The byte gives
 * the image name, and the sprite keeps it, so setGray(false) can find the coloured picture again
 * after the grey copy has replaced it. The mark is a child sprite found by its tag, so it stays
 * apart from the picture.
 */
#include "DDZ/DDZPokerCard.h"

#include "2d/SpriteFrameCache.h"
#include "renderer/Image.h"
#include "renderer/Texture2D.h"

#include <algorithm>
#include <vector>

#include <cstdio>

using namespace cocos2d;

// The high half is the suit and the low half the rank: 0x3D gives suit 3 and rank 13 and passes,
// 0x3E gives rank 14 and fails. 0x00, 0x4E and 0x4F break that pattern and are let through first.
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

// Greying builds a new texture from the shown pixels; each early return on the way leaves the card
// as it was.
void DDZPokerCard::setGray(bool gray)
{
    if (!gray) {
        const std::string name = cardImageName(card);
        if (SpriteFrame* frame = SpriteFrameCache::getInstance()->getSpriteFrameByName(name))
            setSpriteFrame(frame);
        else
            setTexture(name);
        return;
    }
    Texture2D* texture = getTexture();
    if (!texture)
        return;
    const Image& source = texture->getImage();
    if (source.isEmpty())
        return;
    // The part of the picture the card shows (an atlas may hold it turned a quarter).
    const Rect& rect = getTextureRect();
    const int left = std::max(0, static_cast<int>(rect.origin.x));
    const int top = std::max(0, static_cast<int>(rect.origin.y));
    const int width = std::min(source.getWidth() - left,
                               static_cast<int>(isTextureRectRotated() ? rect.size.height : rect.size.width));
    const int height = std::min(source.getHeight() - top,
                                static_cast<int>(isTextureRectRotated() ? rect.size.width : rect.size.height));
    if (width <= 0 || height <= 0)
        return;
    // The pixels are copied, since other sprites may draw from the same texture.
    std::vector<unsigned char> pixels(static_cast<size_t>(width) * height * 4);
    for (int y = 0; y < height; ++y) {
        const unsigned char* in = source.getData() + (static_cast<size_t>(top + y) * source.getWidth() + left) * 4;
        unsigned char* out = pixels.data() + static_cast<size_t>(y) * width * 4;
        for (int x = 0; x < width; ++x, in += 4, out += 4) {
            // The weights add up to 1, so white stays 255. A pixel of 200, 100, 50 gives 20 + 60 +
            // 15 = 95; the added 0.5 rounds instead of cutting off.
            const float grey = 0.1f * in[0] + 0.6f * in[1] + 0.3f * in[2];
            const auto value = static_cast<unsigned char>(std::min(255.0f, grey + 0.5f));
            out[0] = out[1] = out[2] = value;
            out[3] = in[3];
        }
    }
    Image greyed;
    if (!greyed.initWithRGBA(pixels.data(), width, height))
        return;
    auto* greyTexture = new Texture2D();
    if (!greyTexture->initWithImage(greyed)) {
        greyTexture->release();
        return;
    }
    // Both values are read before setTexture replaces what they describe. The copy keeps the
    // turned layout, while the rect wants the upright size: a 100 by 140 card stored turned is
    // copied as 140 by 100 and passed as 100 by 140.
    const bool rotated = isTextureRectRotated();
    const Size shown = getContentSize();
    setTexture(greyTexture);
    greyTexture->release();
    setTextureRect(Rect(0, 0, rotated ? static_cast<float>(height) : static_cast<float>(width),
                        rotated ? static_cast<float>(width) : static_cast<float>(height)),
                   rotated, shown);
}
