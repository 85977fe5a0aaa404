#pragma once
#include "common/Cards/CardDealLayer.h"

// The deal of the five-seat tables: card n shows at (n + 1) x 0.1 + n x 0.04 s and lands 0.04 s
// later, 0.14 s per card.
constexpr CardDealTiming kGrabDealTiming{0.1f, 0.04f};

// The dealing layer of the five-seat tables under the names their scenes use.
class GrabDealLayer : public CardDealLayer {
public:
    using CardDealLayer::CardDealLayer;
    cocos2d::Vec2 getOutCardPos() const { return getStartPosition(); }
    void setOutCardPos(const cocos2d::Vec2& position) { setStartPosition(position); }
    void startDeal() { flyAll(); }
};
