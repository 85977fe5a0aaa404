#pragma once
#include "common/GrabTable/GrabTableScene.h"
#include "YE/IYEUISceneCallback.h"
#include "YE/YEGameDelegate.h"
#include "YE/YEHandCardNode.h"
#include "YE/YEUIOutCardLayer.h"
#include "YE/YEUIPlayerNode.h"
#include "YE/YEUIResultLayer.h"

// The San Gong table (game type 11): five seats of three cards, one hand node each with the
// effect of its hand type.
class YEGameScene
    : public GrabTableScene<YEGameDelegate, IYEUISceneCallback, YEUIPlayerNode, YEUIResultLayer, YEUIOutCardLayer> {
public:
    static cocos2d::Scene* createScene();
    static YEGameScene* create();
    YEGameScene();
    bool init() override;

    YEHandCardNode* getHandNode(int v) const { return isGrabSeat(v) ? handNodes[v] : nullptr; }

private:
    const char* musicTrack() override;
    void buildHands(int v) override;
    void resetHand(int v) override;
    cocos2d::Node* dealTarget(int v, int index, int code) override;
    void setHandCard(int v, int index, int code, bool visible) override;
    void setOwnCardFace(int index, int code) override;
    void showHandType(int v, int type) override;
    void showHandFaceDown(int v) override;

    YEHandCardNode* handNodes[kSeats] = {};
};
