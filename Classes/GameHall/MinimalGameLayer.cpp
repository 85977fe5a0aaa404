/*
 * Shows a centred notice when the layer enters the stage and makes the released escape (back) key
 * replace the running scene with a loading scene. The listener lives from onEnter to onExit.
 */
#include "GameHall/MinimalGameLayer.h"

#include "GameHall/LoadingScene.h"
#include "2d/Label.h"
#include "common/TextTable.h"
#include "base/Director.h"
#include "base/EventDispatcher.h"
#include "base/EventListenerKeyboard.h"

using namespace cocos2d;

void MinimalGameLayer::onEnter()
{
    Layer::onEnter();
    // Children stay attached after onExit, so the tag check keeps a second entry from stacking
    // another label.
    if (!getChildByTag(kNoticeTag)) {
        const Size size = Director::getInstance()->getVisibleSize();
        if (Label* notice = Label::createWithTTF(TextTable::getInstance()->getString("game_not_open"), "", 30)) {
            notice->setPosition(size.width / 2, size.height / 2);
            addChild(notice, 0, kNoticeTag);
        }
    }
    auto* keys = EventListenerKeyboard::create();
    keys->onKeyReleased = [](EventKeyboard::KeyCode code, Event*) {
        if (code == EventKeyboard::KeyCode::KEY_ESCAPE)
            Director::getInstance()->replaceScene(LoadingScene::createScene(0));
    };
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(keys, this);
}

void MinimalGameLayer::onExit()
{
    // Each entry adds a new listener, so it must go here or a re-entered layer would answer one
    // key twice.
    Director::getInstance()->getEventDispatcher()->removeEventListenersForTarget(this);
    Layer::onExit();
}
