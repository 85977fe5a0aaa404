/*
 * Fits the shared grab table to San Gong by supplying its layouts and sounds and one hand node for
 * each seat. The overrides are the table's steps for building, dealing, showing and clearing a
 * hand, and each passes its work on to that seat's YEHandCardNode. They share handNodes, whose
 * entries are null until buildHands runs, so each override checks its entry first.
 */
#include "YE/YEGameScene.h"

#include "YE/YEHandTypes.h"
#include "base/Random.h"

using namespace cocos2d;

namespace {
// The entries are matched by position, so their order must follow GrabTableStyle.
const GrabTableStyle kStyle = {
    "YEGameScene.csb",
    "YEMainOperatorNode2.csb",
    "YEMainOperatorNode.csb",
    "Action/yeyeye/sg_ts_zhunbeikaipai.csb",
    "Sound/yeyeye/ye_btn_click.mp3",
    "Sound/yeyeye/ye_game_start.mp3",
    "Sound/yeyeye/ye_qiangzhuang_femal.mp3",
    "Sound/yeyeye/ye_buqiang_femal.mp3",
    "Sound/yeyeye/ye_chip.mp3",
    "Sound/yeyeye/ye_win.mp3",
    "Sound/yeyeye/ye_lose.mp3",
    &yeHandTypeSound,
};
} // namespace

YEGameScene::YEGameScene() : GrabTableScene(kStyle) {}

Scene* YEGameScene::createScene()
{
    Scene* scene = Scene::create();
    // When the layer could not be created, the caller still gets a scene, only an empty one.
    if (YEGameScene* layer = create())
        scene->addChild(layer);
    return scene;
}

YEGameScene* YEGameScene::create() { return createInitialised<YEGameScene>(); }

bool YEGameScene::init() { return Layer::init(); }

const char* YEGameScene::musicTrack()
{
    return random(0, 1) == 1 ? "Sound/yeyeye/ye_bg1.mp3" : "Sound/yeyeye/ye_bg2.mp3";
}

void YEGameScene::buildHands(int v)
{
    handNodes[v] = YEHandCardNode::create();
    if (handNodes[v] && chipNode) {
        // Seat 0 takes anchor 1401, seat 1 takes 1402 and so on.
        handNodes[v]->setPosition(chipAnchor(1401 + v));
        chipNode->addChild(handNodes[v]);
    }
}

void YEGameScene::resetHand(int v)
{
    // Only the cards and effects: the node's visibility is left as it is.
    if (handNodes[v])
        handNodes[v]->reset();
}

Node* YEGameScene::dealTarget(int v, int index, int code)
{
    if (!handNodes[v])
        return nullptr;
    // The card's face is set before its sprite is handed back.
    handNodes[v]->setCard(index, code);
    return handNodes[v]->getCardSprite(index);
}

void YEGameScene::setHandCard(int v, int index, int code, bool visible)
{
    if (!isGrabSeat(v) || !handNodes[v])
        return;
    handNodes[v]->setCard(index, code);
    // False does not hide the card; it leaves the visibility as it was.
    if (visible)
        handNodes[v]->setCardVisible(index, true);
}

void YEGameScene::setOwnCardFace(int index, int code)
{
    // Index 0 is the player's own seat.
    if (handNodes[0])
        handNodes[0]->setCard(index, code);
}

void YEGameScene::showHandType(int v, int type)
{
    if (isGrabSeat(v) && handNodes[v])
        handNodes[v]->setHandType(type);
}

void YEGameScene::showHandFaceDown(int v)
{
    if (!isGrabSeat(v) || !handNodes[v])
        return;
    handNodes[v]->setVisible(true);
    // Hides only the effects; the stored type remains for a later showHandType(true).
    handNodes[v]->showHandType(false);
}
