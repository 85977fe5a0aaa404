#pragma once
// The result panel of a five-seat card table: one row per player in columns (id, win or lose
// picture, row number, amount), opened with an animation over the dimmed table, dragged from
// inside its frame, with a continue button (tag 1600) at the bottom of the window.  The tables
// differ in the animation, the layout, the columns and the delay before the lists show.
#include "2d/Layer.h"
#include "common/GameUI/PanelDrag.h"

#include <functional>
#include <string>
#include <vector>

namespace cocos2d {
class EventListenerTouchOneByOne;
namespace ui {
class ListView;
class Widget;
} // namespace ui
} // namespace cocos2d
namespace cocostudio {
namespace timeline {
class ActionTimeline;
}
} // namespace cocostudio

class CardTableResultLayer : public cocos2d::Layer {
public:
    enum class Column { Id, WinPicture, RowNumber, Amount };
    struct ColumnStyle {
        const char* list;
        const char* rowTemplate;
        Column content;
    };
    struct Style {
        const char* animation;    // its node holds the layout and is what opens and is dragged
        const char* timelineFile; // "kaishi" 0 to 50, "jieshu" 51 to 65
        const char* layout;       // with "ResultKuang" (hidden, gives the size) and "Button_continue"
        std::vector<ColumnStyle> columns;
        float listDelay;
        const char* clickSound;
    };
    static constexpr int kContinueTag = 1600;
    static constexpr const char* kLosePicture = "Public/gy_jiesuan_xs_shibai.png";

    ~CardTableResultLayer() override;
    bool init() override;

    // What continue asks for (the table's next hand).
    void setContinueHandler(std::function<void()> handler) { continueHandler = std::move(handler); }
    // Each result replaces the rows shown, at most one per seat (the rest of a longer list is
    // dropped); amounts show as plain decimals.
    static constexpr int kMaxRows = 5;
    void setPlayerIds(const std::vector<int>& ids);
    void setAmounts(const std::vector<float>& amounts);
    // One drag listener at a time: a new one replaces the previous.
    void enableTouch();
    void open();
    // Empty lists, the panel back at the window centre, no drag listener.
    void reset();
    void onContinue(cocos2d::Ref* sender, int touchType);

    cocos2d::Node* getActionNode() const { return actionNode; }
    cocos2d::ui::Widget* getContinueButton() const { return continueButton; }
    // The texts of a column's rows (for checks and tests); pictures give their frame names.
    std::vector<std::string> columnTexts(int column) const;
    bool hasDragListener() const { return touchListener != nullptr; }

protected:
    explicit CardTableResultLayer(Style style) : style(std::move(style)) {}

private:
    void build();
    void appendRow(int column, const std::string& text, bool lose);
    void clearColumn(int column);
    void setListsVisible(bool visible);
    void removeTouch();

    Style style;
    cocos2d::Node* actionNode = nullptr;
    std::vector<cocos2d::ui::ListView*> lists;
    std::vector<cocos2d::ui::Widget*> templates;
    cocos2d::EventListenerTouchOneByOne* touchListener = nullptr;
    PanelDrag drag;
    cocos2d::Vec2 homePosition;
    cocostudio::timeline::ActionTimeline* timeline = nullptr;
    cocos2d::ui::Widget* continueButton = nullptr;
    std::function<void()> continueHandler;
};
