#pragma once
// The five board cards of one hand: flips as the flop, turn and river come, shows cards at once
// when the table is rebuilt, frames the best hand's cards and shows the hand type with its effect.
#include "2d/Node.h"

namespace cocos2d {
class Sprite;
}
namespace cocostudio {
namespace timeline {
class ActionTimeline;
}
} // namespace cocostudio

class DZUIGongpaiNode : public cocos2d::Node {
public:
    static constexpr int kCards = 5;
    static DZUIGongpaiNode* create();
    bool init() override;

    // Index 0 to 4 (others do nothing); a code outside the card table shows the back.
    void flipCard(int index, int cardCode);
    void showCard(int index, int cardCode);
    void markBestCard(int index, bool on);
    // Types 0 to 9 show their picture, 5 to 9 also play their effect once behind the cards; any
    // other type shows nothing.
    void showHandType(int handType);

    // For the table and its tests.
    cocos2d::Sprite* getCardSprite(int index) const;
    cocos2d::Node* getFrame(int index) const;
    cocos2d::Sprite* getHandTypeSprite() const { return handTypeSprite; }
    int getEffectCount() const { return effectCount; }
    cocos2d::Node* getLayoutRoot() const { return root; }

private:
    DZUIGongpaiNode() = default;
    void resetBoard();
    void onRemoveSender(cocos2d::Node* node);

    cocos2d::Node* root = nullptr;
    cocos2d::Sprite* handTypeSprite = nullptr;
    cocos2d::Node* cardNodes[kCards] = {};
    cocos2d::Node* frames[kCards] = {};
    cocostudio::timeline::ActionTimeline* effectTimelines[kCards] = {};
    int effectCount = 0;
    cocos2d::Size handTypeSize; // as the layout gives it: a placeholder picture keeps it
};
