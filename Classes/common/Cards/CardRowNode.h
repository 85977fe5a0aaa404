#pragma once
// A row of card sprites in a hand's layout, tagged 101, 102, ... from the left: each shows a card
// by its code (the card table's back for a code outside it) or another picture by frame name.
#include "2d/Node.h"

#include <string>

class CardRowNode : public cocos2d::Node {
public:
    void setCard(int index, int code);
    void setCardFrame(int index, const std::string& frame);
    void setCardVisible(int index, bool visible);
    void setCardsVisible(bool visible);
    // The card sprite at `index`, or null outside the row.
    cocos2d::Node* getCardSprite(int index) const;
    int getCardCount() const { return cardCount; }
    cocos2d::Node* getLayoutRoot() const { return root; }

protected:
    // Loads the layout as the node's child; the row holds `count` cards.
    bool initRow(const char* layout, int count);

    cocos2d::Node* root = nullptr;

private:
    int cardCount = 0;
};
