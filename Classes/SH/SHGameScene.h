#pragma once
// The show-hand table: five seats with their hands and bet texts, the pot, base bet and limit, the
// action and raise panels, the deals, the card change, the showdown and the result list.  It owns
// the delegate and turns what it decodes into the table's changes.
#include "SH/ISHUISceneCallback.h"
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
class SHChipOperatorNode;
class SHGameDelegate;
class SHHandCardNode;
class SHMainOperatorNode;
class SHUIPlayerNode;
class SHUIResultLayer;

class SHGameScene : public CardTableLayer, public ISHUISceneCallback {
public:
    static constexpr int kSeats = 5;

    static cocos2d::Scene* createScene();
    static SHGameScene* create();
    SHGameScene();
    ~SHGameScene() override;

    void initUI();
    void resetTableView();
    void onPeekButton(cocos2d::Ref* sender, cocos2d::ui::Widget::TouchEventType type);
    void setPotText(float amount);
    void setBetText(int view, float bet, float total);
    void showSeat(int view, int state);
    void showBestHandType(int type);
    void dealCard(int view, int index, int card);
    // Keeps the hole card when the offer runs out unanswered; the panel shows no buttons.
    void declineChange();
    int seatToView(int seat) const;
    int viewToSeat(int view) const;

    // ISHUISceneCallback
    void onLogin() override;
    void onTableState() override;
    void onDealFirst() override;
    void onPotChanged() override;
    void onDealNext() override;
    void onTurn() override;
    void onAction() override;
    void onGameResult(std::vector<int> seatid, std::vector<int> nickName, std::vector<float> winOrlost) override;
    void onContinue() override;
    void onPlayerOffline(int seat) override;
    void onPlayerOnline(int seat) override;
    void onReserved() override {}
    void onShowdown() override;
    void onHandWinner(int seat) override;
    void onGoldChanged(int seat) override;
    void onNotice(const std::string& text, int count) override { showNotice(text, count); }
    void onRestoreHand() override;
    void showWarning(const std::string& text, bool exit) override;
    void onChangeOffer(float seconds) override;
    void onCardChanged(int seat, int changed) override;
    void onChangedCards() override;
    void onOwnCards() override;

    SHGameDelegate* getDelegate() const { return delegate.get(); }
    SHUIPlayerNode* getSeatNode(int view) const { return view >= 0 && view < kSeats ? seats[view] : nullptr; }
    SHHandCardNode* getHand(int view) const { return view >= 0 && view < kSeats ? hands[view] : nullptr; }
    cocos2d::ui::Text* getBetText(int view) const { return view >= 0 && view < kSeats ? betTexts[view] : nullptr; }
    SHMainOperatorNode* getActionPanel() const { return actionPanel; }
    SHChipOperatorNode* getRaisePanel() const { return raisePanel; }
    SHUIResultLayer* getResultLayer() const { return resultLayer; }
    CardDealLayer* getDealLayer() const { return dealLayer; }
    cocos2d::ui::Button* getGroupButton() const { return groupButton; }
    cocos2d::Sprite* getBestHandSprite() const { return bestHandSprite; }
    // For the first deal's random start: the value the engine drew last.
    int getLastDealStart() const { return lastDealStart; }

private:
    CardTableDelegate* buildTable() override;
    void showHandCards(int seat);
    void hideGroupButton();

    std::unique_ptr<SHGameDelegate> delegate;
    cocos2d::Node* chipNode = nullptr;
    SHUIPlayerNode* seats[kSeats] = {};
    SHHandCardNode* hands[kSeats] = {};
    cocos2d::ui::Text* betTexts[kSeats] = {};
    cocos2d::Node* chipIcons[kSeats] = {};
    CardDealLayer* dealLayer = nullptr;
    SHMainOperatorNode* actionPanel = nullptr;
    SHChipOperatorNode* raisePanel = nullptr;
    cocos2d::ui::Button* groupButton = nullptr;
    cocos2d::ui::Button* peekButton = nullptr;
    cocos2d::Sprite* bestHandSprite = nullptr;
    SHUIResultLayer* resultLayer = nullptr;
    int lastDealStart = 0;
};
