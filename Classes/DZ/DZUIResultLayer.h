#pragma once
// The hand's result list over the dimmed table: one row per player with the id, the dealer mark,
// the amount, the win or lose picture and the rank; opens with its animation and can be dragged
// from inside its frame.  Its "看牌" text moves it aside, down to its title strip at the bottom of
// the window, so the opened hands and the board show; "结算" brings it back.
#include "2d/Layer.h"
#include "common/GameUI/PanelDrag.h"
#include "ui/Widget.h"

#include <vector>

namespace cocos2d {
class EventListenerTouchOneByOne;
namespace ui {
class ListView;
}
} // namespace cocos2d
namespace cocostudio {
namespace timeline {
class ActionTimeline;
}
} // namespace cocostudio
class IDZUISceneCallback;

class DZUIResultLayer : public cocos2d::Layer {
public:
    enum Column { NICKNAME, ZHUANG, WIN, SHENG, RANK, COLUMNS };

    static DZUIResultLayer* create();
    ~DZUIResultLayer() override;
    bool init() override;
    void initUI();

    void setCallback(IDZUISceneCallback* sceneCallback) { callback = sceneCallback; }
    // Each setter replaces its columns' rows, at most the five a table can have.
    void setPlayerIds(const std::vector<unsigned int>& ids);
    void setDealerFlags(const std::vector<bool>& flags);
    void setAmounts(const std::vector<float>& amounts);
    void open();
    void close();
    void reset();
    void setListsVisible(bool visible);
    void enableTouch();
    // The list aside (only its title strip shows, the table undimmed) or back in the middle.
    void setAside(bool aside);
    bool isAside() const { return aside; }
    cocos2d::ui::Widget* getAsideToggle() const { return asideToggle; }
    void onButtonTouched(cocos2d::Ref* sender, cocos2d::ui::Widget::TouchEventType type);

    // For the table and its tests.
    cocos2d::ui::ListView* getList(Column column) const { return lists[column]; }
    cocos2d::Node* getPanelRoot() const { return panelRoot; }
    // The texts (or picture names) of a column's rows.
    std::vector<std::string> columnTexts(Column column) const;

private:
    DZUIResultLayer() = default;
    void onOpenEnd();
    void clearColumn(Column column);
    cocos2d::Vec2 centre() const;
    void onCloseEnd();

    cocos2d::Node* panelRoot = nullptr;
    cocos2d::Node* frame = nullptr;
    cocos2d::Node* dim = nullptr;
    cocos2d::ui::Widget* asideToggle = nullptr;
    bool aside = false;
    cocostudio::timeline::ActionTimeline* timeline = nullptr;
    cocos2d::ui::ListView* lists[COLUMNS] = {};
    cocos2d::ui::Widget* templates[COLUMNS] = {};
    IDZUISceneCallback* callback = nullptr;
    cocos2d::EventListenerTouchOneByOne* touchListener = nullptr;
    PanelDrag drag;
};
