#pragma once

#include "2d/Layer.h"
#include "2d/MenuItem.h"
#include "base/Vector.h"

namespace cocos2d {

class EventListenerTouchOneByOne;

// A layer that holds menu items and drives them by touch: a touch that begins on an enabled,
// visible item is claimed and swallowed, and the item under the touch shows its selected look while
// the touch moves; releasing over an item activates it, releasing beside every item does nothing. Touches that
// begin beside every item pass on to what lies below. A menu starts at the centre of the window
// with its items placed relative to that point; put it at (0, 0) to place them in window
// coordinates.
class Menu : public Layer {
public:
    enum class State { WAITING, TRACKING_TOUCH };

    static Menu* create();
    // The items, ended by nullptr.
    static Menu* create(MenuItem* item, ...) __attribute__((sentinel));
    static Menu* createWithArray(const Vector<MenuItem*>& items);
    static Menu* createWithItem(MenuItem* item);

    bool init() override;
    virtual bool initWithArray(const Vector<MenuItem*>& items);

    void setEnabled(bool enabled) { _enabled = enabled; }
    bool isEnabled() const { return _enabled; }
    State getState() const { return _state; }
    MenuItem* getSelectedItem() const { return _selectedItem; }

    bool onTouchBegan(Touch* touch, Event* event) override;
    void onTouchMoved(Touch* touch, Event* event) override;
    void onTouchEnded(Touch* touch, Event* event) override;
    void onTouchCancelled(Touch* touch, Event* event) override;

    void onEnter() override;
    void onExit() override;
    void removeChild(Node* child, bool cleanup = true) override;
    void removeAllChildrenWithCleanup(bool cleanup) override;

    std::string getDescription() const override { return "Menu"; }

protected:
    Menu() = default;

public:
    ~Menu() override;

protected:
    // The topmost enabled, visible item under a touch, or null.
    MenuItem* getItemForTouch(Touch* touch);
    void registerTouchListener();
    // Ends the tracked touch: unselects the item without activating it.
    void abandonTouch();

    EventListenerTouchOneByOne* _touchListener = nullptr;
    MenuItem* _selectedItem = nullptr;
    State _state = State::WAITING;
    bool _enabled = true;
};

} // namespace cocos2d
