#pragma once
#include "2d/Node.h"
#include "ui/Widget.h"

class ShuihuLayer;
class SHuGameDelegate;
class ShuihuPlayerInfo;

namespace cocos2d {
namespace ui {
class Button;
class Text;
} // namespace ui
} // namespace cocos2d

// The slot's control panel: room, gold, credits, bet, lines, total bet, score and the win or loss
// since entry, with four operation buttons whose meaning follows the mode (0 idle, 1 spinning,
// 2 a win waiting), and the rank, help and replay buttons.  Buttons act on touch ENDED.
class UIShuihuNode : public cocos2d::Node {
public:
    enum Mode { kIdle = 0, kSpinning = 1, kWinWaiting = 2 };
    enum Tag { kOp1 = 101, kOp2 = 102, kOp3 = 103, kOp4 = 104, kNone = 105, kRank = 106, kHelp = 107, kReplay = 108 };

    static UIShuihuNode* create(ShuihuLayer* slotLayer, SHuGameDelegate* delegate);
    using cocos2d::Node::init;
    bool init(ShuihuLayer* slotLayer, SHuGameDelegate* delegate);

    void resetLabels();
    void setMode(int mode);
    int getMode() const { return mode; }
    void setRoomName(const std::string& text);
    void setScore(float score);
    void setWinLoss(double value);
    void setBetText(int value);
    void setTotalBetText(int value);
    int getLevel() const { return level; }
    void applyLevel();
    void setGold(double gold);
    void setCredits(double credits);
    void refreshGold();
    void takeScore();
    void spin();
    void setAuto(bool on) { autoFlag = on ? 1 : 0; }
    int getAutoFlag() const { return autoFlag; }

    void onButtonTouched(cocos2d::Ref* sender, cocos2d::ui::Widget::TouchEventType type);

    cocos2d::ui::Button* getOpButton(int i) const { return i >= 1 && i <= 4 ? ops[i - 1] : nullptr; }
    cocos2d::Node* getUiNode() const { return uiNode; }

private:
    void initUI();
    cocos2d::ui::Text* text(const char* name) const;
    void setText(const char* name, const std::string& value);

    ShuihuPlayerInfo* playerInfo = nullptr;
    int mode = kIdle;
    SHuGameDelegate* delegate = nullptr;
    ShuihuLayer* slotLayer = nullptr;
    cocos2d::Node* root = nullptr;
    cocos2d::Node* uiNode = nullptr;
    cocos2d::ui::Button* ops[4] = {};
    int level = 1;
    int autoFlag = 0;
};
