#pragma once

#include "2d/Layer.h"
#include "DDZ/DDZPokerCard.h"
#include "base/Vector.h"
#include "math/Vec2.h"

#include <functional>
#include <vector>

namespace cocos2d {
namespace ui {
class Text;
}
} // namespace cocos2d

class DDZGameDelegate;

// The cards of one seat as a fanned row. The own hand (seat 0) takes clicks and swipes: with
// nothing raised the touched cards go to the selection callback for completion, with cards raised
// each touched card flips between raised and lowered. Opponent boards show small hidden cards
// and a card counter.
class DDZCardListBoard : public cocos2d::Layer {
public:
    using SelectionCallback = std::function<void(DDZCardListBoard*)>;
    static constexpr float kRaisedY = 30.0f;

    static DDZCardListBoard* create(DDZGameDelegate* delegate, bool isOwnHand, int seat, int alignment);
    virtual bool init(DDZGameDelegate* delegate, bool ownHand, int seatNumber, int alignmentMode);

    void dealCards(const std::vector<unsigned char>& cards);
    void addCards(const std::vector<unsigned char>& cards, bool raised);
    void eraseCards(const std::vector<unsigned char>& cards);
    void clearCards();
    void resetBoard();
    void selectCards(const std::vector<unsigned char>& cards);
    void getRaisedCards(std::vector<unsigned char>& out) const;
    void getMarkedCards(std::vector<unsigned char>& out) const;
    void lowerAllCards();
    void setSelectionCallback(const SelectionCallback& callback) { selectionCallback = callback; }
    unsigned char getSeat() const { return seat; }
    void updateCountLabel();

    const cocos2d::Vector<DDZPokerCard*>& getCardSprites() const { return cardSprites; }
    cocos2d::ui::Text* getCountLabel() const { return countLabel; }
    bool isDealing() const { return !dealQueue.empty(); }

    bool onTouchBegan(cocos2d::Touch* touch, cocos2d::Event* event) override;
    void onTouchMoved(cocos2d::Touch* touch, cocos2d::Event* event) override;
    void onTouchEnded(cocos2d::Touch* touch, cocos2d::Event* event) override;

private:
    DDZCardListBoard() = default;
    using cocos2d::Layer::init;

    void dealStep(float dt);
    void addCard(unsigned char card, bool raised);
    void eraseCard(unsigned char card);
    void raiseCard(DDZPokerCard* sprite);
    void lowerCard(DDZPokerCard* sprite, float delay);
    void toggleMarkedCards();
    void clearMarks();
    bool hitTestCard(const cocos2d::Vec2& point, bool mark);
    void sortCardSprites();
    void layoutCards();
    void trackTouch(cocos2d::Touch* touch, bool ending);

    std::vector<unsigned char> dealQueue;
    cocos2d::Vector<DDZPokerCard*> cardSprites;
    bool isOwnHand = true;
    unsigned char seat = 0xFF;
    SelectionCallback selectionCallback;
    cocos2d::Vec2 touchStart, touchLast, touchCurrent;
    int alignment = 0;
    cocos2d::ui::Text* countLabel = nullptr;
    DDZGameDelegate* delegate = nullptr;
};
