#pragma once
// The result panel of a grab-the-banker table: six columns (nickname, banker mark, hand type, win
// mark, stake, coins), one row per player, opened and closed with an animation, dragged with the
// finger, and a continue button that asks the scene to regroup.
#include "common/GrabTable/GrabSceneCallback.h"
#include "2d/Layer.h"
#include "common/GameUI/PanelDrag.h"
#include "ui/Widget.h"

#include <string>
#include <vector>

namespace cocos2d {
class EventListenerTouchOneByOne;
namespace ui {
class Button;
class ListView;
} // namespace ui
} // namespace cocos2d
namespace cocostudio {
namespace timeline {
class ActionTimeline;
}
} // namespace cocostudio

// The text of a stake cell: " " for 0, else the value as toString writes it.
std::string resultStakeText(float bet);
std::string resultCoinText(float coins);

class GrabResultLayer : public cocos2d::Layer {
public:
    enum Column { NICKNAME, BANKER, HAND_TYPE, WIN, STAKE, COIN, COLUMNS };

    struct Style {
        const char* contentLayout;
        const char* lostImage;
        const char* clickSound;
        // The name shown for a hand type ("" for one outside the game's table).
        std::string (*handTypeName)(int type);
    };

    ~GrabResultLayer() override;
    bool init() override;

    void setCallback(GrabSceneCallback* sceneCallback) { callback = sceneCallback; }
    // Each fill replaces its column's rows with one row per element, at most one per seat of the
    // table: a new result replaces the last one.
    void setNicknames(const std::vector<std::string>& names);
    void setBankers(const std::vector<bool>& bankers);
    void setHandTypes(const std::vector<int>& types);
    void setWins(const std::vector<bool>& wins);
    void setBets(const std::vector<float>& bets);
    void setCoins(const std::vector<float>& coins);
    // Registers the drag listener, first removing one of its own that is still registered.
    void registerTouch();
    void showResult();
    void hideResult();
    void setListsVisible(bool visible);
    void clearResults();
    void onContinue(cocos2d::Ref* sender, cocos2d::ui::Widget::TouchEventType type);

    cocos2d::Node* getPanel() const { return panel; }
    cocos2d::ui::ListView* getList(Column column) const { return lists[column]; }
    cocos2d::ui::Button* getContinueButton() const { return continueButton; }
    cocos2d::EventListenerTouchOneByOne* getTouchListener() const { return touchListener; }
    // The texts of a text column's rows, in order.
    std::vector<std::string> columnTexts(Column column) const;
    const cocos2d::Vec2& getStartPosition() const { return startPosition; }

protected:
    explicit GrabResultLayer(const Style& layerStyle) : style(layerStyle) {}

private:
    void initPanel();
    void startColumn(Column column);
    cocos2d::ui::Widget* appendRow(Column column);
    void setRowText(cocos2d::ui::Widget* row, const std::string& text);
    void setRowImage(cocos2d::ui::Widget* row, const char* frame);

    Style style;
    cocos2d::Node* panel = nullptr;
    cocos2d::ui::ListView* lists[COLUMNS] = {};
    cocos2d::ui::Widget* templates[COLUMNS] = {};
    cocos2d::EventListenerTouchOneByOne* touchListener = nullptr;
    PanelDrag drag;
    GrabSceneCallback* callback = nullptr;
    cocos2d::Vec2 startPosition;
    cocostudio::timeline::ActionTimeline* timeline = nullptr;
    cocos2d::ui::Button* continueButton = nullptr;
};
