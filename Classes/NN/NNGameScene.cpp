/*
 * Supplies the shared table with this game's resources and with two hand nodes per place.
 * setHandCard and setOwnCardFace write the cards to both nodes, so showHandType can switch between
 * them without setting cards again. buildHands must run for a place before its hand can show;
 * until then the other methods skip the missing nodes.
 */
#include "NN/NNGameScene.h"

#include "NN/NNHandTypes.h"
#include "2d/Sprite.h"

using namespace cocos2d;

namespace {
// Filled by position; the last entry is the address of niuTypeSound, not a path.
const GrabTableStyle kStyle = {
    "NNGameScene.csb",
    "NNMainOperatorNode2.csb",
    "NNMainOperatorNode.csb",
    "Action/niuniu/nn_ts_kaishipinniu.csb",
    "Sound/niuniu/nn_btn_click.mp3",
    "Sound/niuniu/nn_game_start.mp3",
    "Sound/niuniu/nn_qiangzhuang_femal.mp3",
    "Sound/niuniu/nn_buqiang_femal.mp3",
    "Sound/niuniu/nn_chip.mp3",
    "Sound/niuniu/nn_win.mp3",
    "Sound/niuniu/nn_lose.mp3",
    &niuTypeSound,
};
} // namespace

NNGameScene::NNGameScene() : GrabTableScene(kStyle) {}

Scene* NNGameScene::createScene()
{
    Scene* scene = Scene::create();
    // If the layer cannot be created, the scene is still returned, only empty.
    if (NNGameScene* layer = create())
        scene->addChild(layer);
    return scene;
}

NNGameScene* NNGameScene::create() { return createInitialised<NNGameScene>(); }

bool NNGameScene::init() { return Layer::init(); }

// Place 2, for example, takes its positions from anchors 1403 and 1503.
void NNGameScene::buildHands(int v)
{
    handNodes[v] = NNHandCardNode::create();
    niuHandNodes[v] = NNHandCardNode2::create();
    if (!chipNode)
        return;
    if (handNodes[v]) {
        handNodes[v]->setPosition(chipAnchor(1401 + v));
        chipNode->addChild(handNodes[v]);
    }
    if (niuHandNodes[v]) {
        niuHandNodes[v]->setPosition(chipAnchor(1501 + v));
        chipNode->addChild(niuHandNodes[v]);
    }
}

void NNGameScene::resetHand(int v)
{
    if (handNodes[v]) {
        handNodes[v]->setVisible(true);
        handNodes[v]->reset();
    }
    // Only hidden: its old cards stay until setHandCard or setOwnCardFace writes new ones.
    if (niuHandNodes[v])
        niuHandNodes[v]->setVisible(false);
}

// Fills the plain node only. The place is not range-checked here, so v must be a valid index.
Node* NNGameScene::dealTarget(int v, int index, int code)
{
    if (!handNodes[v])
        return nullptr;
    handNodes[v]->setCard(index, code);
    return handNodes[v]->getCardSprite(index);
}

void NNGameScene::setHandCard(int v, int index, int code, bool visible)
{
    if (!isGrabSeat(v))
        return;
    if (handNodes[v]) {
        handNodes[v]->setCard(index, code);
        // With visible false the card is left as it is, not hidden.
        if (visible)
            handNodes[v]->setCardVisible(index, true);
    }
    if (niuHandNodes[v])
        niuHandNodes[v]->setCard(index, code);
}

void NNGameScene::setOwnCardFace(int index, int code)
{
    if (handNodes[0])
        handNodes[0]->setCard(index, code);
    if (niuHandNodes[0])
        niuHandNodes[0]->setCard(index, code);
}

void NNGameScene::showHandType(int v, int type)
{
    if (!isGrabSeat(v) || !handNodes[v] || !niuHandNodes[v])
        return;
    if (type == 0) {
        handNodes[v]->setVisible(true);
        handNodes[v]->showNoNiu(true);
        niuHandNodes[v]->setVisible(false);
    } else {
        // Any type but 0 comes here, an unknown one too; showNiuType then leaves the cards without
        // an effect.
        handNodes[v]->setVisible(false);
        niuHandNodes[v]->setVisible(true);
        niuHandNodes[v]->showNiuType(type);
    }
}

void NNGameScene::showHandFaceDown(int v)
{
    if (!isGrabSeat(v) || !handNodes[v])
        return;
    handNodes[v]->setVisible(true);
    // Ends the effect of a type 0 hand; the card pictures are not changed here.
    handNodes[v]->showNoNiu(false);
    if (niuHandNodes[v])
        niuHandNodes[v]->setVisible(false);
}
