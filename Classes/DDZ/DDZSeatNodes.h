#pragma once

// The seat and table-card nodes of the Dou Di Zhu table: a seat, the bottom cards and the cards
// a seat has just played.

#include "2d/Layer.h"
#include "2d/Node.h"
#include "DDZ/DDZPokerCard.h"
#include "base/Vector.h"
#include "common/GameUI/TurnClock.h"

#include <string>
#include <vector>

namespace cocos2d {
class DrawNode;
class ProgressTimer;
class Sprite;
} // namespace cocos2d

// One seat: name and address, role head, doubled badge, offline mask, turn ring, prompt bubble
// and the alarm light of a nearly empty hand.
class DDZPlayerNode : public cocos2d::Node {
public:
    static constexpr int kWarningTag = 123;

    static DDZPlayerNode* create(bool warnOnLeft);
    virtual bool init(bool onLeft);
    ~DDZPlayerNode() override;

    void setPlayerId(const std::string& text);
    void setPlayerAddress(const std::string& text);
    void setRole(int role);   // 2 landlord, other non-zero farmer, 0 unchanged
    void setDoubled(bool shown);
    void setOnline(bool online);
    void showPrompt(int index);
    void startTimer(float seconds, int flag);
    void stopTimer();
    void showCardWarning();
    void hideCardWarning();
    void resetPlayer();
    void noteAction(int) {}
    void playCallSound(int index);
    void removeNode(cocos2d::Node* node);

    cocos2d::ProgressTimer* getRing() const { return ring; }
    cocos2d::Sprite* getResultSprite() const { return resultSprite; }
    cocos2d::Sprite* getIconSprite() const { return iconSprite; }
    cocos2d::Sprite* getMaskSprite() const { return maskSprite; }
    cocos2d::Sprite* getDoubledSprite() const { return doubledSprite; }
    cocos2d::Node* getWarningNode() const { return currentWarning; }
    int getRed() const { return clock.colour().red; }
    int getGreen() const { return clock.colour().green; }

private:
    DDZPlayerNode() = default;
    using cocos2d::Node::init;
    void timerTick(float dt);
    void applyClockColour();
    void fitRingStandIn();
    cocos2d::ProgressTimer* makeRing();
    void showRing(bool shown);
    void setText(const char* name, const std::string& text);

    bool warnOnLeft = false;
    cocos2d::Node* root = nullptr;
    cocos2d::Sprite* resultSprite = nullptr;
    cocos2d::Sprite* iconSprite = nullptr;
    cocos2d::Sprite* maskSprite = nullptr;
    cocos2d::Sprite* doubledSprite = nullptr;
    cocos2d::Node* timeNode = nullptr;
    cocos2d::ProgressTimer* ring = nullptr;
    // The ring and, for its stand-in, the copies that draw the other sides of the band round the
    // head, each side cut out by its rectangle.
    std::vector<cocos2d::ProgressTimer*> ringParts;
    cocos2d::DrawNode* ringSides[4] = {};
    std::vector<cocos2d::Node*> ringShown;   // what shows and hides with the ring
    cocos2d::Node* warnLeft = nullptr;
    cocos2d::Node* warnRight = nullptr;
    cocos2d::Node* currentWarning = nullptr;
    TurnClock clock;
    int timerFlag = 0;
};

// The three bottom cards.
class DDZCardDipaiNode : public cocos2d::Node {
public:
    static DDZCardDipaiNode* create();
    bool init() override;
    void hideBottomCards();
    void showBottomCard(int index, unsigned char card);
    DDZPokerCard* getCard(int index) const { return index >= 0 && index < 3 ? cards[index] : nullptr; }

private:
    DDZCardDipaiNode() = default;
    cocos2d::Node* root = nullptr;
    DDZPokerCard* cards[3] = {};
};

// The cards a seat has just played: one row centred (mode 0), or rows of 12 from the left (1)
// or the right (2).
class DDZCardOutList : public cocos2d::Layer {
public:
    static DDZCardOutList* create(int mode);
    virtual bool init(int listMode);
    void setOutCards(const std::vector<unsigned char>& cards);
    void clearOutCards();
    void layoutOutCards();
    const cocos2d::Vector<DDZPokerCard*>& getCardSprites() const { return cardSprites; }

private:
    DDZCardOutList() = default;
    using cocos2d::Layer::init;
    cocos2d::Vector<DDZPokerCard*> cardSprites;
    int mode = 0;
};
