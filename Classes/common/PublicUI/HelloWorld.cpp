/*
 * Builds a scene holding one layer, which shows a result animation and a close item and can take
 * fish on request. init nests the result node in the effect node, centres the pair and starts a
 * timeline on the effect.
 */
#include "common/PublicUI/HelloWorld.h"

#include "2d/Menu.h"
#include "FISH/FISHFishes.h"
#include "2d/Scene.h"
#include "base/Director.h"
#include "editor/ActionTimeline.h"
#include "editor/CSLoader.h"

using namespace cocos2d;

Scene* HelloWorld::createScene()
{
    // If the layer fails to initialise, the caller still gets a scene, only an empty one.
    Scene* scene = Scene::create();
    if (HelloWorld* layer = HelloWorld::create())
        scene->addChild(layer);
    return scene;
}

bool HelloWorld::init()
{
    if (!Layer::init())
        return false;
    const Size visible = Director::getInstance()->getVisibleSize();
    const Vec2 origin = Director::getInstance()->getVisibleOrigin();

    // The close item at the bottom right corner: released over it, it ends the program.
    MenuItemImage* close = MenuItemImage::create("CloseNormal.png", "CloseSelected.png",
                                                 CC_CALLBACK_1(HelloWorld::menuCloseCallback, this));
    const Size item = close->getContentSize();
    // The item is placed by its centre, so half its size keeps it inside the corner: 40 wide in a
    // 960 wide view with origin 0 gives x = 940.
    close->setPosition(Vec2(origin.x + visible.width - item.width / 2, origin.y + item.height / 2));
    Menu* menu = Menu::create(close, nullptr);
    // A menu starts at the window's centre; zero makes the item's position count from the layer's
    // corner.
    menu->setPosition(Vec2::ZERO);
    addChild(menu, 1);

    Node* effect = CSLoader::createNode("Action/dz_sh/js_dezhousuoha.csb");
    Node* result = CSLoader::createNode("DZResultNode.csb");
    Node* frame = result->getChildByName("ResultKuang");
    if (frame)
        frame->setVisible(false);
    effect->addChild(result);
    const Size win = Director::getInstance()->getWinSize();
    effect->setPosition(win.width / 2, win.height / 2);
    // Though hidden, the frame still supplies the size.
    if (frame)
        effect->setContentSize(frame->getContentSize());
    addChild(effect);

    cocostudio::timeline::ActionTimeline* timeline = CSLoader::createTimeline("Action/dz_sh/px_hl.csb");
    timeline->addAnimationInfo("kaishi", 0, 42);
    timeline->addAnimationInfo("jieshu", 43, 55);
    // Running the action binds the timeline to the effect's nodes, so it comes before play, which
    // runs frames 0 to 42 once.
    effect->runAction(timeline);
    timeline->play("kaishi", false);
    return true;
}

void HelloWorld::menuCloseCallback(Ref*) { Director::getInstance()->end(); }

void HelloWorld::addFish(int kind)
{
    // Fish share one tag, so a lookup by tag finds just one of them.
    if (FISHFishes* fish = FISHFishes::create(kind, 0))
        addChild(fish, 0, kFishTag);
}
