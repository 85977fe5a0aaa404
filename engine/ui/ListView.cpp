/*
 * Keeps an ordered list of widgets beside the scroll view's children and places them in a row or
 * column. Additions go to the scroll view first and are then recorded in _items, because an entry
 * counts only while its parent is the inner container. Changes to items, margin, gravity,
 * direction or size end in doLayout, which drops detached entries, resizes the inner container and
 * positions the rest. Touches passed up from inside an item are turned into selection events.
 */
#include "ui/ListView.h"

#include <algorithm>
#include <cmath>

#include "base/ccLog.h"

namespace cocos2d {
namespace ui {

ListView* ListView::create()
{
    ListView* view = new ListView();
    if (view->init()) {
        view->autorelease();
        return view;
    }
    delete view;
    return nullptr;
}

ListView::~ListView() { CC_SAFE_RELEASE_NULL(_model); }

bool ListView::init()
{
    if (!ScrollView::init())
        return false;
    setDirection(Direction::VERTICAL);
    return true;
}

void ListView::setItemModel(Widget* model)
{
    if (model == _model)
        return;
    // The new model is retained before the old one is released, so it survives even if only the
    // old one was keeping it alive. Null is accepted and leaves the list without a model, which
    // makes the default-item calls do nothing.
    CC_SAFE_RETAIN(model);
    CC_SAFE_RELEASE(_model);
    _model = model;
}

void ListView::pushBackDefaultItem()
{
    if (_model)
        pushBackCustomItem(_model->clone());
}

void ListView::insertDefaultItem(ssize_t index)
{
    if (_model)
        insertCustomItem(_model->clone(), index);
}

void ListView::pushBackCustomItem(Widget* item) { insertCustomItem(item, static_cast<ssize_t>(_items.size())); }

void ListView::insertCustomItem(Widget* item, ssize_t index)
{
    if (!item) {
        log("ListView: no item to add");
        return;
    }
    if (item->getParent()) {
        log("ListView: the item %s already has a parent", item->getName().c_str());
        return;
    }
    pruneDetachedItems();
    // Calls the scroll view's version on purpose: the list's own addChild would record the item at
    // the end, and remember would then ignore the requested index because the item is already
    // listed.
    ScrollView::addChild(item, item->getLocalZOrder(), item->getTag());
    remember(item, index);
    doLayout();
}

// Records a child as an item. Nodes that are not widgets, widgets already listed and children that
// did not land in the inner container are left out; they get no place in the layout.
void ListView::remember(Node* child, ssize_t index)
{
    Widget* widget = dynamic_cast<Widget*>(child);
    if (!widget || _items.contains(widget) || child->getParent() != _innerContainer)
        return;
    const ssize_t count = static_cast<ssize_t>(_items.size());
    // An index outside the list means append: with three items, -1 and 7 both become 3, while 1
    // inserts before the second item.
    if (index < 0 || index > count)
        index = count;
    _items.insert(index, widget);
}

void ListView::removeLastItem()
{
    pruneDetachedItems();
    if (!_items.empty())
        removeItem(static_cast<ssize_t>(_items.size()) - 1);
}

void ListView::removeItem(ssize_t index)
{
    pruneDetachedItems();
    if (index < 0 || index >= static_cast<ssize_t>(_items.size()))
        return;
    Widget* item = _items.at(index);
    // Holds the item across the erase, since the list's reference may be the last one if its
    // parent has let go of it, and it is still needed for removeChild.
    item->retain();
    _items.erase(index);
    ScrollView::removeChild(item, true);
    item->release();
    doLayout();
}

void ListView::removeAllItems()
{
    _items.clear();
    ScrollView::removeAllChildrenWithCleanup(true);
    doLayout();
}

Widget* ListView::getItem(ssize_t index) const
{
    if (index < 0 || index >= static_cast<ssize_t>(_items.size()))
        return nullptr;
    Widget* item = _items.at(index);
    // This const method cannot prune, so an item that was detached but is still listed yields
    // null. Its slot keeps counting until the next prune, so later indices do not shift before
    // then.
    return item->getParent() == _innerContainer ? item : nullptr;
}

Vector<Widget*>& ListView::getItems()
{
    pruneDetachedItems();
    return _items;
}

ssize_t ListView::getIndex(Widget* item) const
{
    if (!item || item->getParent() != _innerContainer)
        return -1;
    return _items.getIndex(item);
}

// Runs from the end, so an erase moves only entries that have already been checked.
void ListView::pruneDetachedItems()
{
    // An item taken out directly (removeFromParent) is no longer listed.
    for (ssize_t i = static_cast<ssize_t>(_items.size()) - 1; i >= 0; --i)
        if (_items.at(i)->getParent() != _innerContainer)
            _items.erase(i);
}

void ListView::setItemsMargin(float margin)
{
    _itemsMargin = margin;
    doLayout();
}

void ListView::setGravity(Gravity gravity)
{
    _gravity = gravity;
    doLayout();
}

void ListView::setDirection(Direction direction)
{
    // A list runs one way.
    if (direction != Direction::HORIZONTAL)
        direction = Direction::VERTICAL;
    ScrollView::setDirection(direction);
    doLayout();
}

void ListView::refreshView() { doLayout(); }

void ListView::onSizeChanged()
{
    ScrollView::onSizeChanged();
    doLayout();
}

// Lays out in two passes: the first measures the items and their total length, the second places
// them once the inner container has its final size.
void ListView::doLayout()
{
    // Setters and size changes can call this before the container exists; there is nothing to lay
    // out then.
    if (!_innerContainer)
        return;
    pruneDetachedItems();
    const bool vertical = getDirection() != Direction::HORIZONTAL;
    struct Box {
        Widget* item;
        float w, h, ax, ay;
    };
    std::vector<Box> boxes;
    float total = 0.0f;
    for (Widget* item : _items) {
        const Size size = item->getContentSize();
        // A mirrored item has a negative scale but still takes up room, hence the absolute value.
        // The anchor is kept because a position refers to it; an item that ignores its anchor is
        // placed by its lower left corner.
        Box box{item, size.width * std::fabs(item->getScaleX()), size.height * std::fabs(item->getScaleY()),
                item->isIgnoreAnchorPointForPosition() ? 0.0f : item->getAnchorPoint().x,
                item->isIgnoreAnchorPointForPosition() ? 0.0f : item->getAnchorPoint().y};
        total += vertical ? box.h : box.w;
        boxes.push_back(box);
    }
    // Margins lie only between items: three items of height 40 with a margin of 10 need 120 + 20 =
    // 140.
    if (boxes.size() > 1)
        total += _itemsMargin * static_cast<float>(boxes.size() - 1);

    const Size view = getContentSize();
    // The container is at least as long as the view, so a short list still starts at the top: a
    // total of 140 in a view of 200 gives 200.
    if (vertical)
        setInnerContainerSize(Size(view.width, std::max(total, view.height)));
    else
        setInnerContainerSize(Size(std::max(total, view.width), view.height));
    const Size inner = getInnerContainerSize();

    // Y grows upwards, so a column starts at the top edge and moves down. With an inner height of
    // 200, items of height 40 anchored at 0.5 and a margin of 10, the first y is 200 - 40 + 20 =
    // 180, the cursor drops to 150 and the next y is 130.
    float cursor = vertical ? inner.height : 0.0f;
    for (const Box& b : boxes) {
        float x, y;
        if (vertical) {
            y = cursor - b.h + b.ay * b.h;
            // Gravity acts across the list's direction only. Values meant for the other direction
            // fall to the default: left in a column, vertically centred in a row.
            switch (_gravity) {
            case Gravity::RIGHT: x = inner.width - b.w + b.ax * b.w; break;
            case Gravity::CENTER_HORIZONTAL: x = (inner.width - b.w) / 2 + b.ax * b.w; break;
            default: x = b.ax * b.w; break;
            }
            cursor -= b.h + _itemsMargin;
        } else {
            x = cursor + b.ax * b.w;
            switch (_gravity) {
            case Gravity::TOP: y = inner.height - b.h + b.ay * b.h; break;
            case Gravity::BOTTOM: y = b.ay * b.h; break;
            default: y = (inner.height - b.h) / 2 + b.ay * b.h; break;
            }
            cursor += b.w + _itemsMargin;
        }
        b.item->setPosition(x, y);
    }
}

// ---- children added by a layout become items ----

void ListView::addChild(Node* child) { addChild(child, child ? child->getLocalZOrder() : 0, child ? child->getTag() : INVALID_TAG); }

void ListView::addChild(Node* child, int localZOrder) { addChild(child, localZOrder, child ? child->getTag() : INVALID_TAG); }

void ListView::addChild(Node* child, int localZOrder, int tag)
{
    ScrollView::addChild(child, localZOrder, tag);
    // Must follow the base call, since remember checks that the child's parent is the inner
    // container.
    remember(child, -1);
    doLayout();
}

void ListView::addChild(Node* child, int localZOrder, const std::string& name)
{
    ScrollView::addChild(child, localZOrder, name);
    remember(child, -1);
    doLayout();
}

void ListView::removeChild(Node* child, bool cleanup)
{
    // Erased before the base call, while the pointer is still known to be valid; removing the
    // child may destroy it.
    if (Widget* widget = dynamic_cast<Widget*>(child))
        _items.eraseObject(widget);
    ScrollView::removeChild(child, cleanup);
    doLayout();
}

void ListView::removeAllChildren() { removeAllChildrenWithCleanup(true); }

void ListView::removeAllChildrenWithCleanup(bool cleanup)
{
    _items.clear();
    ScrollView::removeAllChildrenWithCleanup(cleanup);
    doLayout();
}

void ListView::interceptTouchEvent(TouchEventType event, Widget* sender, Touch* touch)
{
    // The scroll view sees each event first. Only BEGAN and ENDED go on to the selection, so a
    // press that finishes in another way gets no ON_SELECTED_ITEM_END.
    ScrollView::interceptTouchEvent(event, sender, touch);
    if (event != TouchEventType::BEGAN && event != TouchEventType::ENDED)
        return;
    // The item that holds the touched widget.
    Node* node = sender;
    // Climbs from the touched widget to the direct child of the inner container. A sender outside
    // the container runs up to null and is ignored below.
    while (node && node->getParent() != _innerContainer)
        node = node->getParent();
    Widget* item = dynamic_cast<Widget*>(node);
    if (!item)
        return;
    _curSelectedIndex = _items.getIndex(item);
    if (_listViewCallback) {
        // The local copy keeps the function alive if the handler replaces the listener while it
        // runs. The index is set before this, so the handler can read it.
        ccListViewCallback callback = _listViewCallback;
        callback(this, event == TouchEventType::BEGAN ? EventType::ON_SELECTED_ITEM_START
                                                      : EventType::ON_SELECTED_ITEM_END);
    }
}

void ListView::childSizeChanged(Widget* child)
{
    // Size changes of widgets that are not items do not affect the arrangement.
    if (_items.contains(child))
        doLayout();
}

// ---- copies ----

Widget* ListView::createCloneInstance() { return ListView::create(); }

void ListView::copySpecialProperties(Widget* widget)
{
    ScrollView::copySpecialProperties(widget);
    ListView* model = dynamic_cast<ListView*>(widget);
    if (!model)
        return;
    _itemsMargin = model->_itemsMargin;
    _gravity = model->_gravity;
    // The model is shared and retained by both lists, not cloned. Margin and gravity above are set
    // without a layout; the next one picks them up.
    setItemModel(model->_model);
}

void ListView::copyClonedWidgetChildren(Widget* model) { ScrollView::copyClonedWidgetChildren(model); }

} // namespace ui
} // namespace cocos2d
