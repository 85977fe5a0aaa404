#pragma once
// The two-stage turn of a card of the hold'em table (board and seats alike): a back placed on the
// card turns edge-on in 0.2 s and goes away, then the face turns in from edge-on in 0.2 s.
namespace cocos2d {
class Sprite;
}

namespace DZ {
// Puts the face of `cardCode` (the back for a code outside the card table) on `card`, hides it and
// runs the turn with a back added beside it in the card's parent.
void flipCardSprite(cocos2d::Sprite* card, int cardCode);
} // namespace DZ
