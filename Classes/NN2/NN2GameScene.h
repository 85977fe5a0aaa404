/*
 * Declares the table scene on top of BettingTableScene, which is given this game's delegate and
 * callback types. The overrides fill in what differs here: the panels, the five hands, the chip
 * spread and the steps that follow a result. The panel and hand classes are only forward declared,
 * since the header needs no more than pointers to them.
 */
#pragma once
#include "common/Betting/BettingTableScene.h"
#include "NN2/INN2UISceneCallback.h"
#include "NN2/NN2GameDelegate.h"

namespace cocos2d {
class Scene;
}

class NN2UIOutCardLayer;
class NN2BankInfoNode;
class NN2HistoryCircleNode;
class NN2ResultLayer;
class NN2RoomInfoNode;
class NN2PlayerListNode;
class NN2HandCardNode;
class NN2HandCardNode2;

// The hundred-player Niu Niu table: four bet areas against the banker, five dealt hands of five
// cards, the banker panel, the history and the round result.
class NN2GameScene : public BettingTableScene<NN2GameDelegate, INN2UISceneCallback> {
public:
    static cocos2d::Scene* createScene();
    static NN2GameScene* create();
    bool init() override;

    void onRoomState() override;
    void onRoundResult() override;
    void onHistory() override;

    void showAllHands();
    void lightResult(const std::string& code);
    void showRoundWinner(cocos2d::Node* node);
    void showRoundEnd(cocos2d::Node* node);

    NN2UIOutCardLayer* getOutCardLayer() const { return outCardLayer; }
    NN2BankInfoNode* getBankInfoNode() const { return bankInfoNode; }
    NN2HistoryCircleNode* getHistoryNode() const { return historyNode; }
    NN2ResultLayer* getResultLayer() const { return resultLayer; }
    NN2RoomInfoNode* getRoomInfoNode() const { return roomInfoNode; }
    NN2PlayerListNode* getPlayerListNode() const { return playerListNode; }
    // An index outside 0 to 4 gives null, and so does a valid one before initUI has created the
    // hands; callers must check.
    NN2HandCardNode* getHandNode(int k) const { return k >= 0 && k < 5 ? handNodes[k] : nullptr; }
    NN2HandCardNode2* getTypedHandNode(int k) const { return k >= 0 && k < 5 ? typedHandNodes[k] : nullptr; }

    NN2GameScene();

protected:
    void initUI() override;
    void resetTable() override;
    void updateBetAllowance() override;
    bool isPointerCovered(const cocos2d::Vec2& point) const override;
    bool pointerNeedsChipArea() const override { return false; }
    void onPanelButton(int) override {}
    cocos2d::Vec2 chipSpread(int area) const override;
    void recordRound() override;

private:
    // Plain pointers that are null until initUI runs. The scene graph keeps the added nodes alive,
    // not these members, so they must not be deleted here.
    NN2UIOutCardLayer* outCardLayer = nullptr;
    NN2BankInfoNode* bankInfoNode = nullptr;
    NN2HistoryCircleNode* historyNode = nullptr;
    NN2ResultLayer* resultLayer = nullptr;
    NN2RoomInfoNode* roomInfoNode = nullptr;
    NN2PlayerListNode* playerListNode = nullptr;
    // Index k in both arrays is the same hand at the same spot. A change to the number of hands
    // must also reach the loops and getters that use 5.
    NN2HandCardNode* handNodes[5] = {};
    NN2HandCardNode2* typedHandNodes[5] = {};
};
