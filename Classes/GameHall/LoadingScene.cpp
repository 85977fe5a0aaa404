/*
 * Shows a percentage while a target's sprite sheets load in the background, then replaces itself
 * with the target's scene. initWithTarget empties the caches and starts one image request per
 * sheet; each completion registers that sheet's frames and raises the loaded count. update moves
 * the shown number towards that count once per frame and switches scenes when it reaches 100.
 */
#include "GameHall/LoadingScene.h"

#include "GameHall/GameSceneTable.h"
#include "2d/Label.h"
#include "2d/Scene.h"
#include "2d/SpriteFrameCache.h"
#include "base/Director.h"
#include "base/ccLog.h"
#include "renderer/TextureCache.h"

#include <cstdio>

using namespace cocos2d;

namespace {
const char kFont[] = "Fnt/MicrosoftYaHeiGB.ttf";
const int kHallTarget = 0;
} // namespace

Scene* LoadingScene::createScene(int target)
{
    Scene* scene = Scene::create();
    if (LoadingScene* layer = LoadingScene::create(target))
        scene->addChild(layer);
    return scene;
}

LoadingScene* LoadingScene::create(int target)
{
    auto* layer = new LoadingScene();
    if (layer->initWithTarget(target)) {
        layer->autorelease();
        return layer;
    }
    delete layer;
    return nullptr;
}

// Pending completions hold their own share of the flag, so they can still read it once this layer
// is gone and then leave it alone.
LoadingScene::~LoadingScene() { *alive = false; }

bool LoadingScene::initWithTarget(int requested)
{
    if (!Layer::init())
        return false;
    // An unknown target would never finish loading; such a switch goes back to the hall.
    if (!findSceneTarget(requested)) {
        log("LoadingScene: unknown target %d, going to the hall instead", requested);
        requested = kHallTarget;
    }
    target = requested;
    total = loaded = shown = 0;
    // Sprite frames keep their textures alive, so emptying the texture cache alone would not free
    // them. Both steps come before the new sheets are requested.
    SpriteFrameCache::getInstance()->removeUnusedSpriteFrames();
    Director::getInstance()->getTextureCache()->removeAllTextures();
    initUI();
    loadResources();
    scheduleUpdate();
    return true;
}

void LoadingScene::onEnter() { Layer::onEnter(); }

void LoadingScene::onExit() { Layer::onExit(); }

void LoadingScene::initUI()
{
    const Size size = Director::getInstance()->getVisibleSize();
    loadingLabel = Label::createWithTTF("loading...", kFont, 30);
    if (loadingLabel) {
        loadingLabel->setPosition(size.width / 2, size.height / 2 - 20);
        addChild(loadingLabel);
    }
    percentLabel = Label::createWithTTF("0%", kFont, 30);
    if (percentLabel) {
        percentLabel->setPosition(size.width / 2, size.height / 2 + 20);
        addChild(percentLabel);
    }
}

void LoadingScene::loadResources()
{
    const SceneTarget* entry = findSceneTarget(target);
    // Points into the target table instead of copying, so the table entry must outlive this layer.
    sheets = entry ? &entry->sheets : nullptr;
    total = sheets ? static_cast<int>(sheets->size()) : 0;
    TextureCache* textures = Director::getInstance()->getTextureCache();
    for (int i = 0; i < total; ++i) {
        // A completion may come after this layer is gone, when its scene was left early.
        std::shared_ptr<bool> stillAlive = alive;
        textures->addImageAsync((*sheets)[i] + ".png", [this, stillAlive](Texture2D* texture) {
            if (*stillAlive)
                onTextureLoaded(texture);
        });
    }
}

// Counts each completion without looking at the texture, so the count also moves on when an image
// could not be loaded.
void LoadingScene::onTextureLoaded(Texture2D*)
{
    // Completions arrive in the order of the requests, so the next sheet is the one just loaded.
    if (!sheets || loaded >= total)
        return;
    const std::string& sheet = (*sheets)[loaded];
    SpriteFrameCache::getInstance()->addSpriteFramesWithFile(sheet + ".plist", sheet + ".png");
    ++loaded;
}

void LoadingScene::update(float)
{
    // Rounds down: 3 of 8 sheets give 37. A target without sheets aims at 100 straight away.
    const int goal = total > 0 ? static_cast<int>(static_cast<double>(loaded) / total * 100.0) : 100;
    // Moves by 3, then by 1 when fewer than 5 remain: from 30 towards 37 it shows 33, 34, 35, 36,
    // 37. With nothing to load it still takes 36 frames, 32 steps to 96 and 4 single ones.
    if (shown < goal)
        shown += goal - shown < 5 ? 1 : 3;
    if (shown > 100)
        shown = 100;
    if (percentLabel) {
        char text[16];
        std::snprintf(text, sizeof text, "%d%%", shown);
        percentLabel->setString(text);
    }
    if (loaded == total && shown >= 100) {
        // replaceScene takes effect only on the next frame, so updates stop first to keep the
        // target scene from being created twice.
        unscheduleUpdate();
        gotoTarget();
    }
}

void LoadingScene::gotoTarget()
{
    const SceneTarget* entry = findSceneTarget(target);
    if (!entry)
        return;
    Director::getInstance()->replaceScene(entry->createScene());
}
