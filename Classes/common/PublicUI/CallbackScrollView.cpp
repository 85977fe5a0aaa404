/*
 * Passes each touch to the base layout first, then, unless the view is only intercepting it for a
 * child, applies the scroll logic and runs the owner's callback.
 */
#include "common/PublicUI/CallbackScrollView.h"

using namespace cocos2d;

namespace {

void run(const std::function<void()>& callback)
{
    if (callback) {
        // The callback may replace or clear the member it is stored in, so a copy is run.
        std::function<void()> copy = callback;
        copy();
    }
}

} // namespace

bool CallbackScrollView::onTouchBegan(Touch* touch, Event* event)
{
    const bool taken = ui::Layout::onTouchBegan(touch, event);
    if (!_isInterceptTouch && _hitted) {
        handlePressLogic(touch);
        run(onTouchBeganCallback);
    }
    return taken;
}

void CallbackScrollView::onTouchMoved(Touch* touch, Event* event)
{
    ui::Layout::onTouchMoved(touch, event);
    if (!_isInterceptTouch) {
        handleMoveLogic(touch);
        run(onTouchMovedCallback);
    }
}

void CallbackScrollView::onTouchEnded(Touch* touch, Event* event)
{
    ui::Layout::onTouchEnded(touch, event);
    if (!_isInterceptTouch) {
        handleReleaseLogic(touch);
        run(onTouchEndedCallback);
    }
    // Reset last, because the test above still needs the value for this touch.
    _isInterceptTouch = false;
}
