#include "Shuihu/ShuihuGameScene.h"
#include "Shuihu/SHuGameDelegate.h"
#include "common/CocosNet/CCSocketServer.h"

cocos2d::Scene* ShuihuGameScene::createScene() { return createSceneWithLayer<ShuihuGameScene>(); }

bool ShuihuGameScene::init()
{
    if (!Layer::init())
        return false;
    // The game's connection events go to its delegate from the moment the scene exists.
    gameDelegate = new SHuGameDelegate(this);
    cocos2d::CCSocketServer::getInstance()->setDelegate(gameDelegate);
    return true;
}

ShuihuGameScene::~ShuihuGameScene()
{
    if (cocos2d::CCSocketServer::getInstance()->getDelegate() == gameDelegate)
        cocos2d::CCSocketServer::getInstance()->setDelegate(nullptr);
    delete gameDelegate;
}
