/*
 * Supplies the parts of a box shown at the centre of the window: a backdrop, a touch barrier and
 * lookups in the warning layout. The box is passed in and owns what is added to it. swallowTouches
 * and releaseTouches are a pair, meant for the box's entering and leaving the scene.
 */
#include "common/PublicUI/ModalBox.h"

#include "2d/Layer.h"
#include "base/Director.h"
#include "base/EventDispatcher.h"
#include "base/EventListenerTouch.h"
#include "base/ccLog.h"
#include "editor/CSLoader.h"
#include "ui/Button.h"
#include "ui/Text.h"

using namespace cocos2d;

namespace modalbox {

void addBackdrop(Node* box, float scale)
{
    const Size win = Director::getInstance()->getWinSize();
    LayerColor* backdrop = LayerColor::create(Color4B(30, 30, 30, 150));
    // Positions count from the box at the centre, so a 1280 by 720 window gives (-640, -360).
    backdrop->setPosition(-win.width / 2, -win.height / 2);
    backdrop->setScale(scale);
    box->addChild(backdrop);
}

void swallowTouches(Node* box)
{
    EventListenerTouchOneByOne* listener = EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    // Returning true claims the touch, and a claimed touch is then swallowed; false would let it
    // through to the nodes behind.
    listener->onTouchBegan = [](Touch*, Event*) { return true; };
    box->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, box);
}

void releaseTouches(Node* box) { box->getEventDispatcher()->removeEventListenersForTarget(box); }

WarningLayout addWarningLayout(Node* box, const char* panelName, const char* what)
{
    WarningLayout layout;
    layout.root = CSLoader::createNode("UIWarning.csb");
    box->addChild(layout.root);
    // The cast gives null for a missing child and for one of another type, so one test covers
    // both.
    layout.text = dynamic_cast<ui::Text*>(layout.root->getChildByName("Text_context"));
    if (!layout.text)
        log("%s: the layout has no label \"Text_context\"", what);
    layout.panel = layout.root->getChildByName(panelName);
    if (layout.panel)
        layout.panel->setVisible(true);
    else
        log("%s: the layout has no panel \"%s\"", what, panelName);
    return layout;
}

ui::Button* findButton(Node* parent, const std::string& name, const char* what)
{
    // A null parent is allowed, so a panel that was not found can be passed straight in.
    ui::Button* button = parent ? dynamic_cast<ui::Button*>(parent->getChildByName(name)) : nullptr;
    if (!button)
        log("%s: the layout has no button \"%s\"", what, name.c_str());
    return button;
}

} // namespace modalbox
