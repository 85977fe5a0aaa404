/*
 * Turns the delegate's decoded table events into changes on screen. buildTable creates the
 * delegate, then initUI builds the nodes and ends in resetTableView, the blank state that login,
 * continue and a new table state also pass through. Handlers such as onDeal, onTurn and onAction
 * take no arguments: they read the delegate's room and player records, convert the server seat to
 * a view seat and update that view's nodes. A comparison is spread over time: onCompare stores it
 * in pendingCompare, and a tagged timer or a newer comparison completes it, while a reset drops
 * it.
 */
#include "JH/JHGameScene.h"

#include "2d/Scene.h"
#include "2d/Sprite.h"
#include "JH/JHBipaiShowNode.h"
#include "JH/JHGameDelegate.h"
#include "JH/JHHandCardNode.h"
#include "JH/JHMainOperatorNode.h"
#include "JH/JHTableRules.h"
#include "JH/JHUIPlayerNode.h"
#include "JH/JHUIResultLayer.h"
#include "actions/Actions.h"
#include "base/Director.h"
#include "base/ccLog.h"
#include "common/Cards/CardDealLayer.h"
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

using namespace cocos2d;

namespace {
// Tags the timer that ends a comparison, so onCompare and resetTableView can cancel it without
// stopping the scene's other actions.
constexpr int kCompareFinishTag = 0xC0FE;
constexpr int kGroupShowTag = 0x6A0;
const char* const kClick = "Sound/Jinhua/jinhua_btn_click.mp3";

void playEffect(const char* file) { SoundPlayer::getInstance()->playEffect(file, false, 1.0f); }
} // namespace

Scene* JHGameScene::createScene() { return sceneWith<JHGameScene>(); }

JHGameScene* JHGameScene::create() { return createInitialised<JHGameScene>(); }

JHGameScene::JHGameScene() : CardTableLayer("Sound/Jinhua/jinhua_bg.mp3", kClick) {}

// Defined here, where JHGameDelegate is a complete type; the header only forward-declares it, and
// the unique_ptr member needs the full type to delete it.
JHGameScene::~JHGameScene() = default;

CardTableDelegate* JHGameScene::buildTable()
{
    // The delegate has to exist before initUI, which hands its raw pointer to the action panel.
    // The scene keeps ownership; the caller gets a plain pointer.
    delegate = std::make_unique<JHGameDelegate>(this);
    initUI();
    return delegate.get();
}

void JHGameScene::initUI()
{
    const Size win = Director::getInstance()->getWinSize();
    layoutRoot = CSLoader::createNode("JinhuaGameScene.csb");
    addChild(layoutRoot);
    compareNode = JHBipaiShowNode::create();
    compareNode->setPosition(Vec2(win.width / 2, win.height / 2));
    addChild(compareNode, 3);
    chipNode = findNode(layoutRoot, "Node_chip");
    // Without Node_chip the seat tags are searched under the layout root. handAnchor makes the
    // same choice from chipNode, so that field must be set before the loop below calls it.
    Node* seatParent = chipNode ? chipNode : layoutRoot;
    for (int i = 0; i < kSeats; ++i) {
        seats[i] = JHUIPlayerNode::create();
        // Each kind of seat node has a tag base plus the view number: view 2 stands at 1303, with
        // its bet label at 1103, bet picture at 1203 and hand anchor at 1403.
        if (Node* place = findByTag(seatParent, 1301 + i))
            seats[i]->setPosition(place->getPosition());
        seatParent->addChild(seats[i]);
        hands[i] = JHHandCardNode::create();
        hands[i]->setPosition(handAnchor(i));
        seatParent->addChild(hands[i]);
        // A node that is absent or not a text gives null here, and later uses of the label skip
        // that view.
        betLabels[i] = dynamic_cast<ui::Text*>(findByTag(seatParent, 1101 + i));
        betPictures[i] = findByTag(seatParent, 1201 + i);
    }
    dealLayer = CardDealLayer::create(jh::kDealTiming, "Sound/Jinhua/jinhua_outCard.mp3");
    if (Node* from = findNode(seatParent, "Node_outcardpos"))
        dealLayer->setStartPosition(from->getPosition());
    dealLayer->setPosition(Vec2(0, 0));
    addChild(dealLayer, 2);
    actionPanel = JHMainOperatorNode::create();
    if (Node* place = findNode(layoutRoot, "Node_operate"))
        actionPanel->setPosition(place->getPosition());
    addChild(actionPanel, 2);
    actionPanel->setDelegate(delegate.get());
    buildTableFrame();
    cardtable::placeNoticeBefore(getNotice(), findNode(layoutRoot, "Label_gold"));
    bankerFlags = findNode(layoutRoot, "Panel_zhuangflags");
    groupButton = dynamic_cast<ui::Button*>(findNode(layoutRoot, "Button_group"));
    if (groupButton) {
        groupButton->setLocalZOrder(1);
        groupButton->addTouchEventListener(
            [this](Ref* sender, ui::Widget::TouchEventType type) { onGroupButton(sender, type); });
    }
    resultLayer = JHUIResultLayer::create();
    resultLayer->setContinueHandler([this] { onContinue(); });
    // The highest order of the layers added here, so the result panel covers a comparison (3) that
    // is still playing, as well as the deal and the action panel (2).
    addChild(resultLayer, 4);
    handTypeSprite = dynamic_cast<Sprite*>(findNode(layoutRoot, "Sprite_paixing"));
    // Must stay last: the reset dereferences the panels, seats and hands created above without
    // checking them.
    resetTableView();
}

// Gives the place of a view's hand, used both to position the hand node and to tell the compare
// animation where the two hands lie. A missing anchor gives the origin.
Vec2 JHGameScene::handAnchor(int view) const
{
    Node* anchor = findByTag(chipNode ? chipNode : layoutRoot, 1401 + view);
    return anchor ? anchor->getPosition() : Vec2();
}

// Returns null for a view outside 0 to 4 or a layout without the flag panel, so callers can pass a
// doubtful view and test the result.
Node* JHGameScene::getBankerFlag(int view) const
{
    return bankerFlags && view >= 0 && view < kSeats ? bankerFlags->getChildByTag(1501 + view) : nullptr;
}

// Returns the table to its blank state. It may run in the middle of a hand, so it stops running
// actions as well as hiding nodes; callers show what they need afterwards.
void JHGameScene::resetTableView()
{
    // The timer and the stored comparison go together: a timer left running would complete the old
    // comparison on the new table and mark a loser there.
    stopAllActionsByTag(kCompareFinishTag);
    pendingCompare = {};
    actionPanel->setVisible(false);
    actionPanel->reset();
    compareNode->stopAllActions();
    compareNode->setVisible(false);
    compareNode->reset();
    if (handTypeSprite)
        handTypeSprite->setVisible(false);
    // Cards still in flight belong to the old deal and aim at sprites of the hands reset below.
    dealLayer->cancelFlights();
    for (int i = 0; i < kSeats; ++i) {
        seats[i]->setVisible(false);
        seats[i]->reset();
        if (betLabels[i])
            betLabels[i]->setVisible(false);
        if (betPictures[i])
            betPictures[i]->setVisible(false);
        hands[i]->stopAllActions();
        // onCompare hides two hands until the comparison ends, and the timer that would show them
        // again was cancelled above.
        hands[i]->setVisible(true);
        hands[i]->reset();
        showBankerFlag(i, false);
    }
    hideGrouping();
    resultLayer->setVisible(false);
    resultLayer->reset();
    if (groupButton) {
        // Stops a delayed show from showGroupButtonLater, which would otherwise bring the button
        // back after the reset.
        groupButton->stopAllActions();
        groupButton->setVisible(false);
    }
    setPotText(0);
    setLabel("Text_mingma", "0");
    setLabel("Text_anma", "0");
}

void JHGameScene::setPotText(float pot) { setLabel("Text_caichi", fixedAmountText(pot)); }

// Shows twice the stake in one label and the stake itself in the other: a stake of 5 gives the
// texts for 10 and 5.
void JHGameScene::setStakeTexts()
{
    const float stake = delegate->getRoomInfo().getStake();
    setLabel("Text_mingma", amountText(2.0 * stake));
    setLabel("Text_anma", amountText(stake));
}

void JHGameScene::showBankerFlag(int view, bool shown)
{
    if (Node* flag = getBankerFlag(view))
        flag->setVisible(shown);
}

// Puts the picture for a hand type on the table's single type sprite, so a later call replaces an
// earlier one. A type without a picture is logged and leaves the sprite as it was.
void JHGameScene::showCardType(int type)
{
    const char* image = jh::handTypeImage(type);
    if (!image || !handTypeSprite) {
        if (!image)
            log("JHGameScene: hand type %d has no picture", type);
        return;
    }
    handTypeSprite->setSpriteFrame(image);
    handTypeSprite->setVisible(true);
}

void JHGameScene::showGrouping() { showWaiting(true); }
void JHGameScene::hideGrouping() { showWaiting(false); }

// Both conversions depend on the player's own seat in the room record, so that must be set first.
// Many handlers index seats and hands directly with the result, so the seat passed in must be a
// table seat.
int JHGameScene::toViewSeat(int seat) const { return cardtable::toViewSeat(seat, delegate->getRoomInfo().getMySeat()); }
int JHGameScene::toServerSeat(int view) const { return cardtable::toServerSeat(view, delegate->getRoomInfo().getMySeat()); }

void JHGameScene::setSeatBetText(int view, float a, float b)
{
    if (ui::Text* label = getBetLabel(view))
        label->setString(jh::betLabel(a, b));
}

// Writes the stake this seat plays at, which depends on whether it has looked, beside its total
// bet. onCompare and onLookCards write other figures for a while, and this puts the usual ones
// back.
void JHGameScene::setOrdinaryBetLabel(int seat)
{
    const JHPlayerInfo& player = delegate->getPlayerInfo(seat);
    setSeatBetText(toViewSeat(seat), jh::seatStake(delegate->getRoomInfo().getStake(), player.getLooked()),
                   player.getTotalBet());
}

// State 0 hides the seat's bet label and picture; other values show them. The state also goes to
// the seat node.
void JHGameScene::showSeatInfo(int view, int state)
{
    if (view < 0 || view >= kSeats)
        return;
    if (betLabels[view])
        betLabels[view]->setVisible(state != 0);
    if (betPictures[view])
        betPictures[view]->setVisible(state != 0);
    seats[view]->setState(state);
}

// Kinds are 0 for giving up, 1 for following and 2 for raising; other values play nothing.
void JHGameScene::playActionSound(int kind)
{
    static const char* const sounds[3] = {"Sound/Jinhua/jinhua_Give_Up.mp3", "Sound/Jinhua/jinhua_Follow_Bet.mp3",
                                          "Sound/Jinhua/jinhua_Add_Bet.mp3"};
    if (kind >= 0 && kind < 3)
        playEffect(sounds[kind]);
}

// Sets the card first, then queues its sprite as a target for the deal layer. Nothing flies until
// onDeal calls flyAll.
void JHGameScene::dealCard(int view, int index, int card)
{
    JHHandCardNode* hand = getHand(view);
    if (!hand)
        return;
    hand->setCard(index, card);
    dealLayer->addTarget(hand->getCardSprite(index));
}

void JHGameScene::showGroupButtonLater()
{
    if (!groupButton)
        return;
    // Drops a show already waiting, so a second call restarts the delay.
    groupButton->stopAllActions();
    auto* later = Sequence::create(DelayTime::create(jh::kGroupButtonDelay), Show::create(), nullptr);
    later->setTag(kGroupShowTag);
    groupButton->runAction(later);
}

void JHGameScene::onLogin()
{
    resetTableView();
    // Follows the reset because the reset itself hides the waiting sign.
    showGrouping();
    const JHRoomInfo& room = delegate->getRoomInfo();
    seats[0]->setName(room.getMyNickName());
    showRoomTexts(room);
    setLabel("Text_dingzhu", amountText(room.getTopBet()));
    delegate->sendNotice();
}

// Runs when the result panel's continue is pressed: tells the server the player is ready, then
// clears the finished hand and waits for the next one.
void JHGameScene::onContinue()
{
    delegate->sendReady();
    resetTableView();
    showGrouping();
    setPotText(0);
}

// Rebuilds the table from the server's snapshot and starts the heartbeat, which onGameResult
// stops.
void JHGameScene::onTableState()
{
    resetTableView();
    startHeartbeat();
    hideGrouping();
    const JHRoomInfo& room = delegate->getRoomInfo();
    setPotText(room.getPot());
    setStakeTexts();
    // Covers all five seats, not just the player count, so empty ones are given their state too.
    for (int seat = 0; seat < kSeats; ++seat) {
        const JHPlayerInfo& player = delegate->getPlayerInfo(seat);
        const int view = toViewSeat(seat);
        showSeatInfo(view, player.getState());
        seats[view]->setName(player.getPlayerName());
        setOrdinaryBetLabel(seat);
        seats[view]->setAddress(player.getAddress());
    }
    // State 2 means the player has given up, so the button is offered at once. The reset above hid
    // it, so this has to come later.
    if (delegate->getOwnInfo().getState() == 2 && groupButton)
        groupButton->setVisible(true);
    setGoldText(delegate->getOwnInfo().getGold());
    playEffect("Sound/Jinhua/jinhua_Game_Start.mp3");
}

void JHGameScene::onPlayerList() {}

void JHGameScene::onDeal()
{
    actionPanel->setVisible(true);
    const JHRoomInfo& room = delegate->getRoomInfo();
    setPotText(room.getPot());
    // The count comes from the server and bounds the loop and the deal pass, so it is limited to
    // the five seats.
    const int count = boundedCount(room.getPlayerCount(), kSeats, "jinhua players");
    for (int seat = 0; seat < count; ++seat) {
        const int view = toViewSeat(seat);
        showSeatInfo(view, delegate->getPlayerInfo(seat).getState());
        playEffect("Sound/Jinhua/jinhua_chip.mp3");
        // The chip flies to the bet label, so a layout without that label gets the sound but no
        // flight.
        if (betLabels[view])
            seats[view]->flyChip(betLabels[view]->getPosition());
        setOrdinaryBetLabel(seat);
    }
    setGoldText(delegate->getOwnInfo().getGold());
    // A banker outside the five seats (-1 after a reset) has no flag.
    if (cardtable::isSeat(room.getBankerSeat()))
        showBankerFlag(toViewSeat(room.getBankerSeat()), true);
    setStakeTexts();
    // The pass lists the seats in dealing order, worked out from the banker. The card index is the
    // outer loop, so each seat gets its first card before anyone gets a second.
    const std::vector<int> pass = jh::dealPass(count, room.getBankerSeat());
    for (int i = 0; i < JHPlayerInfo::kCards; ++i)
        for (int seat : pass)
            dealCard(toViewSeat(seat), i, delegate->getPlayerInfo(seat).getCard(i));
    // Starts the flights only after every target is queued.
    dealLayer->flyAll();
}

// Starts the animation for two seats and leaves the outcome for finishPendingCompare, so the loser
// is not marked before the animation ends.
void JHGameScene::onCompare()
{
    const JHRoomInfo& room = delegate->getRoomInfo();
    const int a = room.getChallengerSeat();
    const int b = room.getChallengedSeat();
    const bool won = room.getChallengerWon();
    const int va = toViewSeat(a);
    const int vb = toViewSeat(b);
    // An earlier comparison still showing is finished at once, so its loser is marked and no hand
    // stays hidden.
    stopAllActionsByTag(kCompareFinishTag);
    finishPendingCompare();
    const JHPlayerInfo& challenger = delegate->getPlayerInfo(a);
    // Shows the price of comparing in the challenger's label for now; onCompareFinished restores
    // the ordinary stake.
    setSeatBetText(va, jh::comparePrice(room.getStake(), challenger.getLooked()), challenger.getTotalBet());
    setPotText(room.getPot());
    if (a == room.getMySeat())
        setGoldText(challenger.getGold());
    setStakeTexts();
    seats[va]->stopClock();
    compareNode->stopAllActions();
    compareNode->reset();
    compareNode->setVisible(true);
    compareNode->setup(won, handAnchor(va), handAnchor(vb));
    compareNode->play();
    // The compare node stands in for both hands while it plays, and onCompareFinished shows them
    // again.
    hands[va]->setVisible(false);
    hands[vb]->setVisible(false);
    pendingCompare = {a, b, won};
    // The timer runs on the scene, so stopping the compare node's actions does not cancel it. Its
    // length is read after setup and play.
    auto* finish = Sequence::create(DelayTime::create(compareNode->getDuration()),
                                    CallFunc::create([this] { finishPendingCompare(); }), nullptr);
    finish->setTag(kCompareFinishTag);
    runAction(finish);
}

void JHGameScene::finishPendingCompare()
{
    // Copies and clears the record before acting on it, so a comparison completes once; with
    // challenger -1 the call does nothing.
    const PendingCompare done = pendingCompare;
    pendingCompare = {};
    if (done.challenger >= 0)
        onCompareFinished(done.challenger, done.challenged, done.challengerWon);
}

// Shows both hands again and marks the loser. With challenger 1, challenged 3 and challengerWon
// false, seat 1 is marked as out.
void JHGameScene::onCompareFinished(int challenger, int challenged, bool challengerWon)
{
    const int va = toViewSeat(challenger);
    const int vb = toViewSeat(challenged);
    hands[va]->setVisible(true);
    hands[vb]->setVisible(true);
    setOrdinaryBetLabel(challenger);
    const int loser = challengerWon ? challenged : challenger;
    const int vl = toViewSeat(loser);
    hands[vl]->setState(JHHandCardNode::LostComparison);
    seats[vl]->setOutMark(true);
    // A comparison that ends under the result panel brings no group button: the panel's own
    // continue asks for the next hand.
    if (loser == delegate->getRoomInfo().getMySeat()) {
        if (!resultLayer->isVisible())
            showGroupButtonLater();
        actionPanel->setVisible(false);
    }
}

// Shows twice the stake in the looking seat's label. The player's own look refreshes the action
// panel; another seat's look only marks its hand, since its cards stay unknown here.
void JHGameScene::onLookCards()
{
    const JHRoomInfo& room = delegate->getRoomInfo();
    const int seat = room.getLookSeat();
    const int view = toViewSeat(seat);
    setSeatBetText(view, 2 * room.getStake(), delegate->getPlayerInfo(seat).getTotalBet());
    seats[view]->showPrompt(3);
    playEffect("Sound/Jinhua/jinhua_Bright_Card.mp3");
    if (seat == room.getMySeat())
        actionPanel->beginTurn();
    else
        hands[view]->setLooked(true);
}

void JHGameScene::onTurn()
{
    const JHRoomInfo& room = delegate->getRoomInfo();
    const int seat = room.getTurnSeat();
    seats[toViewSeat(seat)]->startClock(room.getTurnTime(), true);
    if (seat == room.getMySeat())
        actionPanel->beginTurn();
    // The panel shows during other seats' turns as well, unless the player has given up (state 2).
    if (delegate->getOwnInfo().getState() != 2)
        actionPanel->setVisible(true);
}

void JHGameScene::onAction()
{
    const JHRoomInfo& room = delegate->getRoomInfo();
    const int seat = room.getActionSeat();
    const int kind = room.getActionKind();
    const int view = toViewSeat(seat);
    setStakeTexts();
    // An action can change the stake, so the labels of all players are rewritten, not just that of
    // the seat that acted.
    const int count = boundedCount(room.getPlayerCount(), kSeats, "jinhua players");
    for (int i = 0; i < count; ++i)
        setOrdinaryBetLabel(i);
    seats[view]->stopClock();
    seats[view]->showPrompt(kind);
    setPotText(room.getPot());
    // Giving up and other actions without a bet move no chip.
    if (delegate->getPlayerInfo(seat).getLastBet() > 0) {
        playEffect("Sound/Jinhua/jinhua_chip.mp3");
        if (betLabels[view])
            seats[view]->flyChip(betLabels[view]->getPosition());
    }
    if (seat == room.getMySeat()) {
        // Giving up ends the player's part in the hand, so the action panel goes and the group
        // button follows after its delay.
        if (kind == 0) {
            showGroupButtonLater();
            actionPanel->setVisible(false);
        }
        setGoldText(delegate->getOwnInfo().getGold());
        actionPanel->showRaiseButtons(false);
    }
    if (kind == 0)
        hands[view]->setState(JHHandCardNode::GaveUp);
    playActionSound(kind);
}

// Ends the hand from parallel lists, where entry i of each describes one player. The hand marks
// and type picture are set before the result panel opens over them.
void JHGameScene::onGameResult(std::vector<int> seatid, std::vector<int> nickName, std::vector<bool>,
                               std::vector<float> winOrlost)
{
    // The hand is over: the panel and the clocks end with it (a comparison still showing plays
    // on over the result).
    actionPanel->setVisible(false);
    actionPanel->reset();
    for (JHUIPlayerNode* seat : seats)
        seat->stopClock();
    // Stops at the shorter list: three seats with two amounts handle only the first two. An amount
    // of 0 is not a win.
    for (size_t i = 0; i < seatid.size() && i < winOrlost.size(); ++i)
        if (winOrlost[i] > 0) {
            hands[toViewSeat(seatid[i])]->setWin(true);
            showCardType(delegate->getPlayerInfo(seatid[i]).getCardType());
        }
    stopHeartbeat();
    // The sound follows the player's own result; an even result of 0 is silent.
    const float own = delegate->getOwnInfo().getResultAmount();
    if (own > 0)
        playEffect("Sound/Jinhua/jinhua_Win.mp3");
    else if (own < 0)
        playEffect("Sound/Jinhua/jinhua_Lose.mp3");
    resultLayer->setPlayerIds(nickName);
    resultLayer->setAmounts(winOrlost);
    resultLayer->enableTouch();
    resultLayer->setVisible(true);
    resultLayer->open();
    if (groupButton) {
        // The result panel has its own continue, so a delayed show must not bring the group button
        // up beside it.
        groupButton->stopAllActions();
        groupButton->setVisible(false);
    }
}

// Prompts 0 to 2 are the action kinds, 3 a look, 4 going offline and 5 coming back.
void JHGameScene::onPlayerOffline(int seat) { seats[toViewSeat(seat)]->showPrompt(4); }
void JHGameScene::onPlayerOnline(int seat) { seats[toViewSeat(seat)]->showPrompt(5); }

// Turns every player's cards up at the end of a hand. The looked and give-up marks are removed
// first so they do not cover the faces.
void JHGameScene::onShowAllHands()
{
    if (groupButton) {
        groupButton->stopAllActions();
        groupButton->setVisible(false);
    }
    actionPanel->setVisible(false);
    const int count = boundedCount(delegate->getRoomInfo().getPlayerCount(), kSeats, "jinhua players");
    for (int seat = 0; seat < count; ++seat) {
        const JHPlayerInfo& player = delegate->getPlayerInfo(seat);
        JHHandCardNode* hand = hands[toViewSeat(seat)];
        hand->setLooked(false);
        hand->hideGiveUpMark();
        for (int i = 0; i < JHPlayerInfo::kCards; ++i)
            hand->setCard(i, player.getCard(i));
        hand->setCardsVisible(true);
        // Only winners get the win mark and type picture, and the gold label changes only if the
        // winner is the player.
        if (player.getWinAmount() > 0) {
            hand->setWin(true);
            showCardType(player.getCardType());
            if (seat == delegate->getRoomInfo().getMySeat())
                setGoldText(player.getGold());
        }
    }
}

// Puts back the banker flag, seat states and cards of a hand already running. Cards are set
// directly, without the deal animation.
void JHGameScene::onRestoreHand()
{
    const JHRoomInfo& room = delegate->getRoomInfo();
    if (cardtable::isSeat(room.getBankerSeat()))
        showBankerFlag(toViewSeat(room.getBankerSeat()), true);
    const int count = boundedCount(room.getPlayerCount(), kSeats, "jinhua players");
    for (int seat = 0; seat < count; ++seat) {
        const JHPlayerInfo& player = delegate->getPlayerInfo(seat);
        const int view = toViewSeat(seat);
        showSeatInfo(view, player.getState());
        for (int i = 0; i < JHPlayerInfo::kCards; ++i)
            hands[view]->setCard(i, player.getCard(i));
        hands[view]->setCardsVisible(true);
        // A first card of 0 means no face is known for this hand, so the looked or give-up mark
        // tells its story instead. The player's own hand gets no looked mark here.
        if (player.getCard(0) == 0) {
            if (seat != room.getMySeat() && player.getLooked())
                hands[view]->setLooked(true);
            if (player.getState() == 2)
                hands[view]->setState(JHHandCardNode::GaveUp);
        }
    }
}

void JHGameScene::showWarning(const std::string& text, bool leave) { showTableWarning(text, leave); }

// View 0 is the player's own place, so no seat conversion is needed. After giving up (state 2) the
// hand keeps its mark and the cards are ignored.
void JHGameScene::onOwnCards()
{
    const JHPlayerInfo& own = delegate->getOwnInfo();
    if (own.getState() == 2)
        return;
    for (int i = 0; i < JHPlayerInfo::kCards; ++i)
        hands[0]->setCard(i, own.getCard(i));
}
