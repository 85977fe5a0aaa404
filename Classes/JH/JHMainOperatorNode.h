#pragma once
// The player's own action panel in Zha Jin Hua: follow, give up, look, compare, raise with its three
// amount buttons and the automatic-follow switch, and the compare panel with one button per place.
// It enables what the table data allows and sends one action per turn through the delegate.
#include "2d/Node.h"
#include "ui/Widget.h"

class JHGameDelegate;
namespace cocos2d {
namespace ui {
class Button;
}
} // namespace cocos2d

class JHMainOperatorNode : public cocos2d::Node {
public:
    static constexpr int kButtons = 10;
    // Index -> tag: switch on, switch off, follow, give up, look, compare, raise, three amounts.
    static constexpr int kTags[kButtons] = {100, 106, 102, 103, 104, 101, 105, 107, 108, 109};
    static constexpr int kCompareButtons = 5;

    static JHMainOperatorNode* create();
    bool init() override;
    void setDelegate(JHGameDelegate* gameDelegate) { delegate = gameDelegate; }
    void reset();
    void beginTurn();
    void endTurn();
    void showRaiseButtons(bool shown);
    void setButtonEnabled(int index, bool enabled);
    void setAllButtons(bool enabled);
    void showComparePanel(bool shown);
    void prepareCompareButtons();
    void refreshButtons();
    void updateRaiseImages();
    void scheduleAutoFollow();
    void runAutoFollow();
    void onButtonClicked(cocos2d::Ref* sender, cocos2d::ui::Widget::TouchEventType type);
    int viewToSeat(int view) const;
    int seatToView(int seat) const;

    bool isAutoFollow() const { return autoFollow; }
    bool isTurnActive() const { return turnActive; }
    // The button of a tag (100 to 109, 201 to 205), or null.
    cocos2d::ui::Button* getButton(int tag) const;
    cocos2d::Node* getComparePanel() const { return comparePanel; }
    cocos2d::Node* getRoot() const { return root; }

private:
    void hook(cocos2d::ui::Button* button);
    void setAutoFollow(bool on);

    cocos2d::Node* root = nullptr;
    cocos2d::ui::Button* buttons[kButtons] = {};
    cocos2d::Node* comparePanel = nullptr;
    cocos2d::ui::Button* compareButtons[kCompareButtons] = {};
    JHGameDelegate* delegate = nullptr;
    bool autoFollow = false;
    bool turnActive = false;
};
