#pragma once
#include "2d/Layer.h"
#include "2d/Node.h"
#include "math/Vec2.h"

#include <vector>

namespace cocos2d {
class Sprite;
}

// One hand of five cards in a row, with the mark of a hand without niu.
class NN2HandCardNode : public cocos2d::Node {
public:
    static NN2HandCardNode* create();
    bool init() override;
    void setCard(int index, int code);
    void setCardVisible(int index, bool visible);
    void setResultVisible(bool visible);
    void reset();
    cocos2d::Node* getCardSprite(int index) const;

private:
    cocos2d::Node* root = nullptr;
};

// One hand of five cards with its niu-type badge.
class NN2HandCardNode2 : public cocos2d::Node {
public:
    static NN2HandCardNode2* create();
    bool init() override;
    void setCard(int index, int code);
    void setCardVisible(int index, bool visible);
    // Types 1 to 10 show their badge; any other type leaves the badge as it is.
    void setNiuType(int type);
    cocos2d::Node* getCardSprite(int index) const;

private:
    cocos2d::Node* root = nullptr;
};

// Flies a card back from the deal point to each queued card sprite in turn and reveals it there.
class NN2UIOutCardLayer : public cocos2d::Layer {
public:
    static NN2UIOutCardLayer* create();
    bool init() override;
    virtual cocos2d::Vec2 getDealPoint() const { return dealPoint; }
    virtual void setDealPoint(const cocos2d::Vec2& point) { dealPoint = point; }
    void addCard(cocos2d::Node* target);
    void clearQueue() { queue.clear(); }
    void startDeal();
    size_t queued() const { return queue.size(); }

private:
    cocos2d::Vec2 dealPoint;
    std::vector<cocos2d::Node*> queue;
};
