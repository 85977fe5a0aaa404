/*
 * Opens and closes the raise panel by sliding it between two positions, driven by two custom
 * events or direct calls.
 */
#include "common/CardTable/CardTableRaisePanel.h"

#include "base/EventDispatcher.h"
#include "base/EventListenerCustom.h"

using namespace cocos2d;

CardTableRaisePanel::CardTableRaisePanel() : slider(Vec2(1330, 180), Vec2(930, 180), kSlideSeconds) {}

void CardTableRaisePanel::placeClosed()
{
    setPosition(slider.getHiddenPosition());
    setVisible(false);
}

void CardTableRaisePanel::close()
{
    stopAllActions();
    // Stopping the actions does not tell the slider that its slide is over, so a new one with the
    // same positions takes its place.
    slider = SlidePanel(slider.getHiddenPosition(), slider.getShownPosition(), kSlideSeconds);
    placeClosed();
}

void CardTableRaisePanel::onEnter()
{
    Node::onEnter();
    toggleListener = EventListenerCustom::create(kToggleEvent, [this](EventCustom*) { show(!isShown()); });
    closeListener = EventListenerCustom::create(kCloseEvent, [this](EventCustom*) { show(false); });
    getEventDispatcher()->addEventListenerWithFixedPriority(toggleListener, 1);
    getEventDispatcher()->addEventListenerWithFixedPriority(closeListener, 1);
}

void CardTableRaisePanel::onExit()
{
    // Fixed-priority listeners are not tied to a node, so left in place they could outlast the
    // panel and call into it.
    getEventDispatcher()->removeEventListener(toggleListener);
    getEventDispatcher()->removeEventListener(closeListener);
    toggleListener = closeListener = nullptr;
    Node::onExit();
}
