/*
 * Declares the baccarat table as a specialisation of the shared betting scene. The public
 * callbacks receive room states, histories and round results from the delegate, and the protected
 * overrides supply the parts of the common table that differ for baccarat. A result leads from
 * onRoundResult to showRoundWinner and then showRoundEnd, so those two belong to a running round.
 */
#pragma once
#include "BJL/BJLGameDelegate.h"
#include "common/Betting/BettingTableScene.h"
#include "BJL/IBJLUISceneCallback.h"

namespace cocos2d {
class Scene;
}

class BJLOutCardNode;
class BJLBankInfoNode;
class BJLHistoryCircleNode;
class BJLResultLayer;
class BJLRoomInfoNode;
class BJLPlayerListNode;
class BJLLuziNode;

// The baccarat table: seven bet areas, six chips, the banker panel, road map, history, the deal
// and the round result.
class BJLGameScene : public BettingTableScene<BJLGameDelegate, IBJLUISceneCallback> {
public:
    static cocos2d::Scene* createScene();
    static BJLGameScene* create();
    bool init() override;

    void onRoomState() override;
    void onRoundResult() override;
    void onHistory() override;

    void lightResult(const std::string& code);
    void playWinSound(int winner);
    // The node argument of this step and the next is unused; the timed steps pass null.
    void showRoundWinner(cocos2d::Node* node);
    void showRoundEnd(cocos2d::Node* node);
    void setRoomTitle();
    void removeNode(cocos2d::Node* node);

    // These getters return null until initUI has built the panels.
    BJLOutCardNode* getOutCardNode() const { return outCardNode; }
    BJLBankInfoNode* getBankInfoNode() const { return bankInfoNode; }
    BJLHistoryCircleNode* getHistoryNode() const { return historyNode; }
    BJLResultLayer* getResultLayer() const { return resultLayer; }
    BJLRoomInfoNode* getRoomInfoNode() const { return roomInfoNode; }
    BJLPlayerListNode* getPlayerListNode() const { return playerListNode; }
    BJLLuziNode* getLuziNode() const { return luziNode; }

    BJLGameScene();

protected:
    void initUI() override;
    void resetTable() override;
    void updateBetAllowance() override;
    bool isPointerCovered(const cocos2d::Vec2& point) const override;
    bool pointerNeedsChipArea() const override { return true; }
    void onPanelButton(int tag) override;
    cocos2d::Vec2 chipSpread(int area) const override;
    // Writes a finished round into the points lists, road map and strip, so it should run once per
    // round.
    void recordRound() override;

private:
    BJLOutCardNode* outCardNode = nullptr;
    BJLBankInfoNode* bankInfoNode = nullptr;
    BJLHistoryCircleNode* historyNode = nullptr;
    BJLResultLayer* resultLayer = nullptr;
    BJLRoomInfoNode* roomInfoNode = nullptr;
    BJLPlayerListNode* playerListNode = nullptr;
    BJLLuziNode* luziNode = nullptr;
};
