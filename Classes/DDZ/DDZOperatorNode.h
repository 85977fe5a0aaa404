/*
 * Connects the buttons of a turn with the game and counts the seconds of a turn down. Both nodes
 * are made through create, which runs init and returns null if that fails; their constructors are
 * private. The panel needs setDelegate and setScene before its buttons have any effect. The clock
 * runs by itself from startClock until its time is up or stopClock is called.
 */
#pragma once

#include "2d/Layer.h"
#include "2d/Node.h"
#include "ui/Widget.h"

namespace cocos2d {
namespace ui {
class Button;
class TextAtlas;
} // namespace ui
} // namespace cocos2d

class DDZGameDelegate;
class DDZGameScene;

// The sliding panel of the own turns: bid, double, or play, pass and hint. Bids, doubles and the
// pass go to the delegate; play and hint go to the scene.
class DDZOperatorNode : public cocos2d::Node {
public:
    static constexpr const char* kCloseChipEvent = "CUSTOM_EVENT_CLOSE_CHIPNODE";
    static const cocos2d::Vec2 kShownPosition;
    static const cocos2d::Vec2 kHiddenPosition;

    static DDZOperatorNode* create();
    bool init() override;
    void setDelegate(DDZGameDelegate* gameDelegate) { delegate = gameDelegate; }
    void setScene(DDZGameScene* gameScene) { scene = gameScene; }

    void showPanel(int mode, int value);
    void hideAllPanels();
    void slidePanel(bool show);
    void resetPanelPosition();
    bool isSliding() const { return sliding; }
    bool isShown() const { return shown; }
    int getOperatorMode() const { return operatorMode; }
    // Takes tags 101 to 109. Gives null for other tags and for a button the layout lacks.
    cocos2d::ui::Button* getButton(int tag) const;
    void onButtonTouched(cocos2d::Ref* sender, cocos2d::ui::Widget::TouchEventType type);

private:
    DDZOperatorNode() = default;
    void onSlideDone();

    cocos2d::Node* root = nullptr;
    cocos2d::Node* bidPanel = nullptr;
    cocos2d::Node* doublePanel = nullptr;
    cocos2d::Node* playPanel = nullptr;
    cocos2d::ui::Button* buttons[9] = {};
    // Plain pointers that are not owned, so both objects must outlive the panel's use of them.
    DDZGameDelegate* delegate = nullptr;
    DDZGameScene* scene = nullptr;
    // 0 while no panel is chosen, otherwise the last mode given to showPanel.
    int operatorMode = 0;
    bool sliding = false;
    bool shown = false;
};

// The turn countdown of one seat.
class DDZClockNode : public cocos2d::Layer {
public:
    static DDZClockNode* create(cocos2d::Node* owner);
    virtual bool init(cocos2d::Node* owner);
    ~DDZClockNode() override;
    void loadClockLayout();
    void hideClock();
    void startClock(float seconds);
    void stopClock();
    void showSeconds(float seconds);
    float getRemainingSeconds() const { return remainingSeconds; }
    std::string getShownText() const;

private:
    DDZClockNode() = default;
    using cocos2d::Layer::init;
    void clockTick(float dt);

    cocos2d::Node* owner = nullptr;
    cocos2d::Node* root = nullptr;
    cocos2d::ui::TextAtlas* timeLabel = nullptr;
    float remainingSeconds = 0;
};
