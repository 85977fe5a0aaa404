/*
 * Draws the hold'em table from the delegate's data and answers its callbacks. The delegate stores
 * a command first, so a callback takes the room and seat records as already up to date. Those
 * records go by server seat and the nodes on screen by view seat, with toViewSeat between them.
 * clearTable brings the screen back to empty at a login, a table state and a continue, and later
 * callbacks build on that.
 */
#include "DZ/DZGameScene.h"

#include "DZ/DZButtonNode.h"
#include "DZ/DZChipNode.h"
#include "DZ/DZGameDelegate.h"
#include "DZ/DZImages.h"
#include "DZ/DZTableRules.h"
#include "DZ/DZUIGongpaiNode.h"
#include "DZ/DZUIOutCardLayer.h"
#include "DZ/DZUIPlayerNode.h"
#include "DZ/DZUIResultLayer.h"
#include "2d/Scene.h"
#include "2d/Sprite.h"
#include "actions/Actions.h"
#include "base/Director.h"
#include "base/ccLog.h"
#include "common/Cards/CardImages.h"
#include "common/CardTable/CardTableArt.h"
#include "common/NodeHelpers.h"
#include "common/CardTable/CardTableRules.h"
#include "common/ServerValues.h"
#include "common/GameUI/SlideWhenStill.h"
#include "common/SoundPlayer.h"
#include "editor/CSLoader.h"
#include "ui/Button.h"
#include "ui/ImageView.h"
#include "ui/Text.h"
#include "ui/TextAtlas.h"

#include <cmath>

using namespace cocos2d;
using namespace DZ;

namespace {
const char* const kMusic = "Sound/dz_sh/dz_music_bg.mp3";
constexpr int kGroupShowTag = 77;  // the delayed show of the group button after an own fold
constexpr int kBarRetryTag = 78;   // a bar slide waiting for the running one to end
} // namespace

Scene* DZGameScene::createScene() { return sceneWith<DZGameScene>(); }

DZGameScene* DZGameScene::create() { return createInitialised<DZGameScene>(); }

DZGameScene::DZGameScene() : CardTableLayer(kMusic, kClickSound) {}

// The socket server forgets a delegate that goes away, so no event reaches a dead table.
DZGameScene::~DZGameScene() = default;

CardTableDelegate* DZGameScene::buildTable()
{
    // Must exist before the screen is built, because the action bar and the raise panel are given
    // its pointer. The scene keeps ownership and returns only a plain pointer.
    delegate = std::make_unique<DZGameDelegate>(this);
    buildScreen();
    return delegate.get();
}

void DZGameScene::buildScreen()
{
    layoutRoot = CSLoader::createNode("DZGameScene.csb");
    addChild(layoutRoot);
    newBoardView();
    buttonNode = DZButtonNode::create();
    buttonNode->setDelegate(delegate.get());
    addChild(buttonNode);
    chipNode = DZChipNode::create();
    chipNode->setDelegate(delegate.get());
    addChild(chipNode);
    chipRoot = findNode(layoutRoot, "Node_chip");
    flagRoot = findNode(layoutRoot, "Node_flag");
    if (!chipRoot) {
        chipRoot = Node::create();
        layoutRoot->addChild(chipRoot);
    }
    for (int i = 0; i < kSeats; ++i) {
        seatViews[i] = DZUIPlayerNode::create();
        chipRoot->addChild(seatViews[i]);
        // View seats 0 to 4 take their places from the layout nodes 1301 to 1305; without its node
        // a view keeps its own position.
        if (Node* place = chipRoot->getChildByTag(1301 + i))
            seatViews[i]->setPosition(place->getPosition());
    }
    dealingLayer = DZUIOutCardLayer::create();
    if (Node* start = chipRoot->getChildByName("Node_outcardpos"))
        dealingLayer->setStartPosition(start->getPosition());
    addChild(dealingLayer);

    buildTableFrame();

    resultLayer = DZUIResultLayer::create();
    // Order 1 keeps the result above siblings of order 0, including board views that are added
    // anew later.
    addChild(resultLayer, 1);
    resultLayer->setCallback(this);
    resultLayer->setVisible(false);
    resultLayer->reset();

    groupButton = addGroupButtonCopy();
    // Has to be last: it touches the bars, the seats, the dealing and result layers and the group
    // button, all of which must exist.
    clearTable();
}

// Replaces the whole node instead of resetting it, so shown cards, running flips, best-card marks
// and the hand type go together. Pointers to the old board must not be kept across this call.
void DZGameScene::newBoardView()
{
    if (boardView) {
        boardView->stopAllActions();
        boardView->removeFromParent();
    }
    boardView = DZUIGongpaiNode::create();
    addChild(boardView);
    if (Node* place = findNode(layoutRoot, "Node_gongpai"))
        boardView->setPosition(place->getPosition());
}

// Display helpers

int DZGameScene::toViewSeat(int serverSeat) const
{
    const int mySeat = delegate->getRoomInfo()->getMySeat();
    // Without a valid own seat there is no view order, so the answer is -1; getSeatView turns that
    // into null and the callers skip the seat.
    if (!cardtable::isSeat(serverSeat) || !cardtable::isSeat(mySeat))
        return -1;
    return cardtable::toViewSeat(serverSeat, mySeat);
}

DZUIPlayerNode* DZGameScene::getSeatView(int viewSeat) const
{
    return cardtable::isSeat(viewSeat) ? seatViews[viewSeat] : nullptr;
}

// The layout's labels are of two classes without a common setter here. A null or another kind of
// node is passed over silently.
void DZGameScene::setText(Node* label, const std::string& text)
{
    if (auto* t = dynamic_cast<ui::Text*>(label))
        t->setString(text);
    else if (auto* atlas = dynamic_cast<ui::TextAtlas*>(label))
        atlas->setString(text);
}

std::string DZGameScene::getChipLabelText(int tag) const
{
    Node* label = chipRoot ? chipRoot->getChildByTag(tag) : nullptr;
    if (auto* atlas = dynamic_cast<ui::TextAtlas*>(label))
        return atlas->getString();
    if (auto* t = dynamic_cast<ui::Text*>(label))
        return t->getString();
    return std::string();
}

// Empties the screen only; the delegate's data stays, so a caller can redraw from it right
// afterwards. The pot and gold labels are not touched, and the waiting sign is switched off, so a
// caller that wants it has to show it after this call.
void DZGameScene::clearTable()
{
    // The bar of a turn of the hand before goes too.
    hideActionBars();
    for (int i = 0; i < kSeats; ++i) {
        seatViews[i]->setVisible(false);
        seatViews[i]->reset();
        for (int tag : {1501 + i, 1401 + i})
            if (Node* node = chipRoot->getChildByTag(tag))
                node->setVisible(false);
        if (Node* marker = flagRoot ? flagRoot->getChildByTag(firstMarkerTag(i)) : nullptr)
            marker->setVisible(false);
    }
    // Tag 1614 is the second marker that view seats 2 to 4 share, so these are cleared outside the
    // seat loop.
    for (int tag : {1610, 1611, 1614})
        if (Node* marker = flagRoot ? flagRoot->getChildByTag(tag) : nullptr)
            marker->setVisible(false);
    showWaiting(false);
    resultLayer->reset();
    newBoardView();
    // Flights name their target by index, so targets of an earlier deal must be gone before
    // dealHoleCards adds new ones.
    dealingLayer->clearTargets();
    dealingLayer->cancelFlights();
    // Also stops the delayed show that follows an own fold; otherwise the button would appear in
    // the middle of the next hand.
    groupButton->stopAllActions();
    groupButton->setVisible(false);
}

void DZGameScene::setGoldLabel(float amount)
{
    setText(findNode(layoutRoot, "Text_gold"), amountText(amount));
}

void DZGameScene::setPotLabel(float amount)
{
    setText(chipRoot->getChildByName("Text_chipmiss"), fixedAmountText(amount));
}

void DZGameScene::setSeatBetLabel(int viewSeat, float amount)
{
    if (cardtable::isSeat(viewSeat))
        setText(chipRoot->getChildByTag(1401 + viewSeat), amountText(amount));
}

// State 0 hides the two nodes of the seat beside its view, any other state shows them. A view seat
// of -1 is ignored, so results of toViewSeat can be passed in unchecked.
void DZGameScene::showSeat(int viewSeat, int state)
{
    if (!cardtable::isSeat(viewSeat))
        return;
    for (int tag : {1401 + viewSeat, 1501 + viewSeat})
        if (Node* node = chipRoot->getChildByTag(tag))
            node->setVisible(state != 0);
    seatViews[viewSeat]->setState(state);
}

void DZGameScene::setSeatName(int viewSeat, const std::string& text)
{
    if (DZUIPlayerNode* seat = getSeatView(viewSeat))
        seat->setName(validUtf8(text));
}

void DZGameScene::setSeatAddress(int viewSeat, const std::string& text)
{
    if (DZUIPlayerNode* seat = getSeatView(viewSeat))
        seat->setAddress(validUtf8(text));
}

// A seat can hold two roles: the first call uses its first marker, and a further call finds that
// one visible and takes the second. With dealer and small blind on one seat, kind 0 gets the first
// and kind 1 the second. This works only if clearTable has hidden the markers before.
void DZGameScene::setSeatMarker(int serverSeat, int kind)
{
    const int view = toViewSeat(serverSeat);
    const char* image = markerImage(kind);
    if (view < 0 || !image || !flagRoot) {
        log("DZGameScene: marker %d for seat %d placed nowhere", kind, serverSeat);
        return;
    }
    auto* marker = dynamic_cast<ui::ImageView*>(flagRoot->getChildByTag(firstMarkerTag(view)));
    if (marker && marker->isVisible()) {
        auto* second = dynamic_cast<ui::ImageView*>(flagRoot->getChildByTag(secondMarkerTag(view)));
        // The one second marker of view seats 2 to 4 goes beside the seat's first marker.
        if (second && secondMarkerTag(view) == 1614)
            second->setPosition(marker->getPosition() + Vec2(36, 0));
        marker = second;
    }
    if (!marker)
        return;
    marker->setVisible(true);
    marker->loadTexture(image, ui::Widget::TextureResType::PLIST);
}

// The picture is set at once on the hidden sprite and shown after `delay`, so the card appears
// when its dealing flight calls for it.
void DZGameScene::revealHoleCard(int serverSeat, bool first, int cardCode, float delay)
{
    DZUIPlayerNode* seat = getSeatView(toViewSeat(serverSeat));
    if (!seat)
        return;
    Sprite* card = seat->getCardSprite(first ? 0 : 1);
    if (!card)
        return;
    card->setVisible(false);
    card->setSpriteFrame(cardImageName(cardCode));
    card->runAction(Sequence::create(DelayTime::create(delay), Show::create(), nullptr));
}

void DZGameScene::hideActionBars()
{
    slideBar(false);
    // Closed directly, because the bar's slide may still be waiting and its close event goes out
    // only with the slide.
    chipNode->show(false);
}

// DZButtonNode::show drops a slide that its slider refuses, so the request waits here until the
// bar stands still. `show` is captured by value because the call may run after this method has
// returned.
void DZGameScene::slideBar(bool show)
{
    slideWhenStill(this, kBarRetryTag, [this] { return buttonNode->isMoving(); }, [this, show] { buttonNode->show(show); });
}

void DZGameScene::playActionSound(int actionCode)
{
    if (const char* sound = cardTableActionSound(actionCode))
        SoundPlayer::getInstance()->playEffect(sound, false, 1.0f);
}

// IDZUISceneCallback

void DZGameScene::onLogin()
{
    clearTable();
    // Has to follow clearTable, which hides the waiting sign.
    showWaiting(true);
    const DZRoomInfo& room = *delegate->getRoomInfo();
    setGoldLabel(room.getMyGold());
    setPotLabel(0);
    setRoomTitle(room.getRoomName(), room.getRakeRate());
    delegate->sendNotice();
}

void DZGameScene::onTableState()
{
    // A table state starts a hand (or joins one) and rebuilds the table: nothing of the hand
    // before stays, even when no group button was pressed in between.
    clearTable();
    // Runs from here until onGameResult stops it.
    startHeartbeat();
    const DZRoomInfo room = *delegate->getRoomInfo();
    // Markers are placed only when all three seats are known; a table without a hand has -1 there
    // and stays without markers.
    if (room.getDealerSeat() >= 0 && room.getSmallBlindSeat() >= 0 && room.getBigBlindSeat() >= 0) {
        setSeatMarker(room.getDealerSeat(), 0);
        setSeatMarker(room.getSmallBlindSeat(), 1);
        setSeatMarker(room.getBigBlindSeat(), 2);
    }
    setPotLabel(room.getPot());
    for (int k = 0; k < DZRoomInfo::kBoardCards; ++k)
        if (room.isBoardPresent(k))
            boardView->showCard(k, room.getBoardCard(k));
    // Only the counted seats are shown; the others stay hidden from clearTable.
    for (int s = 0; s < room.getPlayerCount(); ++s) {
        const DZPlayerInfo& seat = *delegate->getPlayerInfo(s);
        const int view = toViewSeat(s);
        showSeat(view, seat.getState());
        setSeatName(view, seat.getNickName());
        setSeatBetLabel(view, seat.getBet());
        setSeatAddress(view, seat.getAddress());
    }
    const DZPlayerInfo& own = *delegate->getPlayerInfo(room.getMySeat());
    // The player had already folded when this state arrived, so the button is shown at once and
    // not after the three seconds of onPlayerAction.
    if (own.getState() == 2)
        groupButton->setVisible(true);
    setGoldLabel(own.getGold());
}

// Does not clear the table: it adds to what the table state has drawn. The delegate has already
// taken the opening bets off the gold and put the blinds in the pot, so the labels only copy its
// values.
void DZGameScene::onHandStart()
{
    SoundPlayer::getInstance()->playEffect("Sound/dz_sh/dz_effect_game_start.mp3", false, 1.0f);
    dealHoleCards();
    const DZRoomInfo room = *delegate->getRoomInfo();
    // A seat outside 0 to 4 (-1: none) places no marker.
    setSeatMarker(room.getDealerSeat(), 0);
    setSeatMarker(room.getSmallBlindSeat(), 1);
    setSeatMarker(room.getBigBlindSeat(), 2);
    setPotLabel(room.getPot());
    for (int s = 0; s < room.getPlayerCount(); ++s) {
        const DZPlayerInfo& seat = *delegate->getPlayerInfo(s);
        if (s == room.getMySeat())
            setGoldLabel(seat.getGold());
        showSeat(toViewSeat(s), seat.getState());
        setSeatBetLabel(toViewSeat(s), seat.getBet());
    }
}

void DZGameScene::onPotChanged() { setPotLabel(delegate->getRoomInfo()->getPot()); }

void DZGameScene::dealHoleCards()
{
    const DZRoomInfo room = *delegate->getRoomInfo();
    // The status of seat 0 decides for the whole table, so a seat status command has to come
    // before the hand start for cards to be dealt.
    if (delegate->getPlayerInfo(0)->getStatus() != 9) {
        log("DZGameScene: seat 0's status is %d, not 9: nothing is dealt", delegate->getPlayerInfo(0)->getStatus());
        return;
    }
    const int n = room.getPlayerCount();
    const std::vector<int> targetSeats = dealTargetSeats(n, room.getDealerSeat());
    for (size_t i = 0; i < targetSeats.size(); ++i) {
        DZUIPlayerNode* seat = getSeatView(toViewSeat(targetSeats[i]));
        // The list runs through the players once per card, so i / n is the card: with 3 players
        // targets 0 to 2 are first cards (0) and 3 to 5 second cards (1).
        Sprite* card = seat ? seat->getCardSprite(static_cast<int>(i) / n) : nullptr;
        if (card)
            dealingLayer->addTarget(card->convertToWorldSpace(Vec2(0, 0)));
    }
    // Each flight pairs a flying card with the moment the real card sprite of that seat appears.
    for (const DealFlight& flight : dealPlan(n, room.getDealerSeat())) {
        dealingLayer->flyToTarget(static_cast<size_t>(flight.target), flight.delay);
        if (const DZPlayerInfo* seat = delegate->getPlayerInfo(flight.seat))
            revealHoleCard(flight.seat, flight.card == 0, seat->getHoleCard(flight.card), flight.revealAt);
    }
}

// The flop turns places 0 to 2, stage 1 place 3 and stage 2 place 4; another stage is ignored.
// onTableState uses showCard instead, since those cards were already open.
void DZGameScene::onBoardCards(int stage)
{
    const DZRoomInfo room = *delegate->getRoomInfo();
    if (stage == 0) {
        for (int k = 0; k < 3; ++k)
            boardView->flipCard(k, room.getBoardCard(k));
    } else if (stage == 1 || stage == 2) {
        boardView->flipCard(stage + 2, room.getBoardCard(stage + 2));
    }
}

void DZGameScene::onTurn()
{
    const DZRoomInfo room = *delegate->getRoomInfo();
    // The clock runs at whichever seat is on turn; all that follows is for the own turn only.
    if (DZUIPlayerNode* seat = getSeatView(toViewSeat(room.getTurnSeat())))
        seat->startClock(room.getTurnSeconds());
    if (room.getTurnSeat() != room.getMySeat())
        return;
    const int mode = barModeFor(room.getCallAmount(), room.getMaxBet());
    buttonNode->setMode(mode);
    // The panel keeps its amount between turns, so it is put back to this turn's start. In mode 2
    // calling takes all the chips, so no raise amount is prepared.
    if (mode != 2)
        chipNode->setValue(raiseStart(room.getSmallBlind(), room.getCallAmount()));
    // Last, so that the bar slides in with its pictures and amount already set.
    slideBar(true);
}

// Shows an action the delegate has already booked, so pot and gold are copied and not worked out
// again.
void DZGameScene::onPlayerAction()
{
    const DZRoomInfo room = *delegate->getRoomInfo();
    const int s = room.getLastActionSeat();
    const int v = toViewSeat(s);
    const int c = room.getLastAction();
    DZUIPlayerNode* seat = getSeatView(v);
    if (!seat)
        return;
    seat->stopClock();
    seat->showPrompt(c);
    // After a fold the label keeps the bet the seat had already put in.
    if (c != ACTION_FOLD)
        setSeatBetLabel(v, room.getLastSeatBet());
    setPotLabel(room.getPot());
    // An action that moves no chips, such as a check or a fold, has amount 0 and gets neither
    // sound nor flying chip.
    if (room.getLastActionAmount() > 0) {
        SoundPlayer::getInstance()->playEffect("Sound/dz_sh/dz_effect_chip.mp3", false, 1.0f);
        if (Node* label = chipRoot->getChildByTag(1401 + v))
            seat->flyChip(label->getPosition());
    }
    if (s == room.getMySeat()) {
        if (c == ACTION_FOLD) {
            // Waits three seconds before the folded player can leave the hand; clearTable and
            // onGameResult cancel a wait still running.
            auto* show = Sequence::create(DelayTime::create(3.0f), Show::create(), nullptr);
            show->setTag(kGroupShowTag);
            groupButton->runAction(show);
        }
        setGoldLabel(delegate->getPlayerInfo(s)->getGold());
        // The bar goes when the server's answer arrives and not at the press, so an action settled
        // without a press hides it too.
        hideActionBars();
    }
    if (c == ACTION_FOLD) {
        const Size win = Director::getInstance()->getWinSize();
        // The seats are children of chipRoot, so the middle of the window is converted into its
        // space first.
        seat->throwCards(chipRoot->convertToNodeSpace(Vec2(win.width / 2, win.height / 2)));
    }
    playActionSound(c);
}

// The three lists are parallel and already ordered by the delegate. `nickName` carries player ids,
// not names.
void DZGameScene::onGameResult(std::vector<int> seatid, std::vector<unsigned int> nickName,
                               std::vector<float> winOrlost)
{
    stopHeartbeat();
    // The hand is over: no turn of it stays open, no clock runs on.
    hideActionBars();
    for (DZUIPlayerNode* seat : seatViews)
        seat->stopClock();
    const DZRoomInfo room = *delegate->getRoomInfo();
    resultLayer->setPlayerIds(nickName);
    resultLayer->setAmounts(winOrlost);
    std::vector<bool> dealerFlags;
    // Keeps the order of the rows, so each flag lands on its own player.
    for (int seat : seatid)
        dealerFlags.push_back(seat == room.getDealerSeat());
    resultLayer->setDealerFlags(dealerFlags);
    resultLayer->enableTouch();
    resultLayer->setVisible(true);
    resultLayer->open();
    // A result of 0, an even hand or no own record, plays neither sound.
    if (room.getMyResult() == 1)
        SoundPlayer::getInstance()->playEffect("Sound/dz_sh/dz_effect_win.mp3", false, 1.0f);
    else if (room.getMyResult() == -1)
        SoundPlayer::getInstance()->playEffect("Sound/dz_sh/dz_effect_fail.mp3", false, 1.0f);
    // Cancels a delayed show from a fold, as the button is now shown at once.
    groupButton->stopAllActions();
    groupButton->setVisible(true);
}

void DZGameScene::onContinue()
{
    delegate->sendReady();
    clearTable();
    showWaiting(true);
    // clearTable leaves the pot label alone, so the old pot is wiped here. The delegate's own pot
    // does not change.
    setPotLabel(0);
}

void DZGameScene::onPlayerOffline(int seat)
{
    if (DZUIPlayerNode* view = getSeatView(toViewSeat(seat)))
        view->showPrompt(PROMPT_OFFLINE);
}

void DZGameScene::onPlayerOnline(int seat)
{
    if (DZUIPlayerNode* view = getSeatView(toViewSeat(seat)))
        view->showPrompt(PROMPT_ONLINE);
}

// Nothing is drawn here: the codes are already stored, and dealing, onOwnCards and onShowdown read
// them from the records.
void DZGameScene::onHoleCards() {}

void DZGameScene::onShowdown()
{
    const DZRoomInfo room = *delegate->getRoomInfo();
    for (int k = 0; k < DZRoomInfo::kBoardCards; ++k)
        boardView->markBestCard(k, room.isBoardBest(k));
    boardView->showHandType(room.getHandType());
    for (int s = 0; s < room.getPlayerCount(); ++s) {
        const DZPlayerInfo& seat = *delegate->getPlayerInfo(s);
        DZUIPlayerNode* view = getSeatView(toViewSeat(s));
        if (!view)
            continue;
        // Folded seats (state 2) keep their cards closed, and a win of such a seat gets no mark
        // below.
        if (seat.getState() != 2) {
            for (int j = 0; j < 2; ++j) {
                view->showCard(j, seat.getHoleCard(j));
                view->markBestCard(j, seat.isHoleBest(j));
            }
        }
        if (seat.getWinAmount() > 0) {
            if (seat.getState() != 2)
                view->showWinMark();
            // The delegate has already added the win, so the label takes the new total.
            if (s == room.getMySeat())
                setGoldLabel(seat.getGold());
        }
    }
}

void DZGameScene::onSeatWin(int seat)
{
    const DZRoomInfo room = *delegate->getRoomInfo();
    // The pot label stays as the hand left it.
    if (DZUIPlayerNode* view = getSeatView(toViewSeat(seat)))
        view->showWinMark();
    if (seat == room.getMySeat() && delegate->getPlayerInfo(seat)->getWinAmount() > 0)
        setGoldLabel(delegate->getPlayerInfo(seat)->getGold());
}

void DZGameScene::onSeatGoldAdded(int seat)
{
    // Gold added to another seat changes only its record; the one gold label belongs to the own
    // seat.
    if (seat == delegate->getRoomInfo()->getMySeat())
        setGoldLabel(delegate->getPlayerInfo(seat)->getGold());
}

void DZGameScene::onNotice(const std::string& text, int count)
{
    showNotice(validUtf8(text), count);
}

// Goes through all counted seats, not only the own one. A seat whose codes are still 0 after the
// clearing shows card backs, and folded seats are made visible but get no cards.
void DZGameScene::onOwnCards()
{
    const DZRoomInfo room = *delegate->getRoomInfo();
    for (int s = 0; s < room.getPlayerCount(); ++s) {
        DZUIPlayerNode* view = getSeatView(toViewSeat(s));
        if (!view)
            continue;
        view->setVisible(true);
        const DZPlayerInfo& seat = *delegate->getPlayerInfo(s);
        if (seat.getState() != 2)
            for (int j = 0; j < 2; ++j)
                view->showCard(j, seat.getHoleCard(j));
    }
}

void DZGameScene::showWarning(const std::string& text, bool exitAfterwards)
{
    showTableWarning(validUtf8(text), exitAfterwards);
}
