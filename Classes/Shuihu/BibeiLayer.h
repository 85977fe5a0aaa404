#pragma once
#include "Shuihu/ShuihuPartLayer.h"

#include <vector>

class UIBibeiNode;

namespace cocos2d {
class Sprite;
}

// The strip of the last double-up results at the top of the double-up layer; every new result is
// added at the right and the strip slides one place to the left.
class BibeiResultNode : public cocos2d::Node {
public:
    static constexpr float kSpacing = 80;
    CREATE_FUNC(BibeiResultNode);
    bool init() override;
    void addResult(int result);
    const std::vector<int>& getResults() const { return results; }
    cocos2d::Node* getStrip() const { return strip; }

private:
    void addSprite(size_t index, int result);

    cocos2d::Node* strip = nullptr;
    std::vector<int> results;
};

// The dice double-up: the boss throws, the player bets the last win on small, tie or big, the
// server's dice are shown and the boss cries (the player won) or laughs (the player lost, back to
// the slot after a pause).
class BibeiLayer : public ShuihuPartLayer {
public:
    enum State { kNotStarted = 0, kWaiting = 1, kThrowing = 2, kOpening = 3, kSettling = 4 };

    static BibeiLayer* create(ShuihuGameScene* scene, SHuGameDelegate* delegate);
    using cocos2d::Node::init;
    bool init(ShuihuGameScene* scene, SHuGameDelegate* delegate);
    ~BibeiLayer() override;

    void restart();
    void onDiceResult();
    // The coin on the chosen field; from here on the layer waits for the bet's dice.
    void markChoice(int choice);
    void update(float dt) override;

    int getState() const { return state; }
    bool isBusy() const { return busy; }
    UIBibeiNode* getPanel() const { return panel; }
    BibeiResultNode* getResultStrip() const { return resultStrip; }
    cocos2d::Sprite* getTableField(int result) const { return result >= 0 && result < 3 ? fields[result] : nullptr; }
    cocos2d::Node* getCoinNode() const { return coinNode; }
    cocos2d::Node* getDiceNode() const { return diceNode; }

    // Derived amounts of the current stake.
    float stake() const;

private:
    void initUI();
    void refreshStakeLabels();
    void refreshResultLabels();
    void showResult();
    void placeCoin(int choice);
    void blink(cocos2d::Sprite* field, int count);
    // Stops and hides the boss, shows one figure and runs its animation, then `then`.
    void playBoss(int figure, const char* sound, const char* format, int first, int last, bool restore,
                  int loops, const std::function<void()>& then);

    UIBibeiNode* panel = nullptr;
    BibeiResultNode* resultStrip = nullptr;
    cocos2d::Node* root = nullptr;
    cocos2d::Node* diceNode = nullptr;
    cocos2d::Sprite* leftDie = nullptr;
    cocos2d::Sprite* rightDie = nullptr;
    cocos2d::Sprite* leftBox = nullptr;
    cocos2d::Sprite* rightBox = nullptr;
    cocos2d::Sprite* boss[5] = {}; // lost, open, throw, wait, win
    bool busy = false;
    bool awaitingDice = false;
    int state = kNotStarted;
    cocos2d::Node* tableNode = nullptr;
    cocos2d::Sprite* fields[3] = {};
    cocos2d::Node* coinNode = nullptr;
};
