#pragma once
// One seat of the hold'em table: name and address, two hole cards with their best-hand frames,
// the action prompt that fades, the turn clock, the win mark, and the fold and chip flights.
// Sends nothing and reads no game data.
#include "2d/Node.h"
#include "common/GameUI/TurnClock.h"

namespace cocos2d {
class ProgressTimer;
class Sprite;
} // namespace cocos2d

class DZUIPlayerNode : public cocos2d::Node {
public:
    static DZUIPlayerNode* create();
    ~DZUIPlayerNode() override;
    bool init() override;

    // The player's name on the seat's label; the node itself keeps no name.
    void setName(const std::string& text) override;
    void setAddress(const std::string& text);
    // 0 hides the seat, 1 shows it with no prompt, 2 with the fold prompt; others change nothing.
    void setState(int state);
    cocos2d::Sprite* getCardSprite(int index) const;
    void showCard(int index, int cardCode);
    void markBestCard(int index, bool on);
    void showWinMark();
    void hideCards();
    // Prompt codes 0 to 8 (actions 0 to 5, offline 6, online 7, clear 8); others change nothing.
    void showPrompt(int code);
    // A time that is not a positive number shows no clock.
    void startClock(float seconds);
    void stopClock();
    void updateClock(float elapsed);
    // End points in the coordinates of the seat's parent.
    void throwCards(const cocos2d::Vec2& endPoint);
    void flyChip(const cocos2d::Vec2& endPoint);
    void reset();
    void flipCard(int index, int cardCode);
    void showCardLater(int index, int cardCode, float delay);

    // For the table and its tests.
    const TurnClock& getClock() const { return clock; }
    cocos2d::ProgressTimer* getClockTimer() const { return clockTimer; }
    cocos2d::Sprite* getPromptSprite() const;
    cocos2d::Sprite* getMaskSprite() const;
    cocos2d::Node* getNameText() const;
    cocos2d::Sprite* getWinMark() const { return winMark; }
    cocos2d::Sprite* getFrame(int index) const { return index == 0 ? leftFrame : rightFrame; }
    int getTickCount() const { return ticks; }

private:
    DZUIPlayerNode() = default;
    void onShowSender(cocos2d::Node* node);
    void onRemoveSender(cocos2d::Node* node);
    void applyClockColour();

    cocos2d::Node* root = nullptr;
    cocos2d::Node* cardNode = nullptr;
    cocos2d::Sprite* leftCard = nullptr;
    cocos2d::Sprite* rightCard = nullptr;
    cocos2d::Sprite* leftFrame = nullptr;
    cocos2d::Sprite* rightFrame = nullptr;
    cocos2d::Sprite* winMark = nullptr;
    cocos2d::Node* clockNode = nullptr;
    cocos2d::ProgressTimer* clockTimer = nullptr;
    TurnClock clock;
    cocos2d::Size promptSize; // as the layout gives it: a placeholder picture keeps it
    int ticks = 0;
};
