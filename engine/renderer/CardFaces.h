#pragma once
#include "renderer/Image.h"

#include <string>

namespace cocos2d {

// Draws playing cards for the card image names the games use, so card games work without
// card art.  Two families of names are known:
//  - the shared card table: "Public/Card/poker.png" (back), "Public/Card/<suit><1..13>.png" with
//    suit club, diamond, heart or spade and 1 = A, 11 = J, 12 = Q, 13 = K, and
//    "Public/Card/JokerSmall.png" / "Public/Card/JokerBig.png";
//  - the Dou Di Zhu card files "ddzcard/0xHH.png" named by the card byte (suit number in the high
//    nibble 0..3, low nibble 1..13 = 2, 3, ... K, A; 0x4E / 0x4F the jokers; 0x00 the back), and
//    "ddzcard/card_mark.png", the translucent overlay of a marked card;
//  - the marked backs of the stud tables, each a card back with a band and its word: given up
//    "Public/Card/poker_qipai.png", lost the comparison "Public/Card/poker_shupai.png", looked at
//    "Public/Card/jinhua_xs_kanpai.png", and the compare animation's card "Jinhua/jinhua_winmpai.png".
namespace cardfaces {

constexpr int kCardWidth = 120;
constexpr int kCardHeight = 160;

bool isCardImageName(const std::string& name);
// False (out untouched) for names that are not card images.
bool drawCardImage(const std::string& name, Image& out);

} // namespace cardfaces

} // namespace cocos2d
