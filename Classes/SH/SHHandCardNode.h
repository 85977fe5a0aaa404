#pragma once
// One seat's five-card stud hand: the hole card (card 0) and up to four open cards, given-up cards,
// the winner's frame sized to the cards with its win mark, the hole-card swap, and on the player's
// own hand the peek at the hole card while the mouse rests on it.
#include "common/Cards/CardRowNode.h"

class SHGameDelegate;

class SHHandCardNode : public CardRowNode {
public:
    static constexpr const char* kGivenUp = "Public/Card/poker_qipai.png";

    static SHHandCardNode* create();
    bool init() override;
    void onExit() override;
    void setDelegate(const SHGameDelegate* gameDelegate) { delegate = gameDelegate; }
    void setSeat(int serverSeat) { seat = serverSeat; }
    int getSeat() const { return seat; }
    void reset();
    void fold(int count);
    // A count of 2 to 5 frames the hand and places the win mark; any other count shows nothing.
    void showHandFrame(int count);
    // Swaps the hole card with card 1 to 4 by a jump; other indexes do nothing.
    void swapCard(int index);
    bool isBusy() const { return busy; }
    void setSelf(bool self);
    void setPeekEnabled(bool enabled) { peekEnabled = enabled; }
    bool isPeekEnabled() const { return peekEnabled; }
    void peek(bool face);
    bool isFrameShown() const;
    cocos2d::Node* getWinMark() const;
    cocos2d::Node* getFrame() const;

private:
    void onMouseMove(const cocos2d::Vec2& cursor);

    const SHGameDelegate* delegate = nullptr;
    int seat = 0;
    int swapIndex = 0;
    bool busy = false;
    bool peekEnabled = false;
    bool isSelf = false;
};
