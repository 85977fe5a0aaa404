#pragma once
#include "common/GrabTable/GrabTableScene.h"
#include "NN/INNUISceneCallback.h"
#include "NN/NNGameDelegate.h"
#include "NN/NNHandCardNode.h"
#include "NN/NNUIOutCardLayer.h"
#include "NN/NNUIPlayerNode.h"
#include "NN/NNUIResultLayer.h"

// The Niu Niu table (game type 5): five seats of five cards; a hand without niu shows in the plain
// hand node, a hand with one in the second node with its type.
class NNGameScene
    : public GrabTableScene<NNGameDelegate, INNUISceneCallback, NNUIPlayerNode, NNUIResultLayer, NNUIOutCardLayer> {
public:
    static cocos2d::Scene* createScene();
    static NNGameScene* create();
    NNGameScene();
    bool init() override;

    NNHandCardNode* getHandNode(int v) const { return isGrabSeat(v) ? handNodes[v] : nullptr; }
    NNHandCardNode2* getNiuHandNode(int v) const { return isGrabSeat(v) ? niuHandNodes[v] : nullptr; }

private:
    const char* musicTrack() override { return "Sound/niuniu/nn_bg.mp3"; }
    void buildHands(int v) override;
    void resetHand(int v) override;
    cocos2d::Node* dealTarget(int v, int index, int code) override;
    void setHandCard(int v, int index, int code, bool visible) override;
    void setOwnCardFace(int index, int code) override;
    void showHandType(int v, int type) override;
    void showHandFaceDown(int v) override;

    NNHandCardNode* handNodes[kSeats] = {};
    NNHandCardNode2* niuHandNodes[kSeats] = {};
};
