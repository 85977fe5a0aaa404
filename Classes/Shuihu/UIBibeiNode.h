#pragma once
#include "2d/Node.h"
#include "ui/Widget.h"

class BibeiLayer;
class SHuGameDelegate;

// The double-up panel: score, gold, win or loss and stake; small, tie and big after the throw; and
// after a won bet half, double or full double-up or taking the score.  Buttons act on touch ENDED.
class UIBibeiNode : public cocos2d::Node {
public:
    enum Mode { kHidden = 0, kChoosing = 1, kStaking = 2 };
    enum Tag { kSmall = 101, kTie = 102, kBig = 103, kHalf = 104, kDouble = 105, kFull = 106, kTakeScore = 107 };

    static UIBibeiNode* create(BibeiLayer* layer, SHuGameDelegate* delegate);
    using cocos2d::Node::init;
    bool init(BibeiLayer* layer, SHuGameDelegate* delegate);

    void setMode(int mode);
    int getMode() const { return mode; }
    void setScore(int value);
    void setWinLoss(float value);
    void setGold(float value);
    void setStake(float value);
    virtual int getChoice() const { return choice; }
    virtual void setChoice(int value) { choice = value; }

    void onButtonTouched(cocos2d::Ref* sender, cocos2d::ui::Widget::TouchEventType type);

    cocos2d::Node* getChoiceGroup() const { return choiceGroup; }
    cocos2d::Node* getStakeGroup() const { return stakeGroup; }

private:
    void initUI();
    void setLabel(const char* name, const std::string& text);
    // The stake of the current multiple in credits, kept whole in the player's record and shown.
    void showStakeCredits();

    cocos2d::Node* root = nullptr;
    cocos2d::Node* choiceGroup = nullptr;
    cocos2d::Node* stakeGroup = nullptr;
    cocos2d::Node* infoGroup = nullptr;
    BibeiLayer* layer = nullptr;
    SHuGameDelegate* delegate = nullptr;
    int mode = kHidden;
    int choice = 0;
};
