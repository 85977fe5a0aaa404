/*
 * Declares the screen side of the game as a layer that receives its events through
 * IJHUISceneCallback. The delegate decodes a message, stores the result in its room and player
 * records and calls one of the overrides, which reads those records back. Two seat numberings meet
 * here: the records use server seats, while the node arrays use view seats counted from the
 * player's own place, so a handler converts before it touches a node. The node pointers are filled
 * by initUI and must not be used before it has run.
 */
#pragma once
// The Zha Jin Hua table: five seats with their hands and bet labels, the pot and stake labels, the
// banker flag, the action panel, the compare animation, the deal, the result panel and the group
// button.  It owns the delegate and turns what it decodes into the table's changes.
#include "JH/IJHUISceneCallback.h"
#include "common/CardTable/CardTableLayer.h"
#include "ui/Widget.h"

#include <memory>

namespace cocos2d {
class Scene;
class Sprite;
namespace ui {
class Button;
class Text;
} // namespace ui
} // namespace cocos2d

class CardDealLayer;
class JHBipaiShowNode;
class JHGameDelegate;
class JHHandCardNode;
class JHMainOperatorNode;
class JHUIPlayerNode;
class JHUIResultLayer;

class JHGameScene : public CardTableLayer, public IJHUISceneCallback {
public:
    // Sizes the arrays below and bounds the view checks, so valid views are 0 to 4.
    static constexpr int kSeats = 5;

    static cocos2d::Scene* createScene();
    static JHGameScene* create();
    JHGameScene();
    ~JHGameScene() override;

    void initUI();
    void resetTableView();
    void setPotText(float pot);
    void setStakeTexts();
    void showBankerFlag(int view, bool shown);
    void showCardType(int type);
    void showGrouping();
    void hideGrouping();
    // Takes a server seat and gives the index into the node arrays; toServerSeat goes the other
    // way.
    int toViewSeat(int seat) const;
    int toServerSeat(int view) const;
    void setSeatBetText(int view, float a, float b);
    void showSeatInfo(int view, int state);
    // Takes server seats, unlike setSeatBetText and showSeatInfo, which take views.
    void onCompareFinished(int challenger, int challenged, bool challengerWon);
    void playActionSound(int kind);
    void dealCard(int view, int index, int card);

    // IJHUISceneCallback
    void onLogin() override;
    void onContinue() override;
    void onTableState() override;
    void onPlayerList() override;
    void onDeal() override;
    void onCompare() override;
    void onLookCards() override;
    void onTurn() override;
    void onAction() override;
    void onGameResult(std::vector<int> seatid, std::vector<int> nickName, std::vector<bool> isZhuang,
                      std::vector<float> winOrlost) override;
    void onPlayerOffline(int seat) override;
    void onPlayerOnline(int seat) override;
    void onShowAllHands() override;
    void onNotice(const std::string& text, int count) override { showNotice(text, count); }
    void onRestoreHand() override;
    void showWarning(const std::string& text, bool leave) override;
    void onOwnCards() override;

    JHGameDelegate* getDelegate() const { return delegate.get(); }
    // These three getters return null for a view outside 0 to 4. A label may also be null for a
    // valid view when the layout lacks it.
    JHUIPlayerNode* getSeatNode(int view) const { return view >= 0 && view < kSeats ? seats[view] : nullptr; }
    JHHandCardNode* getHand(int view) const { return view >= 0 && view < kSeats ? hands[view] : nullptr; }
    cocos2d::ui::Text* getBetLabel(int view) const { return view >= 0 && view < kSeats ? betLabels[view] : nullptr; }
    JHMainOperatorNode* getActionPanel() const { return actionPanel; }
    JHBipaiShowNode* getCompareNode() const { return compareNode; }
    JHUIResultLayer* getResultLayer() const { return resultLayer; }
    CardDealLayer* getDealLayer() const { return dealLayer; }
    cocos2d::ui::Button* getGroupButton() const { return groupButton; }
    cocos2d::Sprite* getHandTypeSprite() const { return handTypeSprite; }
    cocos2d::Node* getBankerFlag(int view) const;

private:
    // Creates the delegate before the nodes and returns it without giving up ownership.
    CardTableDelegate* buildTable() override;
    void setOrdinaryBetLabel(int seat);
    void showGroupButtonLater();
    cocos2d::Vec2 handAnchor(int view) const;

    // Owned here, while the action panel holds only a plain pointer to it.
    std::unique_ptr<JHGameDelegate> delegate;
    cocos2d::Node* chipNode = nullptr;
    // Indexed by view seat, not server seat. These nodes are kept alive by the scene tree, so the
    // pointers own nothing.
    JHUIPlayerNode* seats[kSeats] = {};
    JHHandCardNode* hands[kSeats] = {};
    cocos2d::ui::Text* betLabels[kSeats] = {};
    cocos2d::Node* betPictures[kSeats] = {};
    CardDealLayer* dealLayer = nullptr;
    JHMainOperatorNode* actionPanel = nullptr;
    JHBipaiShowNode* compareNode = nullptr;
    cocos2d::Node* bankerFlags = nullptr;
    cocos2d::ui::Button* groupButton = nullptr;
    cocos2d::Sprite* handTypeSprite = nullptr;
    JHUIResultLayer* resultLayer = nullptr;
    // The comparison whose animation still runs (challenger -1: none), finished early when
    // another one starts.
    struct PendingCompare {
        // Both are server seats, converted to views only when the comparison finishes.
        int challenger = -1;
        int challenged = -1;
        bool challengerWon = false;
    };
    PendingCompare pendingCompare;
    // Completes the stored comparison now, whether the timer or a newer comparison calls it; does
    // nothing when none is waiting.
    void finishPendingCompare();
};
