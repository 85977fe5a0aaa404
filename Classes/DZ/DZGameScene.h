#pragma once
// The Texas hold'em table (game type 1): five seats turned around the player's own, the board,
// the pot, the dealer and blind markers, the action bar and raise panel, the deal, the result list
// and the group button that asks for the next hand. Owns the delegate and reacts to it.  Entering,
// leaving, the heartbeat, the waiting animation, the notice strip, warnings and the group button
// are the shared card-table frame's.
#include "DZ/DZProtocol.h"
#include "DZ/IDZUISceneCallback.h"
#include "common/CardTable/CardTableLayer.h"

#include <memory>

namespace cocos2d {
class EventListener;
class Scene;
namespace ui {
class Button;
}
} // namespace cocos2d
class DZButtonNode;
class DZChipNode;
class DZGameDelegate;
class DZUIGongpaiNode;
class DZUIOutCardLayer;
class DZUIPlayerNode;
class DZUIResultLayer;

class DZGameScene : public CardTableLayer, public IDZUISceneCallback {
public:
    static cocos2d::Scene* createScene();
    static DZGameScene* create();
    DZGameScene();
    ~DZGameScene() override;

    // Display helpers.
    void clearTable();
    void setGoldLabel(float amount);
    void setPotLabel(float amount);
    void setSeatBetLabel(int viewSeat, float amount);
    void showSeat(int viewSeat, int state);
    void setSeatName(int viewSeat, const std::string& text);
    void setSeatAddress(int viewSeat, const std::string& text);
    void setSeatMarker(int serverSeat, int kind);
    void revealHoleCard(int serverSeat, bool first, int cardCode, float delay);
    void hideActionBars();
    void playActionSound(int actionCode);
    // The view seat of a server seat (0 the player's own); -1 for a number outside 0 to 4.
    int toViewSeat(int serverSeat) const;

    // IDZUISceneCallback
    void onLogin() override;
    void onTableState() override;
    void onHandStart() override;
    void onPotChanged() override;
    void dealHoleCards() override;
    void onBoardCards(int stage) override;
    void onTurn() override;
    void onPlayerAction() override;
    void onGameResult(std::vector<int> seatid, std::vector<unsigned int> nickName,
                      std::vector<float> winOrlost) override;
    void onContinue() override;
    void onPlayerOffline(int seat) override;
    void onPlayerOnline(int seat) override;
    void onHoleCards() override;
    void onShowdown() override;
    void onSeatWin(int seat) override;
    void onSeatGoldAdded(int seat) override;
    void onNotice(const std::string& text, int count) override;
    void onOwnCards() override;
    void showWarning(const std::string& text, bool exitAfterwards) override;

    // For the table's tests.
    DZGameDelegate* getDelegate() const { return delegate.get(); }
    DZButtonNode* getButtonNode() const { return buttonNode; }
    DZChipNode* getChipNode() const { return chipNode; }
    DZUIPlayerNode* getSeatView(int viewSeat) const;
    DZUIGongpaiNode* getBoardView() const { return boardView; }
    DZUIOutCardLayer* getDealingLayer() const { return dealingLayer; }
    DZUIResultLayer* getResultLayer() const { return resultLayer; }
    cocos2d::ui::Button* getGroupButton() const { return groupButton; }
    cocos2d::Node* getLayoutRoot() const { return layoutRoot; }
    cocos2d::Node* getChipRoot() const { return chipRoot; }
    cocos2d::Node* getFlagRoot() const { return flagRoot; }
    std::string getChipLabelText(int tag) const;

private:
    CardTableDelegate* buildTable() override;
    void buildScreen();
    void setText(cocos2d::Node* label, const std::string& text);
    void newBoardView();
    // Slides the action bar in or out; asked while it slides, it waits for the slide to end (the
    // latest request wins), so a turn that comes within a slide still gets its bar.
    void slideBar(bool show);

    std::unique_ptr<DZGameDelegate> delegate;
    cocos2d::ui::Button* groupButton = nullptr;
    DZUIOutCardLayer* dealingLayer = nullptr;
    DZUIPlayerNode* seatViews[DZ::kSeats] = {};
    DZUIResultLayer* resultLayer = nullptr;
    DZUIGongpaiNode* boardView = nullptr;
    DZChipNode* chipNode = nullptr;
    DZButtonNode* buttonNode = nullptr;
    cocos2d::Node* chipRoot = nullptr;
    cocos2d::Node* flagRoot = nullptr;
};
