#pragma once
#include "2d/Node.h"
#include "math/Vec2.h"

#include <vector>

// The baccarat deal: the player's and the banker's two or three cards fly from the deal origin
// one at a time, then both sides' points are written.
class BJLOutCardNode : public cocos2d::Node {
public:
    static BJLOutCardNode* create();
    bool init() override;

    void reset();
    void setCards(const std::vector<int>& playerCards, const std::vector<int>& bankerCards, int playerPoints,
                  int bankerPoints);
    void dealNext();
    float getDealDuration() const;
    void showAllCards();
    void showPoints();
    cocos2d::Node* getDealTarget() const;
    void onCardArrived(cocos2d::Node* card);
    int getDealStep() const { return dealStep; }

private:
    cocos2d::Node* cardSprite(int tag) const;

    cocos2d::Node* root = nullptr;
    cocos2d::Vec2 dealOrigin;
    cocos2d::Node* playerPanel = nullptr;
    cocos2d::Node* bankerPanel = nullptr;
    int playerPoints = 0;
    int bankerPoints = 0;
    int dealStep = 0;
    int playerCount = 0;
    int bankerCount = 0;
    bool playerThird = false;
    bool bankerThird = false;
};
