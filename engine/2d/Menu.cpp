/*
 * Lets one touch at a time select and activate menu items. onEnter() registers a touch listener
 * whose callbacks lead to the handlers here. A touch that begins on an item moves the menu from
 * waiting to tracking, moves change the selected item, and the release activates the item under
 * it. _state and _selectedItem change together, and abandonTouch() resets both.
 */
#include "2d/Menu.h"

#include "base/Director.h"
#include "base/EventDispatcher.h"
#include "base/EventListenerTouch.h"
#include "base/Touch.h"

#include <algorithm>
#include <cstdarg>
#include <new>

namespace cocos2d {

Menu* Menu::create() { return createWithArray(Vector<MenuItem*>()); }

// The argument list must end with a null pointer, which stops the loop; a null first item gives an
// empty menu.
Menu* Menu::create(MenuItem* item, ...)
{
    Vector<MenuItem*> items;
    va_list args;
    va_start(args, item);
    for (MenuItem* next = item; next; next = va_arg(args, MenuItem*))
        items.pushBack(next);
    va_end(args);
    return createWithArray(items);
}

Menu* Menu::createWithItem(MenuItem* item)
{
    Vector<MenuItem*> items;
    if (item)
        items.pushBack(item);
    return createWithArray(items);
}

Menu* Menu::createWithArray(const Vector<MenuItem*>& items)
{
    Menu* menu = new (std::nothrow) Menu();
    if (menu && menu->initWithArray(items)) {
        menu->autorelease();
        return menu;
    }
    delete menu;
    return nullptr;
}

Menu::~Menu() { CC_SAFE_RELEASE(_touchListener); }

bool Menu::init() { return initWithArray(Vector<MenuItem*>()); }

bool Menu::initWithArray(const Vector<MenuItem*>& items)
{
    if (!Layer::init())
        return false;
    _enabled = true;
    _state = State::WAITING;
    _selectedItem = nullptr;
    const Size win = Director::getInstance()->getWinSize();
    setPosition(Vec2(win.width / 2, win.height / 2));
    int z = 0;
    // Items get z orders 0, 1, 2 and so on, so later ones lie on top and are also tested first for
    // touches.
    for (MenuItem* item : items)
        addChild(item, z++);
    return true;
}

void Menu::registerTouchListener()
{
    // The listener is created once and kept with its own reference, so it survives being
    // unregistered and can be registered again.
    if (!_touchListener) {
        _touchListener = EventListenerTouchOneByOne::create();
        _touchListener->retain();
        _touchListener->setSwallowTouches(true);
        _touchListener->onTouchBegan = [this](Touch* t, Event* e) { return onTouchBegan(t, e); };
        _touchListener->onTouchMoved = [this](Touch* t, Event* e) { onTouchMoved(t, e); };
        _touchListener->onTouchEnded = [this](Touch* t, Event* e) { onTouchEnded(t, e); };
        _touchListener->onTouchCancelled = [this](Touch* t, Event* e) { onTouchCancelled(t, e); };
    }
    if (!_touchListener->isRegistered() && _eventDispatcher)
        _eventDispatcher->addEventListenerWithSceneGraphPriority(_touchListener, this);
}

void Menu::onEnter()
{
    Layer::onEnter();
    // Removal with cleanup drops the listener; a menu added again takes touches again.
    registerTouchListener();
}

void Menu::onExit()
{
    // Leaving the scene in the middle of a touch would otherwise keep the menu tracking, and it
    // would refuse later touches.
    abandonTouch();
    Layer::onExit();
}

void Menu::removeChild(Node* child, bool cleanup)
{
    // _selectedItem holds no reference of its own, so it must be dropped before the child can be
    // destroyed.
    if (child && child == _selectedItem)
        abandonTouch();
    Layer::removeChild(child, cleanup);
}

void Menu::removeAllChildrenWithCleanup(bool cleanup)
{
    abandonTouch();
    Layer::removeAllChildrenWithCleanup(cleanup);
}

void Menu::abandonTouch()
{
    if (_selectedItem)
        _selectedItem->unselected();
    _selectedItem = nullptr;
    _state = State::WAITING;
}

MenuItem* Menu::getItemForTouch(Touch* touch)
{
    if (!touch)
        return nullptr;
    const Vec2 location = touch->getLocation();
    // Sorting first makes the child order match the z order, which the reverse walk depends on.
    sortAllChildren();
    // Reverse draw order: the item drawn on top answers first.
    const Vector<Node*>& children = getChildren();
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        MenuItem* item = dynamic_cast<MenuItem*>(*it);
        if (item && item->isVisible() && item->isEnabled() && item->containsWorldPoint(location))
            return item;
    }
    return nullptr;
}

bool Menu::onTouchBegan(Touch* touch, Event*)
{
    // A second touch is refused while one is being tracked.
    if (_state != State::WAITING || !_enabled || !isRunning())
        return false;
    // A menu under a hidden ancestor is not on screen, so the whole parent chain is checked.
    for (const Node* n = this; n; n = n->getParent())
        if (!n->isVisible())
            return false;
    _selectedItem = getItemForTouch(touch);
    if (!_selectedItem)
        return false;
    _state = State::TRACKING_TOUCH;
    _selectedItem->selected();
    return true;
}

void Menu::onTouchMoved(Touch* touch, Event*)
{
    if (_state != State::TRACKING_TOUCH)
        return;
    // The finger may slide to another item or off them all. Then nothing is selected, but tracking
    // goes on, so sliding back selects again.
    MenuItem* current = getItemForTouch(touch);
    if (current == _selectedItem)
        return;
    if (_selectedItem)
        _selectedItem->unselected();
    _selectedItem = current;
    if (_selectedItem)
        _selectedItem->selected();
}

void Menu::onTouchEnded(Touch* touch, Event*)
{
    if (_state != State::TRACKING_TOUCH)
        return;
    // The item under the point of release is activated; its callback may remove the menu.
    MenuItem* item = getItemForTouch(touch);
    // Menu and item are retained because the callback may remove either. The touch is abandoned
    // before activation, so the callback finds the menu waiting with nothing selected.
    retain();
    if (item)
        item->retain();
    abandonTouch();
    if (item) {
        item->activate();
        item->release();
    }
    // This may drop the last reference, so no member may be used after it.
    release();
}

void Menu::onTouchCancelled(Touch*, Event*)
{
    if (_state == State::TRACKING_TOUCH)
        abandonTouch();
}

} // namespace cocos2d
