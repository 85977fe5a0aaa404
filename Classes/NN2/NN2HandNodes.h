#pragma once
#include "2d/Layer.h"
#include "common/Cards/CardDealLayer.h"
#include "common/Cards/CardRowNode.h"
#include "2d/Node.h"
#include "math/Vec2.h"

#include <vector>

namespace cocos2d {
class Sprite;
}

// One hand of five cards in a row, with the mark of a hand without niu.
class NN2HandCardNode : public CardRowNode {
public:
    static NN2HandCardNode* create();
    bool init() override;
    void setResultVisible(bool visible);
    void reset();
};

// One hand of five cards with its niu-type badge.
class NN2HandCardNode2 : public CardRowNode {
public:
    static NN2HandCardNode2* create();
    bool init() override;
    // Types 1 to 10 show their badge; any other type leaves the badge as it is.
    void setNiuType(int type);
};

// Flies a card back from the deal point to each queued card sprite in turn and reveals it there.
class NN2UIOutCardLayer : public CardDealLayer {
public:
    static NN2UIOutCardLayer* create();
    cocos2d::Vec2 getDealPoint() const { return getStartPosition(); }
    void setDealPoint(const cocos2d::Vec2& point) { setStartPosition(point); }
    void addCard(cocos2d::Node* target) { addTarget(target); }
    void clearQueue() { clearTargets(); }
    void startDeal() { flyAll(); }

    NN2UIOutCardLayer();
};
