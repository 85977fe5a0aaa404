/*
 * Shows the show-hand table and plays its events: seats, cards, bets, the action and raise panels
 * and the result layer. The delegate decodes a message, updates its records and calls one of the
 * on... methods, which read the records and move the nodes. Records are indexed by server seat and
 * nodes by view, with the player's own place at view 0, so seatToView() stands between the two.
 * Player input goes back through the delegate, whose open-answer flags limit what is sent.
 * resetTableView() is the common starting point after login, a table state or a finished hand.
 */
#include "SH/SHGameScene.h"

#include "2d/Scene.h"
#include "2d/Sprite.h"
#include "SH/SHChipOperatorNode.h"
#include "SH/SHGameDelegate.h"
#include "SH/SHHandCardNode.h"
#include "SH/SHMainOperatorNode.h"
#include "SH/SHTableRules.h"
#include "SH/SHUIPlayerNode.h"
#include "SH/SHUIResultLayer.h"
#include "actions/Actions.h"
#include "base/Director.h"
#include "base/Random.h"
#include "base/ccLog.h"
#include "common/Cards/CardDealLayer.h"
#include "common/CardTable/CardTableArt.h"
#include "common/CardTable/CardTableNoticePlace.h"
#include "common/CardTable/CardTableRules.h"
#include "common/NodeHelpers.h"
#include "common/PublicUI/UINotice.h"
#include "common/ServerValues.h"
#include "common/SoundPlayer.h"
#include "editor/CSLoader.h"
#include "ui/Button.h"
#include "ui/Text.h"
#include "ui/TextAtlas.h"

#include <cmath>

using namespace cocos2d;

namespace {
constexpr int kGroupShowTag = 0x6A0;
// Marks the delayed decline of a card-change offer, so that it can be stopped without touching the
// scene's other actions.
constexpr int kDeclineTag = 0xDEC1;
const CardDealTiming kDealTiming{0.12f, 0.1f};
const char* const kClick = "Sound/dz_sh/dz_effect_btn_click.mp3";

void playEffect(const char* file)
{
    if (file)
        SoundPlayer::getInstance()->playEffect(file, false, 1.0f);
}
} // namespace

Scene* SHGameScene::createScene() { return sceneWith<SHGameScene>(); }

SHGameScene* SHGameScene::create() { return createInitialised<SHGameScene>(); }

SHGameScene::SHGameScene() : CardTableLayer("Sound/dz_sh/dz_music_bg.mp3", kClick) {}

SHGameScene::~SHGameScene() = default;

CardTableDelegate* SHGameScene::buildTable()
{
    // The delegate must exist before initUI(), which hands its pointer to the hands and panels.
    // The scene keeps ownership and the caller gets a plain pointer.
    delegate = std::make_unique<SHGameDelegate>(this);
    initUI();
    return delegate.get();
}

void SHGameScene::initUI()
{
    layoutRoot = CSLoader::createNode("SHGameScene.csb");
    addChild(layoutRoot);
    bestHandSprite = dynamic_cast<Sprite*>(findNode(layoutRoot, "Sprite_max_paixing"));
    if (bestHandSprite)
        bestHandSprite->setScale(0.7f);
    peekButton = dynamic_cast<ui::Button*>(findNode(layoutRoot, "Button_kanpai"));
    if (peekButton) {
        peekButton->addTouchEventListener([this](Ref* s, ui::Widget::TouchEventType t) { onPeekButton(s, t); });
        peekButton->setVisible(false);
    }
    chipNode = findNode(layoutRoot, "Node_chip");
    // Without the chip node, the seats and their places are looked for under the layout root
    // instead.
    Node* parent = chipNode ? chipNode : layoutRoot;
    for (int i = 0; i < kSeats; ++i) {
        seats[i] = SHUIPlayerNode::create();
        // Places are found by tag, one block for each kind of node: view 2 uses 1303 for the seat,
        // 203 for the hand, 1403 for the bet text and 1503 for the chip icon.
        if (Node* place = findByTag(parent, 1301 + i))
            seats[i]->setPosition(place->getPosition());
        parent->addChild(seats[i]);
        hands[i] = SHHandCardNode::create();
        if (Node* place = findByTag(parent, 201 + i))
            hands[i]->setPosition(place->getPosition());
        hands[i]->setDelegate(delegate.get());
        parent->addChild(hands[i]);
        betTexts[i] = dynamic_cast<ui::Text*>(findByTag(parent, 1401 + i));
        chipIcons[i] = findByTag(parent, 1501 + i);
    }
    hands[0]->setSelf(true);
    dealLayer = CardDealLayer::create(kDealTiming, kClick);
    if (Node* from = findNode(parent, "Node_outcardpos"))
        dealLayer->setStartPosition(from->getPosition());
    dealLayer->setPosition(Vec2(0, 0));
    // The order from back to front is flying cards at 2, panels at 3 and the result layer at 4.
    addChild(dealLayer, 2);
    actionPanel = SHMainOperatorNode::create();
    actionPanel->setPosition(Vec2(460, -140));
    actionPanel->setDelegate(delegate.get());
    addChild(actionPanel, 3);
    raisePanel = SHChipOperatorNode::create();
    raisePanel->setDelegate(delegate.get());
    addChild(raisePanel, 3);
    buildTableFrame();
    cardtable::placeNoticeBefore(getNotice(), findNode(layoutRoot, "Label_gold"));
    groupButton = dynamic_cast<ui::Button*>(findNode(layoutRoot, "Button_group"));
    if (groupButton) {
        groupButton->setLocalZOrder(1);
        groupButton->addTouchEventListener([this](Ref* s, ui::Widget::TouchEventType t) { onGroupButton(s, t); });
    }
    resultLayer = SHUIResultLayer::create();
    resultLayer->setContinueHandler([this] { onContinue(); });
    addChild(resultLayer, 4);
    // Comes last because the reset uses the panels, deal layer, seats, hands and result layer
    // without testing them for null.
    resetTableView();
}

int SHGameScene::seatToView(int seat) const { return cardtable::toViewSeat(seat, delegate->getRoomInfo().getMySeat()); }
int SHGameScene::viewToSeat(int view) const { return cardtable::toServerSeat(view, delegate->getRoomInfo().getMySeat()); }

// Stops pending work as well as hiding nodes. The decline timer and the card flights are cancelled
// first, so neither can act on the table after it has been cleared.
void SHGameScene::resetTableView()
{
    stopAllActionsByTag(kDeclineTag);
    actionPanel->close();
    raisePanel->close();
    dealLayer->cancelFlights();
    for (int i = 0; i < kSeats; ++i) {
        seats[i]->setVisible(false);
        seats[i]->reset();
        if (chipIcons[i])
            chipIcons[i]->setVisible(false);
        if (betTexts[i])
            betTexts[i]->setVisible(false);
        hands[i]->reset();
    }
    if (bestHandSprite)
        bestHandSprite->setVisible(false);
    showWaiting(false);
    resultLayer->setVisible(false);
    resultLayer->reset();
    hideGroupButton();
}

void SHGameScene::hideGroupButton()
{
    if (groupButton) {
        // A fold may have scheduled a delayed Show on this button; without the stop it would
        // reappear after being hidden.
        groupButton->stopAllActions();
        groupButton->setVisible(false);
    }
}

void SHGameScene::onPeekButton(Ref*, ui::Widget::TouchEventType type)
{
    // While the hand is busy the touch is ignored for both press and release.
    if (hands[0]->isBusy())
        return;
    if (type == ui::Widget::TouchEventType::BEGAN)
        hands[0]->peek(true);
    else if (type == ui::Widget::TouchEventType::ENDED)
        hands[0]->peek(false);
}

void SHGameScene::setPotText(float amount) { setLabel("Text_chipmiss", amountText(amount)); }

void SHGameScene::setBetText(int view, float bet, float total)
{
    if (view >= 0 && view < kSeats && betTexts[view])
        betTexts[view]->setString(amountText(bet) + " / " + amountText(total));
}

void SHGameScene::showSeat(int view, int state)
{
    if (view < 0 || view >= kSeats)
        return;
    // State 0 hides the bet text and chip icon, while the seat node receives the state in every
    // case.
    if (betTexts[view])
        betTexts[view]->setVisible(state != 0);
    if (chipIcons[view])
        chipIcons[view]->setVisible(state != 0);
    seats[view]->setState(state);
}

void SHGameScene::showBestHandType(int type)
{
    const char* image = handTypeImage(type);
    // A type without a picture is only logged, and the sprite keeps its current look.
    if (!image || !bestHandSprite) {
        log("SHGameScene: hand type %d has no picture", type);
        return;
    }
    bestHandSprite->setSpriteFrame(image);
    bestHandSprite->setVisible(true);
}

// Only queues the card: it becomes a target of the deal layer, and the flight starts when the
// caller runs flyAll() after queuing the whole deal.
void SHGameScene::dealCard(int view, int index, int card)
{
    SHHandCardNode* hand = getHand(view);
    if (!hand)
        return;
    hand->setCard(index, card);
    dealLayer->addTarget(hand->getCardSprite(index));
}

void SHGameScene::declineChange()
{
    // takeChange() comes first, so an offer already answered by a press sends nothing more. The
    // panel's mode is reset either way.
    if (delegate->takeChange())
        delegate->sendChangeCard(false);
    actionPanel->setMode(0);
}

void SHGameScene::onLogin()
{
    // Clears the table before the name, room texts and zero pot are written.
    resetTableView();
    showWaiting(true);
    const SHRoomInfo& room = delegate->getRoomInfo();
    seats[0]->setName(room.getMyNickName());
    showRoomTexts(room);
    setPotText(0);
    delegate->sendNotice();
}

void SHGameScene::onTableState()
{
    // A table state starts a hand: nothing of the last one stays, shown or scheduled.
    resetTableView();
    startHeartbeat();
    showWaiting(false);
    setPotText(delegate->getRoomInfo().getPot());
    // Here seat is a server seat, so records are read with it and nodes are reached through its
    // view.
    for (int seat = 0; seat < kSeats; ++seat) {
        const SHPlayerInfo& player = delegate->getPlayerInfo(seat);
        const int view = seatToView(seat);
        showSeat(view, player.getState());
        seats[view]->setName(player.getPlayerName());
        setBetText(view, player.getRoundBet(), player.getTotalBet());
        seats[view]->setAddress(player.getAddress());
        // In this line the loop number serves as a view instead: each hand node is told which
        // server seat it stands for. As the loop covers all five, each hand is set once.
        hands[seat]->setSeat(viewToSeat(seat));
    }
    // A player who has already folded when the state arrives gets the group button at once,
    // without the delay used after a fold.
    if (delegate->getOwnInfo().getState() == 2 && groupButton)
        groupButton->setVisible(true);
    setGoldText(delegate->getOwnInfo().getGold());
    playEffect("Sound/dz_sh/dz_effect_game_start.mp3");
}

void SHGameScene::onDealFirst()
{
    const SHRoomInfo& room = delegate->getRoomInfo();
    setPotText(room.getPot());
    // The count is bounded again before it is used to build the seat order that indexes the
    // records.
    const int n = boundedCount(room.getPlayerCount(), kSeats, "show-hand players");
    // The starting seat is drawn on the client, so it affects only the order of the animation.
    lastDealStart = random(0, n);
    const std::vector<int> order = sh::firstDealOrder(n, lastDealStart);
    for (int seat : order) {
        const SHPlayerInfo& player = delegate->getPlayerInfo(seat);
        const int view = seatToView(seat);
        playEffect("Sound/dz_sh/dz_effect_chip.mp3");
        if (betTexts[view])
            seats[view]->flyChip(betTexts[view]->getPosition());
        // Each first card is dealt as 0, whatever the record holds, so the hole card's value is
        // not given to the hand node here.
        dealCard(view, 0, 0);
        showSeat(view, player.getState());
        setBetText(view, player.getRoundBet(), player.getTotalBet());
    }
    // A second pass, so each seat in the order gets its first card before any seat gets its
    // second.
    for (int seat : order)
        dealCard(seatToView(seat), 1, delegate->getPlayerInfo(seat).getCard(1));
    setGoldText(delegate->getOwnInfo().getGold());
    hands[0]->setPeekEnabled(true);
    dealLayer->flyAll();
}

void SHGameScene::onPotChanged() { setPotText(delegate->getRoomInfo().getPot()); }

void SHGameScene::onDealNext()
{
    const SHRoomInfo& room = delegate->getRoomInfo();
    const int n = boundedCount(room.getPlayerCount(), kSeats, "show-hand players");
    for (int seat : sh::nextDealOrder(n, room.getDealStartSeat())) {
        const SHPlayerInfo& player = delegate->getPlayerInfo(seat);
        const int view = seatToView(seat);
        // The bet text is refreshed before the skip below, so folded seats also show the round bet
        // that the new round has set to zero.
        setBetText(view, player.getRoundBet(), player.getTotalBet());
        if (player.getState() == 2 || player.getCardCount() < 1)
            continue;
        // Only the newest card flies: with a count of 3 it is index 2. The count is at least 1
        // here, so the index cannot be negative.
        dealCard(view, player.getCardCount() - 1, player.getCard(player.getCardCount() - 1));
    }
    dealLayer->flyAll();
}

void SHGameScene::onTurn()
{
    const SHRoomInfo& room = delegate->getRoomInfo();
    const int seat = room.getTurnSeat();
    // The clock runs for whichever seat has the turn; the rest of the method concerns the player's
    // own turn only.
    seats[seatToView(seat)]->startClock(room.getTurnTime(), true);
    if (seat != room.getMySeat())
        return;
    // A turn ends the card-change offer: its timer must not clear this turn's buttons.
    stopAllActionsByTag(kDeclineTag);
    actionPanel->show(true);
    // The rule function picks the buttons and the starting raise from the card count, call amount,
    // base bet and maximum.
    const sh::TurnChoice choice = sh::turnChoice(delegate->getOwnInfo().getCardCount(), room.getCallAmount(),
                                                 room.getBaseBet(), room.getMaxBet());
    if (choice.none)
        return;
    raisePanel->setValue(choice.raiseStart);
    // With keepMode set, the panel keeps the mode it already has and only the raise value changes.
    if (!choice.keepMode)
        actionPanel->setMode(choice.mode);
}

// Shows one seat's answer. The delegate has already updated the pot, bets and own gold, so the
// values are only displayed here and must not be added again.
void SHGameScene::onAction()
{
    const SHRoomInfo& room = delegate->getRoomInfo();
    const int seat = room.getActionSeat();
    const int kind = room.getActionKind();
    const int view = seatToView(seat);
    const SHPlayerInfo& player = delegate->getPlayerInfo(seat);
    seats[view]->stopClock();
    seats[view]->showPrompt(kind);
    setPotText(room.getPot());
    // A fold leaves the bet text as it was and turns the seat's cards instead, for as many cards
    // as the seat holds.
    if (kind == 0)
        hands[view]->fold(player.getCardCount());
    else
        setBetText(view, player.getRoundBet(), player.getTotalBet());
    // A fold carries an amount of 0, as does any action that adds nothing, so no chip flies and no
    // chip sound plays.
    if (room.getActionAmount() > 0) {
        playEffect("Sound/dz_sh/dz_effect_chip.mp3");
        if (betTexts[view])
            seats[view]->flyChip(betTexts[view]->getPosition());
    }
    if (seat == room.getMySeat()) {
        actionPanel->show(false);
        if (kind == 0) {
            hands[0]->setPeekEnabled(false);
            if (groupButton) {
                // Removes an earlier delayed Show before adding a new one, so that only one is
                // ever waiting on the button.
                groupButton->stopAllActions();
                auto* later = Sequence::create(DelayTime::create(sh::kGroupButtonDelay), Show::create(), nullptr);
                later->setTag(kGroupShowTag);
                groupButton->runAction(later);
            }
        }
        // The balance shown already has this action's amount taken off by the delegate.
        setGoldText(player.getGold());
    }
    playEffect(sh::actionSound(kind));
}

void SHGameScene::onGameResult(std::vector<int>, std::vector<int> nickName, std::vector<float> winOrlost)
{
    stopHeartbeat();
    // The hand is over: an offer's decline, the panels and the clocks end with it.
    stopAllActionsByTag(kDeclineTag);
    actionPanel->show(false);
    for (SHUIPlayerNode* seat : seats)
        seat->stopClock();
    // The sound follows the own result: above zero wins, below zero loses, and exactly zero is
    // silent.
    const float own = delegate->getOwnInfo().getResultAmount();
    if (own > 0)
        playEffect("Sound/dz_sh/dz_effect_win.mp3");
    else if (own < 0)
        playEffect("Sound/dz_sh/dz_effect_fail.mp3");
    // The parameter called nickName holds player ids, and the seat list is not used. Ids and
    // amounts are given to the layer before it is shown and opened.
    resultLayer->setPlayerIds(nickName);
    resultLayer->setAmounts(winOrlost);
    resultLayer->enableTouch();
    resultLayer->setVisible(true);
    resultLayer->open();
    hideGroupButton();
}

void SHGameScene::onContinue()
{
    // Tells the server the player is ready, then clears the finished hand and waits; the next
    // table state removes the waiting sign.
    delegate->sendReady();
    resetTableView();
    showWaiting(true);
    setPotText(0);
}

// Prompts 7 and 8 go through the same showPrompt() call that onAction() uses for action kinds.
void SHGameScene::onPlayerOffline(int seat) { seats[seatToView(seat)]->showPrompt(7); }
void SHGameScene::onPlayerOnline(int seat) { seats[seatToView(seat)]->showPrompt(8); }

// Puts the cards up directly, without a flight. It stops at the card count, since later slots of
// the record may hold old values.
void SHGameScene::showHandCards(int seat)
{
    const SHPlayerInfo& player = delegate->getPlayerInfo(seat);
    SHHandCardNode* hand = hands[seatToView(seat)];
    for (int j = 0; j < player.getCardCount(); ++j) {
        hand->setCard(j, player.getCard(j));
        hand->setCardVisible(j, true);
    }
}

void SHGameScene::onShowdown()
{
    const SHRoomInfo& room = delegate->getRoomInfo();
    showBestHandType(room.getBestHandType());
    hands[0]->setPeekEnabled(false);
    const int n = boundedCount(room.getPlayerCount(), kSeats, "show-hand players");
    for (int seat = 0; seat < n; ++seat) {
        const SHPlayerInfo& player = delegate->getPlayerInfo(seat);
        // Folded seats are not revealed.
        if (player.getState() != 2)
            showHandCards(seat);
        if (player.getWinAmount() > 0) {
            if (player.getState() != 2)
                hands[seatToView(seat)]->showHandFrame(player.getCardCount());
            // The gold text is refreshed only on an own win; the delegate has already added the
            // amount.
            if (seat == room.getMySeat())
                setGoldText(player.getGold());
        }
    }
    hideGroupButton();
}

// Ends a hand with a single winner. The frame is drawn over as many cards as the winner holds, and
// the gold text changes only when the winner is the player and the amount is above zero.
void SHGameScene::onHandWinner(int seat)
{
    const SHPlayerInfo& player = delegate->getPlayerInfo(seat);
    hands[0]->setPeekEnabled(false);
    if (player.getState() != 2)
        showHandCards(seat);
    hands[seatToView(seat)]->showHandFrame(player.getCardCount());
    if (seat == delegate->getRoomInfo().getMySeat() && player.getWinAmount() > 0)
        setGoldText(player.getGold());
    hideGroupButton();
}

void SHGameScene::onGoldChanged(int seat)
{
    if (seat == delegate->getRoomInfo().getMySeat())
        setGoldText(delegate->getOwnInfo().getGold());
}

// Called straight after onTableState() when a hand is running, so it adds to a table that has just
// been cleared. The player count used here is the number of seats with a stake, as worked out by
// the delegate.
void SHGameScene::onRestoreHand()
{
    const int n = boundedCount(delegate->getRoomInfo().getPlayerCount(), kSeats, "show-hand players");
    for (int seat = 0; seat < n; ++seat) {
        showSeat(seatToView(seat), delegate->getPlayerInfo(seat).getState());
        showHandCards(seat);
    }
    hands[0]->setPeekEnabled(true);
}

void SHGameScene::showWarning(const std::string& text, bool exit) { showTableWarning(text, exit); }

void SHGameScene::onChangeOffer(float seconds)
{
    // A folded player sees no clock or buttons, but the timer below is set all the same, so the
    // offer is still answered with a decline.
    if (delegate->getOwnInfo().getState() != 2) {
        seats[0]->startClock(seconds, false);
        actionPanel->setMode(1);
        actionPanel->show(true);
    }
    stopAllActionsByTag(kDeclineTag);
    // An offer of a second or less is declined at once, not after a negative time.
    const float wait = std::isfinite(seconds) && seconds > 1 ? seconds - 1 : 0;
    if (wait <= 0) {
        declineChange();
        return;
    }
    // The action runs on this scene, which is also what the callback uses, so it ends when the
    // scene's actions are stopped.
    auto* later = Sequence::create(DelayTime::create(wait), CallFunc::create([this] { declineChange(); }), nullptr);
    later->setTag(kDeclineTag);
    runAction(later);
}

void SHGameScene::onCardChanged(int seat, int changed)
{
    const SHPlayerInfo& player = delegate->getPlayerInfo(seat);
    const int view = seatToView(seat);
    // The player's own answer has been confirmed, whether a change or a keep, so the buttons and
    // clock go before the kept case returns.
    if (seat == delegate->getRoomInfo().getMySeat()) {
        actionPanel->show(false);
        seats[view]->stopClock();
    }
    // Zero means the seat kept its card, so there is nothing to redraw.
    if (changed == 0)
        return;
    for (int j = 0; j < player.getCardCount(); ++j)
        hands[view]->setCard(j, player.getCard(j));
    playEffect("Sound/dz_sh/dz_effect_change.mp3");
    // All cards are set first, then the last one is swapped: with five cards that is index 4.
    hands[view]->swapCard(player.getCardCount() - 1);
}

void SHGameScene::onChangedCards()
{
    const int n = boundedCount(delegate->getRoomInfo().getPlayerCount(), kSeats, "show-hand players");
    for (int seat = 0; seat < n; ++seat) {
        const SHPlayerInfo& player = delegate->getPlayerInfo(seat);
        if (player.getState() == 2)
            continue;
        SHHandCardNode* hand = hands[seatToView(seat)];
        // Starts at 1, so the hole card is left alone. A card stored as 0 is hidden instead of
        // shown.
        for (int j = 1; j < player.getCardCount(); ++j) {
            hand->setCard(j, player.getCard(j));
            hand->setCardVisible(j, player.getCard(j) != 0);
        }
    }
}

void SHGameScene::onOwnCards()
{
    const SHPlayerInfo& own = delegate->getOwnInfo();
    if (own.getState() == 2)
        return;
    // Card 0 is left out, so the own hole card on the table is not touched by this event.
    for (int j = 1; j < own.getCardCount(); ++j)
        hands[0]->setCard(j, own.getCard(j));
}
