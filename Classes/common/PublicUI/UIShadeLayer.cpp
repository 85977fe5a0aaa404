/*
 * Takes touches with a swallowing listener that init prepares and that enableShade and
 * disableShade register and remove.
 */
#include "common/PublicUI/UIShadeLayer.h"

#include "base/EventDispatcher.h"
#include "base/EventListenerTouch.h"

using namespace cocos2d;

bool UIShadeLayer::init()
{
    if (!Layer::init())
        return false;
    touchListener = EventListenerTouchOneByOne::create();
    touchListener->setSwallowTouches(true);
    touchListener->onTouchBegan = [this](Touch* touch, Event* event) { return onTouchBegan(touch, event); };
    // create returns an autoreleased listener, and the dispatcher holds it only while registered;
    // this reference keeps it alive between disableShade and the next enableShade, and the
    // destructor gives it back.
    touchListener->retain();
    return true;
}

// Claiming the touch here is what lets the listener swallow it.
bool UIShadeLayer::onTouchBegan(Touch*, Event*) { return true; }

void UIShadeLayer::enableShade()
{
    // Registering twice would take every touch twice over; a repeated call changes nothing.
    if (touchListener && !touchListener->isRegistered())
        getEventDispatcher()->addEventListenerWithSceneGraphPriority(touchListener, this);
}

void UIShadeLayer::disableShade()
{
    if (touchListener && touchListener->isRegistered())
        getEventDispatcher()->removeEventListener(touchListener);
}

UIShadeLayer::~UIShadeLayer()
{
    if (touchListener) {
        if (touchListener->isRegistered())
            getEventDispatcher()->removeEventListener(touchListener);
        touchListener->release();
    }
}
