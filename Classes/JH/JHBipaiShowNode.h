#pragma once
// The comparison of two hands as the server decided it: both hands' backs fly to the middle,
// lightning strikes from both sides (the winner's longer), the loser's cards turn into lost cards
// and the node hides itself.
#include "2d/Node.h"
#include "math/Vec2.h"

class JHBipaiShowNode : public cocos2d::Node {
public:
    static constexpr int kLeftHandTag = 1000;
    static constexpr int kRightHandTag = 1001;

    static JHBipaiShowNode* create();
    bool init() override;
    void reset();
    // Hand positions in the node's parent: the challenger's (left) and the challenged seat's.
    void setup(bool leftWins, const cocos2d::Vec2& leftHand, const cocos2d::Vec2& rightHand);
    void play();
    float getDuration() const { return duration; }
    bool getLeftWins() const { return leftWins; }
    cocos2d::Node* getRoot() const { return root; }

private:
    void onCardsArrived();
    void onFlashDone();
    void playLightning(const char* name, const char* side, int frames);

    cocos2d::Node* root = nullptr;
    bool leftWins = false;
    cocos2d::Vec2 leftStart;
    cocos2d::Vec2 rightStart;
    float duration = 3.67f;
};
