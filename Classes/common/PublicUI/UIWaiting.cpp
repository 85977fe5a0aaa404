/*
 * Covers a parent with a touch-blocking layer whose picture comes later. show adds it or finds the
 * one there, init loads the layout hidden and starts the delay, then startAnimation reveals it and
 * startDots schedules updateDots for each frame. Blocking belongs to onEnter and onExit, so it
 * already works during the delay.
 */
#include "common/PublicUI/UIWaiting.h"

#include "2d/Sprite.h"
#include "actions/ActionCallFunc.h"
#include "actions/ActionInterval.h"
#include "actions/ActionRepeat.h"
#include "actions/ActionRotate.h"
#include "actions/ActionSequence.h"
#include "base/EventDispatcher.h"
#include "base/EventListenerTouch.h"
#include "base/ccLog.h"
#include "editor/CSLoader.h"
#include "ui/Layout.h"

using namespace cocos2d;

namespace {

// A null parent gives null, so a missing Node_text leaves the three dots null too, and setShown
// skips them.
template <class T>
T* findChild(Node* parent, const char* name)
{
    T* child = parent ? dynamic_cast<T*>(parent->getChildByName(name)) : nullptr;
    if (!child)
        log("UIWaiting: the layout has no \"%s\"", name);
    return child;
}

void setShown(Node* node, bool shown)
{
    if (node)
        node->setVisible(shown);
}

} // namespace

UIWaiting* UIWaiting::show(Node* parent)
{
    if (!parent) {
        CCASSERT(parent, "parent is null");
        return nullptr;
    }
    if (UIWaiting* shown = dynamic_cast<UIWaiting*>(parent->getChildByTag(kTag)))
        return shown;
    UIWaiting* waiting = create();
    if (waiting)
        parent->addChild(waiting, kZOrder, kTag);
    return waiting;
}

void UIWaiting::hide(Node* parent)
{
    if (!parent) {
        CCASSERT(parent, "parent is null");
        return;
    }
    // Removing with cleanup also stops the pending delay, so a reply within 0.3 seconds leaves no
    // flicker of the indicator.
    if (parent->getChildByTag(kTag))
        parent->removeChildByTag(kTag, true);
}

bool UIWaiting::init()
{
    if (!Layer::init())
        return false;
    layoutRoot = CSLoader::createNode("UIWaiting.csb");
    addChild(layoutRoot);
    spinner = findChild<Sprite>(layoutRoot, "Sprite_cs");
    panel = findChild<ui::Layout>(layoutRoot, "Panel");
    textNode = findChild<Node>(layoutRoot, "Node_text");
    dot1 = findChild<Sprite>(textNode, "Sprite_dot1");
    dot2 = findChild<Sprite>(textNode, "Sprite_dot2");
    dot3 = findChild<Sprite>(textNode, "Sprite_dot3");
    setShown(spinner, false);
    setShown(textNode, false);
    setShown(panel, false);
    // Actions stand still until the node is in a running scene, so the delay counts from there.
    runAction(Sequence::create(DelayTime::create(kDelay), CallFunc::create([this] { startAnimation(); })));
    return true;
}

void UIWaiting::startAnimation()
{
    addChild(LayerColor::create(Color4B(30, 30, 30, 100)), 0);
    setShown(spinner, true);
    setShown(panel, true);
    setShown(textNode, true);
    // 90 degrees in 0.15 seconds is a full turn every 0.6.
    if (spinner)
        spinner->runAction(RepeatForever::create(RotateBy::create(0.15f, 90.0f)));
    startDots();
}

void UIWaiting::startDots()
{
    setShown(dot1, false);
    setShown(dot2, false);
    setShown(dot3, false);
    dotTimer = 0.0f;
    schedule(CC_SCHEDULE_SELECTOR(UIWaiting::updateDots));
}

void UIWaiting::stopDots() { unschedule(CC_SCHEDULE_SELECTOR(UIWaiting::updateDots)); }

// The timer restarts at zero and drops the overshoot, so a round lasts slightly longer than a
// second. The tests run in sequence: one frame of 1.2 seconds shows all three dots and hides them
// within the same step.
void UIWaiting::updateDots(float dt)
{
    dotTimer += dt;
    if (dotTimer > 0.25f)
        setShown(dot1, true);
    if (dotTimer > 0.5f)
        setShown(dot2, true);
    if (dotTimer > 0.75f)
        setShown(dot3, true);
    if (dotTimer > 1.0f) {
        setShown(dot1, false);
        setShown(dot2, false);
        setShown(dot3, false);
        dotTimer = 0.0f;
    }
}

UIWaiting::~UIWaiting() { stopDots(); }

void UIWaiting::onEnter()
{
    Layer::onEnter();
    touchListener = EventListenerTouchOneByOne::create();
    touchListener->setSwallowTouches(true);
    touchListener->onTouchBegan = [this](Touch* touch, Event* event) { return onTouchBegan(touch, event); };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(touchListener, this);
}

void UIWaiting::onExit()
{
    if (touchListener) {
        getEventDispatcher()->removeEventListener(touchListener);
        // The dispatcher's reference kept the listener alive, so the pointer may dangle after the
        // removal; onEnter makes a new listener each time.
        touchListener = nullptr;
    }
    Layer::onExit();
}

bool UIWaiting::onTouchBegan(Touch*, Event*) { return true; }
