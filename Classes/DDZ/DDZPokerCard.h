#pragma once

#include "2d/Sprite.h"

#include <string>

// One card of the Dou Di Zhu table drawn from its card byte ("ddzcard/0x%02X.png"; 0 the back).
class DDZPokerCard : public cocos2d::Sprite {
public:
    static constexpr int kMarkTag = 100;

    // Null for a byte that is no card and not the back, or when the image does not load.
    static DDZPokerCard* create(unsigned char card);
    static std::string cardImageName(unsigned char card);
    static bool isCardByte(unsigned char card);

    virtual bool init(unsigned char card);
    void setCard(unsigned char card);
    unsigned char getCard() const { return card; }
    void showMark();
    void hideMark();
    void setGray(bool gray);

private:
    DDZPokerCard() = default;
    using cocos2d::Sprite::init;

    unsigned char card = 0;
};
