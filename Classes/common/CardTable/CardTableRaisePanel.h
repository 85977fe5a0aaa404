#pragma once
// The raise panel of the hold'em and show-hand tables: it slides in from the right, from (1330,
// 180) to (930, 180) in 0.2 s, when the action bar's raise button is pressed, out again on the
// next press, and out whenever the action bar hides. Both events are heard with the fixed
// priority 1 while the panel is in the running scene. The games' panels add their buttons.
#include "2d/Node.h"
#include "common/CardTable/SlidePanel.h"

namespace cocos2d {
class EventListenerCustom;
}

class CardTableRaisePanel : public cocos2d::Node {
public:
    static constexpr const char* kToggleEvent = "CUSTOM_EVENT_JIAZHU_CLICKED";
    static constexpr const char* kCloseEvent = "CUSTOM_EVENT_CLOSE_CHIPNODE";

    void onEnter() override;
    void onExit() override;
    // A request while a slide runs is dropped.
    void show(bool visible) { slider.slide(this, visible); }
    bool isMoving() const { return slider.isMoving(); }
    bool isShown() const { return slider.isShown(); }
    // Closed at once, a running slide dropped (a hand that ends or a table that clears).
    void close();

protected:
    static constexpr float kSlideSeconds = 0.2f;
    CardTableRaisePanel();
    // Places the closed panel (invisible, right of the screen); the games' init calls it.
    void placeClosed();

private:
    SlidePanel slider;
    cocos2d::EventListenerCustom* toggleListener = nullptr;
    cocos2d::EventListenerCustom* closeListener = nullptr;
};
