#pragma once

#include "2d/Layer.h"
#include "DDZ/IDDZSceneCallback.h"
#include "ui/Widget.h"

#include <string>
#include <vector>

namespace cocos2d {
class EventListener;
class EventListenerMouse;
class FiniteTimeAction;
class EventMouse;
class Scene;
namespace ui {
class Button;
class Text;
} // namespace ui
} // namespace cocos2d

class DDZAutoNode;
class DDZCardDipaiNode;
class DDZCardListBoard;
class DDZCardOutList;
class DDZClockNode;
class DDZGameDelegate;
class DDZOperatorNode;
class DDZPlayerNode;
class UINotice;

// The Dou Di Zhu table: builds the screen from its layout and nodes, owns the delegate, connects
// to the room's game server and turns what the delegate decodes into the table's changes. It also
// takes the input the nodes leave to it: sort, trusteeship, play, hint, the right mouse button,
// the back key and the menu's return.
class DDZGameScene : public cocos2d::Layer, public IDDZSceneCallback {
public:
    static constexpr int kTipTag = 321;
    static constexpr int kCoverActionTag = 123;
    static constexpr int kSlideRetryTag = 124;
    static constexpr int kCardsLeftSoundTag = 125;
    // Tips, first-card flashes and play animations of the hand in play: they go with the hand.
    static constexpr int kHandEffectTag = 326;
    static constexpr int kSortTag = 101;
    static constexpr int kTrusteeTag = 102;

    static cocos2d::Scene* createScene();
    static DDZGameScene* create();
    bool init() override;
    ~DDZGameScene() override;
    void onEnter() override;
    void onExit() override;
    void onKeyReleased(cocos2d::EventKeyboard::KeyCode key, cocos2d::Event* event) override;

    void initUI();
    void resetScene();
    void connectGameServer();
    void exitGame();
    void showExitDialog();
    void onMouseUp(cocos2d::EventMouse* event);
    void onButtonClicked(cocos2d::Ref* sender, cocos2d::ui::Widget::TouchEventType type);
    void onPlayButton();
    void onHintButton();
    void onBoardSwipe(DDZCardListBoard* board);
    void startHeartbeat();
    void stopHeartbeat();
    void onHeartbeat(float dt);

    // Effects of the table.
    void showSeatAction(int seat, int code);
    void showActionTip(int seat, int code);
    void playActionSound(int code);
    // Slides the operator panel in or out; asked while a slide runs, it waits for that slide to end
    // (the latest request wins), so a turn that comes within a slide still gets its panel.
    void slideOperator(bool show);
    void clearHandEffects();
    void showTip(int kind);
    void hideTip();
    void showFirstCard(int seat, unsigned char card);
    void playCardTypeVoice(int type, int value);
    void playLastPlayVoice();
    void checkCardsLeft();
    void cardsLeftAlert(int seat, int count);
    void playCardsLeftSound(int count);
    void playLastPlayAnimation();
    void playCardTypeAnimation(int seat, int type);
    void playSpringAnimation();
    void playAntiSpringAnimation();
    void removeSender(cocos2d::Node* sender);

    // IDDZSceneCallback
    void onLogin() override;
    void onResetTable() override;
    void onTableState() override;
    void onGameStart() override;
    void onDealCards() override;
    void onCommand13() override;
    void onBidTurn(unsigned char seat, float seconds) override;
    void onBidResult(unsigned char seat, float bid) override;
    void onDoubleTurn(unsigned char seat, float seconds) override;
    void onDoubleResult(unsigned char seat, bool doubled) override;
    void onLandlord() override;
    void onTrustee(unsigned char seat) override;
    void onTrusteeStates() override;
    void onPlayTurn(unsigned char seat, float seconds) override;
    void onOutCard(unsigned char seat, const std::vector<unsigned char>& cards) override;
    void onOutCardError(int code) override;
    void onGameEnd(unsigned char winner, bool spring, bool antiSpring) override;
    void onShowHands() override;
    void onOwnCards() override;
    void onGameResult(const std::vector<bool>& landlordFlags, const std::vector<int>& numbers,
                      const std::vector<bool>& winFlags, const std::vector<bool>& doubledFlags,
                      const std::vector<float>& coins, const DDZResultData& summary) override;
    void onNotice(const std::string& text, int repeat) override;
    void onPlayerOffline(unsigned char seat) override;
    void onPlayerOnline(unsigned char seat) override;
    void onReserved() override;
    void showWarning(const std::string& text) override;
    void showWarningAndExit(const std::string& text) override;
    void selectCards(unsigned char seat, const std::vector<unsigned char>& cards) override;
    void onHandSorted(unsigned char seat, const std::vector<unsigned char>& cards) override;

    // For the table's own use and its tests.
    DDZGameDelegate* getDelegate() const { return delegate; }
    DDZCardListBoard* getBoard(int seat) const;
    DDZCardOutList* getOutList(int seat) const;
    DDZPlayerNode* getPlayerNode(int seat) const;
    DDZClockNode* getClock(int seat) const;
    DDZOperatorNode* getOperatorNode() const { return operatorNode; }
    DDZAutoNode* getAutoNode() const { return autoNode; }
    DDZCardDipaiNode* getDipaiNode() const { return dipaiNode; }
    cocos2d::ui::Button* getTrusteeButton() const { return trusteeButton; }
    cocos2d::ui::Button* getSortButton() const { return sortButton; }
    std::string getLabelText(const char* name) const;
    void lowerBoardCards(int seat, bool flag);
    void getBoardMarkedCards(int seat, std::vector<unsigned char>& list) const;
    void printCards(const char* label, const std::vector<unsigned char>& cards) const;
    // An action target (CallFuncN) that shows the node running the action.
    void showSender(cocos2d::Node* sender);

private:
    DDZGameScene() = default;
    cocos2d::Vec2 markerPosition(const std::string& name) const;
    void setLabel(cocos2d::ui::Text* label, const std::string& text);
    void showNumber(cocos2d::ui::Text* label, double value);
    void showOutCards(int seat, const std::vector<unsigned char>& cards);
    void showHand(int seat, bool deal);
    void showDipaiCard(int index, unsigned char card);
    void coverBottomCards();
    void showWaitingAnimation();
    void hideWaitingAnimation();
    void showResult(const std::vector<bool>& landlordFlags, const std::vector<int>& numbers,
                    const std::vector<bool>& winFlags, const std::vector<bool>& doubledFlags,
                    const std::vector<float>& coins, const DDZResultData& summary);
    void onExitConfirmed(cocos2d::Node* sender);
    void playAnimationAt(const char* format, int last, const cocos2d::Vec2& at, cocos2d::FiniteTimeAction* movement);
    float bidPoints(float bidCoins) const;

    DDZGameDelegate* delegate = nullptr;
    cocos2d::Node* layoutRoot = nullptr;
    DDZPlayerNode* playerNodes[3] = {};
    DDZCardListBoard* boards[3] = {};
    DDZCardOutList* outLists[3] = {};
    DDZClockNode* clocks[3] = {};
    DDZCardDipaiNode* dipaiNode = nullptr;
    DDZOperatorNode* operatorNode = nullptr;
    DDZAutoNode* autoNode = nullptr;
    UINotice* notice = nullptr;
    cocos2d::Node* waitingNode = nullptr;
    cocos2d::Node* posRoot = nullptr;
    cocos2d::ui::Text* roomNameText = nullptr;
    cocos2d::ui::Text* baseScoreText = nullptr;
    cocos2d::ui::Text* bidText = nullptr;
    int highestBid = 0; // points; the bid label keeps it when later seats pass
    cocos2d::ui::Text* multipleText = nullptr;
    cocos2d::ui::Text* goldText = nullptr;
    cocos2d::ui::Button* sortButton = nullptr;
    cocos2d::ui::Button* trusteeButton = nullptr;
    cocos2d::EventListenerMouse* mouseListener = nullptr;
    cocos2d::EventListener* keyListener = nullptr;
    bool leaving = false;
};
