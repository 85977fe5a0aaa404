#pragma once

#include <functional>

#include "ui/ScrollView.h"

namespace cocos2d {
namespace ui {

// A scroll view whose widgets are items laid out one after another in its direction (top down
// for VERTICAL, left to right for HORIZONTAL), separated by the items margin. Every change of the
// items lays them out again at once; the inner container grows to hold them. Widgets added with
// addChild (as a layout does) become items too.
class ListView : public ScrollView {
public:
    enum class Gravity { LEFT, RIGHT, CENTER_HORIZONTAL, TOP, BOTTOM, CENTER_VERTICAL };
    enum class EventType { ON_SELECTED_ITEM_START, ON_SELECTED_ITEM_END };
    typedef std::function<void(Ref*, EventType)> ccListViewCallback;

    static ListView* create();
    bool init() override;

    // The widget copied by pushBackDefaultItem / insertDefaultItem.
    void setItemModel(Widget* model);
    Widget* getItemModel() const { return _model; }
    void pushBackDefaultItem();
    void insertDefaultItem(ssize_t index);
    void pushBackCustomItem(Widget* item);
    // An index past the end appends.
    void insertCustomItem(Widget* item, ssize_t index);
    void removeLastItem();
    void removeItem(ssize_t index);
    void removeAllItems();
    Widget* getItem(ssize_t index) const;
    Vector<Widget*>& getItems();
    ssize_t getIndex(Widget* item) const;

    void setItemsMargin(float margin);
    float getItemsMargin() const { return _itemsMargin; }
    void setGravity(Gravity gravity);
    Gravity getGravity() const { return _gravity; }
    void setDirection(Direction direction) override;

    // Lays the items out again.
    void refreshView();
    void doLayout();
    void requestDoLayout() override { doLayout(); }
    void forceDoLayout() override { doLayout(); }

    // Reported when an item is touched: START on press, END on release.
    void addEventListener(const ccListViewCallback& callback) { _listViewCallback = callback; }
    using ScrollView::addEventListener;
    ssize_t getCurSelectedIndex() const { return _curSelectedIndex; }

    void addChild(Node* child) override;
    void addChild(Node* child, int localZOrder) override;
    void addChild(Node* child, int localZOrder, int tag) override;
    void addChild(Node* child, int localZOrder, const std::string& name) override;
    void removeChild(Node* child, bool cleanup = true) override;
    void removeAllChildren() override;
    void removeAllChildrenWithCleanup(bool cleanup) override;
    void interceptTouchEvent(TouchEventType event, Widget* sender, Touch* touch) override;
    // An item that changes its size (a text given its string) moves the items after it.
    void childSizeChanged(Widget* child) override;

    std::string getDescription() const override { return "ListView"; }

protected:
    ListView() = default;
    ~ListView() override;
    void onSizeChanged() override;
    Widget* createCloneInstance() override;
    void copySpecialProperties(Widget* model) override;
    void copyClonedWidgetChildren(Widget* model) override;

private:
    void pruneDetachedItems();
    void remember(Node* child, ssize_t index);

    Vector<Widget*> _items;
    Widget* _model = nullptr;
    float _itemsMargin = 0.0f;
    Gravity _gravity = Gravity::CENTER_VERTICAL;
    ssize_t _curSelectedIndex = -1;
    ccListViewCallback _listViewCallback;
};

} // namespace ui
} // namespace cocos2d
