/*
 * Builds two pop-up layers from their scene files, one for help and one for a ranking. The exit
 * button of each takes the layer off its parent, and the destructors then do the cleanup: help
 * drops its pictures from the texture cache, ranking releases its row templates. The ranking's
 * setters all go through fill, which rebuilds a list from clones of the template found in init.
 */
#include "Shuihu/ShuihuPanels.h"

#include "base/Director.h"
#include "base/EventDispatcher.h"
#include "base/EventListenerTouch.h"
#include "base/ccLog.h"
#include "editor/CSLoader.h"
#include "renderer/TextureCache.h"
#include "ui/Button.h"
#include "ui/Helper.h"
#include "ui/ListView.h"
#include "ui/Text.h"

#include <cstdio>

using namespace cocos2d;

namespace {

// The exit button removes the panel on touch ENDED only.
void closeOnExit(Node* root, Node* panel)
{
    auto* exit = dynamic_cast<ui::Button*>(ui::Helper::seekNodeByName(root, "Button_exit"));
    if (!exit)
        return;
    // The button sits inside the panel, so the plain pointer to the panel is enough for its
    // handler.
    exit->addTouchEventListener([panel](Ref*, ui::Widget::TouchEventType type) {
        if (type == ui::Widget::TouchEventType::ENDED)
            panel->removeFromParent();
    });
}

} // namespace

bool ShuihuHelpLayer::init()
{
    if (!Layer::init())
        return false;
    root = CSLoader::createNode("ShuihuHelpLayer.csb");
    addChild(root);
    closeOnExit(root, this);
    return true;
}

ShuihuHelpLayer::~ShuihuHelpLayer()
{
    TextureCache* cache = Director::getInstance()->getTextureCache();
    for (int i = 1; i <= 6; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "shuihu_help_%02d.png", i);
        cache->removeTextureForKey(name);
    }
    log("%s", cache->getCachedTextureInfo().c_str());
}

bool ShuihuRankLayer::init()
{
    if (!Layer::init())
        return false;
    root = CSLoader::createNode("ShuihuRankLayer.csb");
    addChild(root);
    // The template starts as a row of its own list, and fill empties that list. Without the
    // retain, the first fill would destroy the row it is about to clone. A missing list or
    // template stays null, and fill then does nothing.
    auto findList = [this](const char* name, ui::ListView*& list, ui::Text*& itemTemplate) {
        list = dynamic_cast<ui::ListView*>(ui::Helper::seekNodeByName(root, name));
        if (!list)
            return;
        itemTemplate = dynamic_cast<ui::Text*>(list->getChildByName("Text_context"));
        if (itemTemplate)
            itemTemplate->retain();
    };
    findList("ListView_name", nameList, nameTemplate);
    findList("ListView_gold", goldList, goldTemplate);
    findList("ListView_time", timeList, timeTemplate);
    closeOnExit(root, this);
    return true;
}

// Balances the retain made in init for each template that was found.
ShuihuRankLayer::~ShuihuRankLayer()
{
    for (ui::Text* itemTemplate : {nameTemplate, goldTemplate, timeTemplate})
        if (itemTemplate)
            itemTemplate->release();
}

void ShuihuRankLayer::onEnter()
{
    Layer::onEnter();
    touchListener = EventListenerTouchOneByOne::create();
    touchListener->setSwallowTouches(true);
    // Returning true claims the touch, and only a claimed touch is swallowed; with false it would
    // pass on to the layers below.
    touchListener->onTouchBegan = [](Touch*, Event*) { return true; };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(touchListener, this);
}

void ShuihuRankLayer::onExit()
{
    getEventDispatcher()->removeEventListenersForTarget(this);
    touchListener = nullptr;
    Layer::onExit();
}

// Replaces the old rows instead of adding to them. The counter rises before the test, so the 51st
// text ends the loop with 50 rows shown.
void ShuihuRankLayer::fill(ui::ListView* list, ui::Text* itemTemplate, const std::vector<std::string>& texts)
{
    if (!list || !itemTemplate)
        return;
    list->removeAllItems();
    size_t rows = 0;
    for (const std::string& text : texts) {
        if (++rows > kMostRows)
            break;
        auto* item = dynamic_cast<ui::Text*>(itemTemplate->clone());
        if (!item)
            continue;
        item->setString(text);
        list->pushBackCustomItem(item);
    }
}

void ShuihuRankLayer::setNames(const std::vector<std::string>& texts) { fill(nameList, nameTemplate, texts); }
void ShuihuRankLayer::setGolds(const std::vector<std::string>& texts) { fill(goldList, goldTemplate, texts); }
void ShuihuRankLayer::setTimes(const std::vector<std::string>& texts) { fill(timeList, timeTemplate, texts); }
