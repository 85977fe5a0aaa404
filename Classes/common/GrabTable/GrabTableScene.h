/*
 * Turns the delegate's reports into changes of nodes and sends button presses back through the
 * same delegate. onEnter creates the delegate with the scene as its callback, builds the nodes and
 * only then connects; after that the events read the records through room() and player(), turn
 * server seats into view seats with toViewSeat, and update seat nodes, stakes, hints and hands.
 * Login, table state and regroup clear the view with resetTableView, which leaves the records
 * alone. Hand drawing goes to the pure virtual methods that a game's scene overrides. exitGame
 * ends the table: it sends the leave messages, closes the socket and replaces the scene.
 */
#pragma once
// The table scene of a grab-the-banker game, written once over the game's delegate, callback
// interface, seat node, result layer and dealing layer: the table built from its layouts, the
// connection and login, the buttons, the heartbeat, the way back to the hall, and the round as
// the delegate reports it.  Each game's scene adds its hand nodes and how a hand is turned.
#include "common/GrabTable/GrabTableMath.h"
#include "common/GrabTable/GrabTableRecords.h"
#include "2d/Layer.h"
#include "2d/Scene.h"
#include "2d/Sprite.h"
#include "2d/SpriteFrameCache.h"
#include "actions/Actions.h"
#include "base/Director.h"
#include "base/EventDispatcher.h"
#include "base/EventListenerKeyboard.h"
#include "base/ccLog.h"
#include "common/Cards/CardDealLayer.h"
#include "common/CocosNet/CCInetAddress.h"
#include "common/CocosNet/CCSocketServer.h"
#include "common/NodeHelpers.h"
#include "common/PublicUI/UIDialog.h"
#include "common/PublicUI/UIMainMenu.h"
#include "common/PublicUI/UINotice.h"
#include "common/PublicUI/UIWarning.h"
#include "common/ServerValues.h"
#include "common/SoundPlayer.h"
#include "common/TextTable.h"
#include "editor/ActionTimeline.h"
#include "editor/CSLoader.h"
#include "GameHall/LoadingScene.h"
#include "GameHall/PlatformInfo.h"
#include "ui/Button.h"
#include "ui/Text.h"
#include "ui/TextAtlas.h"

#include <cmath>
#include <string>
#include <vector>

// What differs between the two tables' frames.
struct GrabTableStyle {
    // The scene copies this struct but not the texts behind its pointers, so they must outlive the
    // scene, as string literals do.
    const char* tableLayout;
    const char* multipleLayout;
    const char* grabLayout;
    const char* openHint;
    const char* clickSound;
    const char* startSound;
    const char* grabSound;
    const char* noGrabSound;
    const char* chipSound;
    const char* winSound;
    const char* loseSound;
    // The hand type's voice, or null for none.
    const char* (*handTypeSound)(int type);
};

// Delegate needs a constructor taking the scene, a constant kCards, the record getters and the
// send methods. SeatNode, ResultLayer and DealLayer need a create(), whose null result the scene
// tolerates. Callback is a base class, so an event it declares with another signature stops the
// build at the override.
template <class Delegate, class Callback, class SeatNode, class ResultLayer, class DealLayer>
class GrabTableScene : public cocos2d::Layer, public Callback {
public:
    static constexpr int kSeats = kGrabSeats;
    static constexpr int kCards = Delegate::kCards;

    // Seen from outside (tests, checks).
    Delegate* getDelegate() const { return delegate; }
    // Takes a view seat, not a server seat. The -1 that toViewSeat gives for a bad seat comes out
    // as null here, so the event handlers need only one null test.
    SeatNode* getSeatNode(int v) const { return isGrabSeat(v) ? playerNodes[v] : nullptr; }
    ResultLayer* getResultLayer() const { return resultLayer; }
    DealLayer* getOutCardLayer() const { return outCardLayer; }
    cocos2d::Node* getRootNode() const { return rootNode; }
    cocos2d::Node* getChipNode() const { return chipNode; }
    cocos2d::Node* getGroupingHint() const { return groupingHint; }
    cocos2d::Node* getOpenHint() const { return openHint; }
    cocos2d::Node* getBetWaitHint() const { return betWaitHint; }
    cocos2d::Node* getMultiplePanel() const { return multiplePanel; }
    cocos2d::Node* getGrabPanel() const { return grabPanel; }
    cocos2d::ui::Button* getShowButton() const { return showButton; }
    cocos2d::Sprite* getBankerMark() const { return bankerMark; }
    UINotice* getNotice() const { return notice; }
    bool isHeartbeatScheduled() const { return isScheduled(kHeartbeatKey); }
    bool isLeaving() const { return leaving; }
    std::string labelText(const char* name) const
    {
        auto* text = dynamic_cast<cocos2d::ui::Text*>(findNode(rootNode, name));
        return text ? text->getString() : std::string();
    }
    // Children of the chip node are found by tag plus view seat: 1101 for the stake text, 1201 for
    // its icon, 1301 for the seat's place. View seat 2 thus uses 1103, 1203 and 1303.
    cocos2d::ui::Text* betLabel(int v) const { return dynamic_cast<cocos2d::ui::Text*>(chipChild(1101 + v)); }
    cocos2d::Node* chipIcon(int v) const { return chipChild(1201 + v); }

    void onEnter() override
    {
        cocos2d::Layer::onEnter();
        // The order matters: room() and player() dereference the delegate, and the nodes must
        // stand before the socket server gets the delegate and connects, because the events that
        // follow write to them.
        delegate = new Delegate(this);
        initUI();
        cocos2d::CCSocketServer::getInstance()->setDelegate(delegate);
        connectGameServer();
        SoundPlayer::getInstance()->playMusic(musicTrack(), true, 1.0f);
        auto* keys = cocos2d::EventListenerKeyboard::create();
        keys->onKeyReleased = [this](cocos2d::EventKeyboard::KeyCode code, cocos2d::Event* e) { onKeyReleased(code, e); };
        _eventDispatcher->addEventListenerWithSceneGraphPriority(keys, this);
    }

    void onExit() override
    {
        _eventDispatcher->removeEventListenersForTarget(this);
        cocos2d::Layer::onExit();
    }

    void onKeyReleased(cocos2d::EventKeyboard::KeyCode code, cocos2d::Event*) override
    {
        // In cocos2d-x the Android back key shares the code of Escape, so it opens the exit dialog
        // too.
        if (code == cocos2d::EventKeyboard::KeyCode::KEY_ESCAPE)
            showExitDialog();
    }

    void connectGameServer()
    {
        PlatformInfo* session = PlatformInfo::getInstance();
        cocos2d::CCInetAddress address;
        address.setIp(session->getIp().c_str());
        // The cast keeps only the low 16 bits, so the session's port must lie in 0 to 65535; 70000
        // would become 4464.
        address.setPort(static_cast<unsigned short>(session->getGamePort()));
        cocos2d::CCSocketServer::getInstance()->setInetAddress(address);
        cocos2d::CCSocketServer::getInstance()->connect();
    }

    void showExitDialog()
    {
        UIDialog::show(TextTable::getInstance()->getString("WantToExitGame"), this,
                       CC_CALLFUNCN_SELECTOR(GrabTableScene::exitGame));
    }

    // Reached from the exit dialog and from a warning raised with exitAfter. The node argument is
    // there only for the callback's signature and is ignored.
    void exitGame(cocos2d::Node*)
    {
        // Runs once: the close below reports a lost connection whose warning must not lead here again.
        if (leaving)
            return;
        leaving = true;
        // Both leave messages must go out before close(), while there is still a connection to
        // carry them.
        delegate->sendLeaveTable();
        delegate->sendLeave();
        SoundPlayer::getInstance()->stopAll();
        cocos2d::CCSocketServer::getInstance()->close();
        cocos2d::Director::getInstance()->replaceScene(LoadingScene::createScene(0));
    }

    // Acts only on the release of a touch and tells the buttons apart by tag: 701 grabs, 702
    // declines, 801 to 805 bet the multiple at index 0 to 4 (803 sends getMultiple(2)), 888 shows
    // the hand. The panel or button hides at once, without waiting for the server's answer, so
    // that a second tap does not send the message again.
    void onButton(cocos2d::Ref* sender, cocos2d::ui::Widget::TouchEventType type)
    {
        if (type != cocos2d::ui::Widget::TouchEventType::ENDED)
            return;
        SoundPlayer::getInstance()->playEffect(style.clickSound, false, 1.0f);
        auto* node = dynamic_cast<cocos2d::Node*>(sender);
        int tag = node ? node->getTag() : 0;
        if (tag == 701 || tag == 702) {
            delegate->sendGrab(tag == 701);
            setShown(grabPanel, false);
        } else if (tag >= 801 && tag <= 805) {
            delegate->sendBet(room().getMultiple(tag - 801));
            setShown(multiplePanel, false);
        } else if (tag == 888) {
            delegate->sendShow();
            setShown(showButton, false);
        }
    }

    void onHeartbeat(float) { delegate->sendHeartbeat(); }

    // Shared operations.
    int toViewSeat(int seat) const { return grabViewSeat(seat, room().getMySeat()); }
    void showMyGold(float gold) { setLabel("Text_gold", grabGoldText(gold)); }
    void setRoomTitle(const std::string& name, float taxRate) { setLabel("Text_roomname", grabRoomTitle(name, taxRate)); }
    // There is one mark for the table, and stakeUnderMark remembers whose stake it covers. When it
    // moves from view seat 1 to 3, the stake of 1 comes back and that of 3 is noted and hidden. A
    // repeated call for the same seat skips this step, since the label is hidden by then and would
    // be noted as having had no stake.
    void showBankerMark(int v, bool visible)
    {
        // The mark stands in place of one seat's stake: a seat it leaves (an earlier grabber)
        // shows its stake again.
        if (stakeUnderMark != v) {
            if (isGrabSeat(stakeUnderMark))
                showSeatBet(stakeUnderMark, true);
            // Must be read before the label is hidden below. A seat whose stake was not showing is
            // stored as -1, so that moving the mark away does not reveal a stake that was never on
            // view.
            stakeUnderMark = betLabel(v) && betLabel(v)->isVisible() ? v : -1;
        }
        setShown(chipIcon(v), false);
        setShown(betLabel(v), false);
        if (!bankerMark)
            return;
        bankerMark->setVisible(visible);
        // The icon's position is relative to the chip node while the mark is a child of the scene,
        // so the two positions are added: an icon at (100, 40) in a chip node at (20, 300) puts
        // the mark at (120, 340). This holds only while the layout root sits at the origin and
        // nothing between is scaled or rotated.
        if (cocos2d::Node* icon = chipIcon(v))
            bankerMark->setPosition(icon->getPosition() + (chipNode ? chipNode->getPosition() : cocos2d::Vec2()));
    }
    void showGroupingHint() { setShown(groupingHint, true); }
    void hideGroupingHint() { setShown(groupingHint, false); }
    // Mode 0 shows the wait for bets, 1 the open hint, and any other value hides both; callers
    // pass 2 for that.
    void showPhaseHint(int mode)
    {
        setShown(betWaitHint, mode == 0);
        setShown(openHint, mode == 1);
    }
    void showOpenHint(cocos2d::Node*) { showPhaseHint(1); }
    void setSeatBet(int v, float bet)
    {
        if (auto* label = betLabel(v))
            label->setString(amountText(bet));
    }
    // Showing a stake also shows its seat node, which is how onTableState brings back the seats
    // that resetTableView hid. Hiding a stake leaves the seat as it is.
    void showSeatBet(int v, bool visible)
    {
        setShown(betLabel(v), visible);
        setShown(chipIcon(v), visible);
        if (visible)
            setShown(getSeatNode(v), true);
    }
    // The layout counts its labels from 1 and the record from 0, so multiple 0 goes to
    // AtlasLabel_1, on the panel whose button 801 bets it. A label the layout lacks is skipped.
    void fillMultiples()
    {
        for (int i = 0; i < GrabRoomRecord::kMultiples; ++i)
            if (auto* atlas = dynamic_cast<cocos2d::ui::TextAtlas*>(findNode(multiplePanel, formatCut(32, "AtlasLabel_%d", i + 1))))
                atlas->setString(amountText(room().getMultiple(i)));
    }
    void playHandTypeSound(int handType)
    {
        // The function pointer is called without a test, so a style must set it; only its result
        // may be null.
        if (const char* sound = style.handTypeSound(handType))
            SoundPlayer::getInstance()->playEffect(sound, false, 1.0f);
    }

    // Cancels the show turn's delayed show button and open hint, so that none of them comes up
    // after the hand they belong to.
    void cancelShowTurn()
    {
        // The button's delay runs as an action on the button and the hint's as an action on the
        // scene, so each has to be stopped on its own node.
        if (showButton) {
            showButton->stopAllActions();
            showButton->setVisible(false);
        }
        stopAllActionsByTag(kOpenHintAction);
    }

    // Brings the view back to an empty table and leaves the records untouched, so callers can
    // refill it from them straight away. It also empties the seat names and addresses, so whatever
    // a caller wants to show must be written after this call.
    void resetTableView()
    {
        cancelShowTurn();
        // Cancelled before the hands are reset, so that a deal still under way does not go on over
        // the cleared table.
        if (outCardLayer)
            outCardLayer->cancelFlights();
        for (int v = 0; v < kSeats; ++v) {
            if (playerNodes[v]) {
                playerNodes[v]->setVisible(false);
                playerNodes[v]->reset();
            }
            setShown(chipIcon(v), false);
            setShown(betLabel(v), false);
            resetHand(v);
        }
        setShown(bankerMark, false);
        // Forgotten without showing the stake again; otherwise the next showBankerMark would
        // reveal a stake left from the table before.
        stakeUnderMark = -1;
        setShown(groupingHint, false);
        if (resultLayer) {
            resultLayer->setVisible(false);
            resultLayer->hideResult();
        }
        setShown(showButton, false);
        setShown(multiplePanel, false);
        setShown(grabPanel, false);
        setShown(statusSprite, false);
        showPhaseHint(2);
    }

    // The round, as the delegate reports it.
    void onLogin() override
    {
        resetTableView();
        showGroupingHint();
        // View seat 0 is the own seat. The name is written after the reset, which empties it, and
        // while the seat node is still hidden; it comes into view with the next table state.
        if (playerNodes[0])
            playerNodes[0]->setNickName(room().getMyNickName());
        showMyGold(room().getMyGold());
        setRoomTitle(room().getRoomName(), room().getTaxRate());
        delegate->sendNotice();
    }

    void onTableState() override
    {
        // The heartbeat goes out every 6 s from the first table state until onGameResult stops it,
        // and the next table state starts it again. The test leaves a timer that is already
        // running undisturbed.
        if (!isScheduled(kHeartbeatKey))
            schedule([this](float dt) { onHeartbeat(dt); }, 6.0f, kHeartbeatKey);
        // A table state starts a table: nothing of a hand before it stays, even when no regroup
        // came between them.
        resetTableView();
        for (int s = 0; s < room().seatsInPlay(); ++s) {
            int v = toViewSeat(s);
            SeatNode* seat = getSeatNode(v);
            if (!seat)
                continue;
            seat->setNickName(player(s).getNickName());
            // Makes the seat node visible again as well as the stake, after the reset above hid
            // both.
            showSeatBet(v, true);
            setSeatBet(v, player(s).getBetCoin());
            seat->setAddress(player(s).getAddress());
        }
        if (const auto* own = delegate->getPlayerInfo(room().getMySeat()))
            showMyGold(own->getGold());
        SoundPlayer::getInstance()->playEffect(style.startSound, false, 1.0f);
    }

    void onSeatStatus() override {}

    // A seat that maps to no view seat changes nothing. For the own seat the panel opens even when
    // the countdown is 0 or less, in which case the seat shows no ring.
    void onGrabTurn(float countdown, int seat) override
    {
        SeatNode* node = getSeatNode(toViewSeat(seat));
        if (!node)
            return;
        node->startClock(countdown, true);
        if (seat == room().getMySeat())
            setShown(grabPanel, true);
    }

    void onGrabAnswer(int seat, bool grabbed) override
    {
        int v = toViewSeat(seat);
        SeatNode* node = getSeatNode(v);
        if (!node)
            return;
        node->stopClock();
        if (seat == room().getMySeat())
            setShown(grabPanel, false);
        // Each yes moves the single banker mark to the latest grabber; a no leaves it where it is.
        if (grabbed) {
            SoundPlayer::getInstance()->playEffect(style.grabSound, false, 1.0f);
            node->showPrompt(0);
            showBankerMark(v, true);
        } else {
            SoundPlayer::getInstance()->playEffect(style.noGrabSound, false, 1.0f);
            node->showPrompt(1);
        }
    }

    void onBankerChosen(float countdown) override
    {
        // The own record may be absent, hence the pointer test. The betting panel opens only for
        // an own seat that may bet, and its labels are filled before it shows.
        const auto* own = delegate->getPlayerInfo(room().getMySeat());
        if (own && own->getCanBet()) {
            fillMultiples();
            setShown(multiplePanel, true);
        }
        for (int s = 0; s < room().seatsInPlay(); ++s)
            if (player(s).getCanBet())
                if (SeatNode* node = getSeatNode(toViewSeat(s)))
                    node->startClock(countdown, true);
        showPhaseHint(0);
    }

    void onBetPlaced(int seat) override
    {
        int v = toViewSeat(seat);
        SeatNode* node = getSeatNode(v);
        if (!node)
            return;
        node->stopClock();
        SoundPlayer::getInstance()->playEffect(style.chipSound, false, 1.0f);
        // The label and the seat node are both children of the chip node, so the label's position
        // is already in the seat's parent coordinates, as flyChip expects.
        if (cocos2d::Node* label = betLabel(v))
            node->flyChip(label->getPosition());
        // Reads the stake from the record, so the delegate has to store the new bet before it
        // reports it.
        setSeatBet(v, player(seat).getBetCoin());
        if (seat == room().getMySeat()) {
            showMyGold(player(seat).getGold());
            setShown(multiplePanel, false);
        }
    }

    void onDeal() override
    {
        showPhaseHint(2);
        // The outer loop runs over card indexes, so the deal goes round the table. With banker 1
        // and three players the order is 1, 0, 2: card 0 of seats 1, 0 and 2 is queued, then card
        // 1 of the same seats. The layer starts only when the whole list is queued.
        std::vector<int> order = grabDealOrder(room().getBankerSeat(), room().getPlayerCount());
        for (int c = 0; c < kCards; ++c)
            for (int s : order)
                dealCard(toViewSeat(s), c, player(s).getCard(c));
        if (outCardLayer)
            outCardLayer->startDeal();
    }

    void onShowTurn(float countdown) override
    {
        for (int s = 0; s < room().seatsInPlay(); ++s)
            if (!player(s).getIsShown())
                if (SeatNode* node = getSeatNode(toViewSeat(s)))
                    node->startClock(countdown, true);
        // The clocks above run for the seats that have not shown yet; what follows concerns the
        // own hand only and is skipped once it is shown.
        const auto* own = delegate->getPlayerInfo(room().getMySeat());
        if (!own || own->getIsShown())
            return;
        float delay = grabShowDelay(room().getPlayerCount());
        // A second show turn replaces the waiting actions instead of adding to them. Button and
        // hint then share one delay, 2 s with four players.
        cancelShowTurn();
        if (showButton)
            showButton->runAction(cocos2d::Sequence::create(cocos2d::DelayTime::create(delay), cocos2d::Show::create(), nullptr));
        // The scene itself runs this sequence, so it carries a tag by which cancelShowTurn and
        // onGoldUpdate can stop it without touching the scene's other actions.
        cocos2d::Action* hint = cocos2d::Sequence::create(cocos2d::DelayTime::create(delay),
                                                          cocos2d::CallFunc::create([this] { showOpenHint(nullptr); }), nullptr);
        hint->setTag(kOpenHintAction);
        runAction(hint);
    }

    void onHandShown(int seat) override
    {
        int v = toViewSeat(seat);
        SeatNode* node = getSeatNode(v);
        if (!node)
            return;
        // Stopping the actions matters as much as hiding: a delayed Show still waiting would bring
        // the button back after the hand is open.
        if (seat == room().getMySeat() && showButton) {
            showButton->stopAllActions();
            showButton->setVisible(false);
        }
        node->stopClock();
        // A hand whose record already says shown is not turned again and plays no voice. The
        // delegate must therefore report the hand before it sets that flag, or the cards stay as
        // they were.
        if (player(seat).getIsShown())
            return;
        int type = player(seat).getHandType();
        showHandType(v, type);
        for (int c = 0; c < kCards; ++c)
            setHandCard(v, c, player(seat).getCard(c), true);
        playHandTypeSound(type);
    }

    // The lists are parallel, one entry per player row, and go to the panel column by column; the
    // first one, the seats, is not used. The own win is taken from the seat record instead, and
    // without an own record the losing sound plays.
    void onGameResult(std::vector<int>, std::vector<std::string> nickName, std::vector<bool> isZhuang, std::vector<float> dizhu,
                      std::vector<float> WinCoin, std::vector<bool> isWin, std::vector<int> Paixing) override
    {
        unschedule(kHeartbeatKey);
        cancelShowTurn();
        const auto* own = delegate->getPlayerInfo(room().getMySeat());
        SoundPlayer::getInstance()->playEffect(own && own->getIsWin() ? style.winSound : style.loseSound, false, 1.0f);
        if (!resultLayer)
            return;
        resultLayer->setNicknames(nickName);
        resultLayer->setBankers(isZhuang);
        resultLayer->setHandTypes(Paixing);
        resultLayer->setWins(isWin);
        resultLayer->setBets(dizhu);
        resultLayer->setCoins(WinCoin);
        // The columns are complete before the panel opens. resetTableView hides the layer, so it
        // has to be made visible again before the opening animation.
        resultLayer->registerTouch();
        resultLayer->setVisible(true);
        resultLayer->showResult();
    }

    void onRegroup() override
    {
        // The server hears that the player is ready, and the table is then emptied under the
        // grouping hint. The seats stay hidden until a table state fills them.
        delegate->sendReady();
        resetTableView();
        showGroupingHint();
    }

    void onPlayerOffline(int seat) override
    {
        if (SeatNode* node = getSeatNode(toViewSeat(seat)))
            node->showPrompt(2);
    }
    void onPlayerOnline(int seat) override
    {
        if (SeatNode* node = getSeatNode(toViewSeat(seat)))
            node->showPrompt(3);
    }
    void onReserved() override {}

    void onGoldUpdate() override
    {
        // The hand is settled: an open hint still waiting for its delay no longer comes up.
        stopAllActionsByTag(kOpenHintAction);
        // Stopping the action deals with a hint still to come, and this call with one already on
        // screen; both are needed.
        showPhaseHint(2);
        if (const auto* own = delegate->getPlayerInfo(room().getMySeat()))
            showMyGold(own->getGold());
    }

    void onNotice(const std::string& text, int count) override
    {
        if (notice)
            notice->show(validUtf8(text), count);
    }

    // Puts a running hand back on the table: the banker mark, the types of shown hands and the
    // cards of seats in game state 1. It has to follow onTableState, whose reset would wipe all of
    // this and which shows the stakes the mark must remember.
    void onTableRestore() override
    {
        if (isGrabSeat(room().getBankerSeat()))
            showBankerMark(toViewSeat(room().getBankerSeat()), true);
        for (int s = 0; s < room().seatsInPlay(); ++s) {
            int v = toViewSeat(s);
            if (player(s).getIsShown())
                showHandType(v, player(s).getHandType());
            // Independent of the test above: a seat in game state 1 gets its cards even when its
            // hand type is not shown yet.
            if (player(s).getGameState() == 1)
                for (int c = 0; c < kCards; ++c)
                    setHandCard(v, c, player(s).getCard(c), true);
        }
    }

    void showWarning(const std::string& text, bool exitAfter) override
    {
        // Once the table is being left, the lost connection its own close reports shows nothing.
        if (leaving)
            return;
        // Without exitAfter the warning gets no callback, so closing it does not leave the table.
        UIWarning::create(validUtf8(text), this, exitAfter ? CC_CALLFUNCN_SELECTOR(GrabTableScene::exitGame) : nullptr);
    }

    void onOwnCards() override
    {
        const auto* own = delegate->getPlayerInfo(room().getMySeat());
        if (!own)
            return;
        // The faces are set whatever the game state. Only in state 1 does the hand itself change:
        // a shown hand gets its type, any other lies face down. View seat 0 is the own seat.
        for (int c = 0; c < kCards; ++c)
            setOwnCardFace(c, own->getCard(c));
        if (own->getGameState() != 1)
            return;
        if (own->getIsShown())
            showHandType(0, own->getHandType());
        else
            showHandFaceDown(0);
    }

protected:
    static constexpr const char* kHeartbeatKey = "onHeartbeat";
    // A tag for actions, unrelated to the button tag 888 in onButton; nodes and actions are looked
    // up separately.
    static constexpr int kOpenHintAction = 888;

    explicit GrabTableScene(const GrabTableStyle& tableStyle) : style(tableStyle) {}

    ~GrabTableScene() override
    {
        // Stopped before the delegate goes, because the timer's callback sends through it.
        unschedule(kHeartbeatKey);
        // The socket server forgets a deleted delegate (INetDelegate's destructor).
        delete delegate;
        delegate = nullptr;
    }

    // What each game builds and shows of its hands at view seat v.
    virtual const char* musicTrack() = 0;
    // Called from initUI once for each view seat, after that seat's node is made and placed.
    // onEnter runs well after construction, so the call reaches the game's override.
    virtual void buildHands(int v) = 0;
    virtual void resetHand(int v) = 0;
    // A null result leaves that card out of the deal.
    virtual cocos2d::Node* dealTarget(int v, int index, int code) = 0;
    // onTableRestore passes the result of toViewSeat on unchecked, here and to showHandType, so an
    // override must cope with view seat -1.
    virtual void setHandCard(int v, int index, int code, bool visible) = 0;
    virtual void setOwnCardFace(int index, int code) = 0;
    virtual void showHandType(int v, int type) = 0;
    virtual void showHandFaceDown(int v) = 0;

    // Both accessors dereference without a test and are valid only once onEnter has made the
    // delegate. Callers of player() keep to seats below seatsInPlay, to seats from grabDealOrder,
    // or to seats that have already given a seat node.
    const auto& room() const { return *delegate->getRoomInfo(); }
    const auto& player(int seat) const { return *delegate->getPlayerInfo(seat); }
    cocos2d::Node* chipChild(int tag) const { return chipNode ? chipNode->getChildByTag(tag) : nullptr; }
    cocos2d::Vec2 chipAnchor(int tag) const
    {
        cocos2d::Node* anchor = chipChild(tag);
        return anchor ? anchor->getPosition() : cocos2d::Vec2();
    }
    // Accepts null, so a node that a game's layout lacks needs no test at the call.
    static void setShown(cocos2d::Node* node, bool visible)
    {
        if (node)
            node->setVisible(visible);
    }
    void setLabel(const char* name, const std::string& text)
    {
        if (auto* label = dynamic_cast<cocos2d::ui::Text*>(findNode(rootNode, name)))
            label->setString(text);
    }

    void dealCard(int v, int index, int code)
    {
        if (!isGrabSeat(v))
            return;
        // The game is asked for the target before the dealing layer is tested, so whatever
        // dealTarget does to the card happens even without a layer.
        if (cocos2d::Node* target = dealTarget(v, index, code))
            if (outCardLayer)
                outCardLayer->addTarget(target);
    }

    cocos2d::Node* loadHint(const char* file, int lastFrame)
    {
        const cocos2d::Size win = cocos2d::Director::getInstance()->getWinSize();
        cocos2d::Node* hint = cocos2d::CSLoader::createNode(file);
        hint->setPosition(cocos2d::Vec2(win.width / 2, win.height / 2));
        if (auto* timeline = cocos2d::CSLoader::createTimeline(file)) {
            // Frames 0 to lastFrame play in a loop. The timeline must also run as an action of the
            // node, since that is what advances it.
            timeline->addAnimationInfo("kaishi", 0, lastFrame);
            hint->runAction(timeline);
            timeline->play("kaishi", true);
        }
        addChild(hint);
        return hint;
    }

    void attachButton(cocos2d::Node* node)
    {
        // The cast turns null or a node of another class into null, so callers can pass a lookup's
        // result directly.
        if (auto* button = dynamic_cast<cocos2d::ui::Button*>(node))
            button->addTouchEventListener([this](cocos2d::Ref* s, cocos2d::ui::Widget::TouchEventType t) { onButton(s, t); });
    }

    void initUI()
    {
        using namespace cocos2d;
        rootNode = cocos2d::CSLoader::createNode(style.tableLayout);
        addChild(rootNode);
        bankerMark = Sprite::createWithSpriteFrame(SpriteFrameCache::getInstance()->getSpriteFrameOrPlaceholder("Public/gy_xs_zhuangjia.png"));
        if (bankerMark)
            addChild(bankerMark);
        chipNode = findNode(rootNode, "Node_chip");
        statusSprite = dynamic_cast<Sprite*>(findNode(rootNode, "Sprite_Status"));
        for (int v = 0; v < kSeats; ++v) {
            playerNodes[v] = SeatNode::create();
            if (playerNodes[v] && chipNode) {
                chipNode->addChild(playerNodes[v]);
                playerNodes[v]->setPosition(chipAnchor(1301 + v));
            }
            buildHands(v);
        }
        outCardLayer = DealLayer::create();
        if (outCardLayer) {
            Node* origin = findNode(chipNode, "Node_outcardpos");
            outCardLayer->setOutCardPos(origin ? origin->getPosition() : Vec2());
            outCardLayer->setPosition(Vec2(0, 0));
            addChild(outCardLayer);
        }
        groupingHint = loadHint("Action/niuniu/nn_ts_fenzuzhong_1.csb", 70);
        openHint = loadHint(style.openHint, 60);
        betWaitHint = loadHint("Action/niuniu/nn_ts_dengdaixiazhu.csb", 60);
        showButton = dynamic_cast<ui::Button*>(findNode(rootNode, "Button_bainiu"));
        attachButton(showButton);
        resultLayer = ResultLayer::create();
        if (resultLayer) {
            addChild(resultLayer);
            resultLayer->setCallback(this);
        }
        notice = UINotice::create();
        if (notice) {
            notice->setPosition(Vec2(270, 600));
            addChild(notice);
        }
        if (auto* menu = UIMainMenu::create()) {
            // Order 1 keeps the menu above its siblings, including the panels added after it,
            // which have the default order 0 and are otherwise drawn in the order they were added.
            addChild(menu, 1);
            menu->returnCallback = [this] { showExitDialog(); };
        }
        multiplePanel = cocos2d::CSLoader::createNode(style.multipleLayout);
        addChild(multiplePanel);
        for (int tag = 801; tag <= 805; ++tag)
            attachButton(multiplePanel->getChildByTag(tag));
        if (Node* anchor = findNode(rootNode, "Node_operate2"))
            multiplePanel->setPosition(anchor->getPosition());
        grabPanel = cocos2d::CSLoader::createNode(style.grabLayout);
        addChild(grabPanel);
        // Found by name here but told apart by tag in onButton, so the layout must give these two
        // the tags 701 and 702, just as the show button needs 888.
        attachButton(findNode(grabPanel, "Button_qz"));
        attachButton(findNode(grabPanel, "Button_bqz"));
        if (Node* anchor = findNode(rootNode, "Node_operate"))
            grabPanel->setPosition(anchor->getPosition());
        // Comes last because it touches the nodes made above, hands included. The hints and panels
        // were added visible, and this call hides them.
        resetTableView();
    }

    GrabTableStyle style;
    cocos2d::Node* groupingHint = nullptr;
    cocos2d::Node* openHint = nullptr;
    cocos2d::Node* betWaitHint = nullptr;
    // The one object this class deletes itself; the node pointers around it are not owned, as the
    // scene graph holds the nodes.
    Delegate* delegate = nullptr;
    DealLayer* outCardLayer = nullptr;
    // Indexed by view seat, so entry 0 is the own seat whatever its server seat.
    SeatNode* playerNodes[kSeats] = {};
    ResultLayer* resultLayer = nullptr;
    UINotice* notice = nullptr;
    cocos2d::Node* rootNode = nullptr;
    cocos2d::Node* chipNode = nullptr;
    cocos2d::Node* multiplePanel = nullptr;
    cocos2d::Node* grabPanel = nullptr;
    cocos2d::ui::Button* showButton = nullptr;
    cocos2d::Sprite* statusSprite = nullptr;
    cocos2d::Sprite* bankerMark = nullptr;
    // The view seat whose shown stake the banker mark hides, or -1.
    int stakeUnderMark = -1;
    bool leaving = false;
};
