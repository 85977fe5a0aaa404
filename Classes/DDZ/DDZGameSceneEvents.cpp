// What the table does for each command the delegate has decoded.
#include "DDZ/DDZAutoNode.h"
#include "DDZ/DDZCardListBoard.h"
#include "DDZ/DDZGameDelegate.h"
#include "DDZ/DDZGameScene.h"
#include "DDZ/DDZOperatorNode.h"
#include "DDZ/DDZSeatNodes.h"
#include "DDZ/DDZUIResultLayer.h"
#include "actions/Actions.h"
#include "common/PublicUI/UINotice.h"
#include "common/PublicUI/UIWarning.h"
#include "common/SoundPlayer.h"
#include "ui/Button.h"
#include "ui/Text.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include "common/ServerValues.h"

using namespace cocos2d;

namespace {

// The settlement layer is found again by this name, both to replace it and to take it away at the
// next deal.
const char* const kResultLayerName = "DDZUIResultLayer";

void effect(const char* path) { SoundPlayer::getInstance()->playEffect(path, false, 1.0f); }

} // namespace

// Bids travel in coins (points x base score); the labels and the bid panel count points.
float DDZGameScene::bidPoints(float bidCoins) const
{
    const float base = delegate->getRoomInfo()->getBaseScore();
    // With a base score of 0.5, a bid of 1.5 coins is 3 points. A base score of 0 gives 0 points
    // instead of a division by zero.
    return base != 0 ? bidCoins / base : 0.0f;
}

void DDZGameScene::showDipaiCard(int index, unsigned char card) { dipaiNode->showBottomCard(index, card); }

// Card value 0 stands for a card that is not shown; the same value fills the hands of the other
// seats.
void DDZGameScene::coverBottomCards()
{
    for (int i = 0; i < 3; ++i)
        showDipaiCard(i, 0);
}

// The board is emptied first, so a repeated call replaces the hand rather than adding it twice.
// The cards come from the delegate, which must hold the new hand by then.
void DDZGameScene::showHand(int seat, bool deal)
{
    boards[seat]->clearCards();
    if (deal)
        boards[seat]->dealCards(delegate->getSeatHand(seat));
    else
        boards[seat]->addCards(delegate->getSeatHand(seat), false);
}

// The reset comes first so that it cannot undo the labels and the waiting animation set after it.
// One heartbeat goes out at once, ahead of those that startHeartbeat arranges.
void DDZGameScene::onLogin()
{
    resetScene();
    showWaitingAnimation();
    const DDZRoomInfo* room = delegate->getRoomInfo();
    showNumber(baseScoreText, room->getBaseScore());
    showNumber(goldText, delegate->getPlayerInfo(0)->getCoins());
    char title[256];
    // Rounded: 0.29 is 29 %, not the 28 % a truncation of its binary value gives.
    std::snprintf(title, sizeof(title), "%s(%s:%ld%%)", room->getRoomName().c_str(), "抽水",
                  std::lround(static_cast<double>(room->getRakeRate()) * 100.0));
    setLabel(roomNameText, title);
    delegate->sendNotice();
    delegate->sendHeartbeat();
    startHeartbeat();
}

void DDZGameScene::onResetTable()
{
    resetScene();
    startHeartbeat();
    showWaitingAnimation();
}

// Brings the labels, bottom cards, seats and trusteeship in line with the delegate's state in one
// pass. The hands on the boards are not touched here; onOwnCards draws those.
void DDZGameScene::onTableState()
{
    hideWaitingAnimation();
    const DDZRoomInfo* room = delegate->getRoomInfo();
    showNumber(goldText, delegate->getPlayerInfo(0)->getCoins());
    showNumber(multipleText, room->getMultiple());
    showNumber(baseScoreText, room->getBaseScore());
    // Restoring highestBid as well as the label matters: onBidResult compares later bids with it,
    // and a stale value would put the wrong bid back on the label.
    highestBid = serverInt(std::lround(bidPoints(room->getBidScore())), "bid score");
    setLabel(bidText, std::to_string(highestBid));
    // A first bottom card of 0 means the three are not known yet, and the bottom row is left as it
    // is.
    if (room->getBottomCard(0) != 0)
        for (int i = 0; i < 3; ++i)
            showDipaiCard(i, room->getBottomCard(i));
    const int landlord = room->getLandlordSeat();
    for (int seat = 0; seat < 3; ++seat) {
        DDZPlayerInfo* player = delegate->getPlayerInfo(seat);
        playerNodes[seat]->setVisible(true);
        playerNodes[seat]->setPlayerAddress(player->getAddress());
        playerNodes[seat]->setPlayerId(player->getUserId());
        playerNodes[seat]->setDoubled(player->getDoubled());
        // Role 0 is used while no landlord is set (-1), 2 for the landlord and 1 for the others.
        // With landlord seat 1, seats 0, 1 and 2 get 1, 2 and 1.
        playerNodes[seat]->setRole(landlord == -1 ? 0 : landlord == seat ? 2 : 1);
        // Just the first outCount entries of the player's array belong to the play.
        if (player->getOutFlag() > 0)
            outLists[seat]->setOutCards(
                std::vector<unsigned char>(player->outCards, player->outCards + player->outCount));
    }
    // Seat 0 is the player at this screen, so trusteeship is read from that seat alone.
    trusteeButton->setVisible(delegate->getPlayerInfo(0)->getTrusteeAllowed());
    autoNode->setVisible(delegate->getPlayerInfo(0)->getTrustee());
}

void DDZGameScene::onGameStart()
{
    effect("dizhu/gamestart.mp3");
    if (delegate->getPlayerInfo(0)->getTrusteeAllowed())
        trusteeButton->setVisible(true);
}

void DDZGameScene::onDealCards()
{
    // A new hand: the last one's settlement (which a server may leave up until the deal) goes.
    clearHandEffects();
    if (Node* settlement = getChildByName(kResultLayerName))
        settlement->removeFromParent();
    effect("dizhu/fapai.mp3");
    const DDZRoomInfo* room = delegate->getRoomInfo();
    // Must follow clearHandEffects: this card carries the tag of the effects that go with the
    // hand.
    showFirstCard(room->getFirstCardSeat(), room->getFirstCard());
    for (int seat = 0; seat < 3; ++seat)
        showHand(seat, true);
    // Turns the bottom cards face down 4 seconds after the deal starts. The tag lets onLandlord
    // stop it when the landlord is settled sooner.
    Action* cover = Sequence::create(DelayTime::create(4.0f), CallFunc::create([this] { coverBottomCards(); }), nullptr);
    cover->setTag(kCoverActionTag);
    runAction(cover);
}

void DDZGameScene::onCommand13() {}

// Every valid seat gets its timer and clock. For another seat a tip is shown; for seat 0 the bid
// panel is set up before it slides in, and the tip goes.
void DDZGameScene::onBidTurn(unsigned char seat, float seconds)
{
    if (seat > 2)
        return;
    playerNodes[seat]->startTimer(seconds, 0);
    clocks[seat]->startClock(seconds);
    if (seat != 0) {
        showTip(1);
        return;
    }
    // The points already bid, rounded: a fractional base score must not reopen a lower bid.
    operatorNode->showPanel(1, serverInt(std::round(bidPoints(delegate->getRoomInfo()->getBidScore())), "bid score"));
    slideOperator(true);
    hideTip();
}

void DDZGameScene::onBidResult(unsigned char seat, float bid)
{
    if (seat > 2)
        return;
    playerNodes[seat]->stopTimer();
    clocks[seat]->stopClock();
    // The points double as the action code for the tip, the sound and the seat's note, so they
    // share one number range with the codes 4, 5 and 7 used for doubling and passing.
    const int points = serverInt(std::round(bidPoints(bid)), "bid");
    showSeatAction(seat, points);
    playerNodes[seat]->noteAction(points);
    // The label shows the bid that stands: a later seat that passes (0) does not take it back.
    highestBid = std::max(highestBid, points);
    setLabel(bidText, std::to_string(highestBid));
    // The panel slides in for seat 0's turn, so another seat's result has no reason to move it.
    if (seat == 0)
        slideOperator(false);
}

void DDZGameScene::onDoubleTurn(unsigned char seat, float seconds)
{
    if (seat > 2)
        return;
    playerNodes[seat]->startTimer(seconds, 0);
    clocks[seat]->startClock(seconds);
    if (seat != 0) {
        showTip(2);
        return;
    }
    operatorNode->showPanel(2, -1);
    slideOperator(true);
    hideTip();
}

void DDZGameScene::onDoubleResult(unsigned char seat, bool doubled)
{
    if (seat > 2)
        return;
    playerNodes[seat]->stopTimer();
    clocks[seat]->stopClock();
    // Code 5 announces a double, 4 a refusal.
    const int code = doubled ? 5 : 4;
    playerNodes[seat]->setDoubled(doubled);
    showSeatAction(seat, code);
    playerNodes[seat]->noteAction(code);
    if (seat == 0)
        slideOperator(false);
}

void DDZGameScene::onLandlord()
{
    // Without this the pending cover action could turn the bottom cards face down again after they
    // are revealed below.
    stopActionByTag(kCoverActionTag);
    hideTip();
    const DDZRoomInfo* room = delegate->getRoomInfo();
    const int landlord = room->getLandlordSeat();
    // With no valid landlord the roles and hands stay as they are, though the cover action and the
    // tip are already gone.
    if (landlord < 0 || landlord > 2)
        return;
    for (int seat = 0; seat < 3; ++seat)
        playerNodes[seat]->setRole(seat == landlord ? 2 : 1);
    std::vector<unsigned char> bottom;
    for (int i = 0; i < 3; ++i) {
        showDipaiCard(i, room->getBottomCard(i));
        // The bottom row shows the real cards to everybody, but another seat's hand receives
        // zeros. With landlord seat 1, its board gains three cards of value 0, which keeps its
        // count right.
        bottom.push_back(landlord == 0 ? room->getBottomCard(i) : 0);
    }
    boards[landlord]->addCards(bottom, false);
    delegate->sortHand(landlord, 0);
}

// Switching trusteeship on takes the panel away. Switching it off brings the panel back just when
// the turn is still seat 0's, since the turn's own event has already passed.
void DDZGameScene::onTrustee(unsigned char seat)
{
    if (seat != 0)
        return;
    const bool trustee = delegate->getPlayerInfo(0)->getTrustee();
    autoNode->setVisible(trustee);
    if (trustee)
        slideOperator(false);
    else if (delegate->getTurnSeat() == 0)
        slideOperator(true);
}

// Sets the button both ways, whereas onGameStart and onOutCard can just switch it on.
void DDZGameScene::onTrusteeStates() { trusteeButton->setVisible(delegate->getPlayerInfo(0)->getTrusteeAllowed()); }

void DDZGameScene::onPlayTurn(unsigned char seat, float seconds)
{
    if (seat > 2)
        return;
    if (sortButton)
        sortButton->setVisible(true);
    playerNodes[seat]->startTimer(seconds, 0);
    clocks[seat]->startClock(seconds);
    // When the turn comes back to the seat of the last play, nobody has beaten it and that seat
    // leads anew. If seat 1 played and seats 2 and 0 passed, seat 1's next turn finds lastSeat 1.
    const int lastSeat = delegate->getLastPlay()->seat;
    if (seat == 0) {
        // The flag is 1 when seat 0 leads anew and 0 when there is another seat's play to answer.
        operatorNode->showPanel(3, lastSeat == 0 ? 1 : 0);
        // Under trusteeship the panel is still set up but stays out of view, so that onTrustee can
        // slide in the right one if trusteeship ends during this turn.
        if (!delegate->getPlayerInfo(0)->getTrustee())
            slideOperator(true);
    }
    // A new lead clears all three plays from the table. Otherwise just the seat's own earlier play
    // goes, and the others stay visible to be answered.
    if (seat == lastSeat)
        for (DDZCardOutList* list : outLists)
            list->clearOutCards();
    outLists[seat]->clearOutCards();
    hideTip();
}

// The voice, the cards-left check and the animation read the delegate's last play rather than the
// cards passed in, so that record must already describe this play.
void DDZGameScene::showOutCards(int seat, const std::vector<unsigned char>& cards)
{
    outLists[seat]->setOutCards(cards);
    if (seat == 0)
        boards[0]->eraseCards(cards);
    else
        boards[seat]->eraseCards(std::vector<unsigned char>(cards.size(), 0));
    effect("dizhu/outcard.mp3");
    playLastPlayVoice();
    checkCardsLeft();
    playLastPlayAnimation();
}

void DDZGameScene::onOutCard(unsigned char seat, const std::vector<unsigned char>& cards)
{
    if (seat > 2)
        return;
    playerNodes[seat]->stopTimer();
    clocks[seat]->stopClock();
    // A tip of the turn just ended (an illegal selection, say) must not lie over this play.
    hideTip();
    // An empty list is a pass: it shows code 7 and clears the seat's place on the table.
    if (cards.empty()) {
        showSeatAction(seat, 7);
        outLists[seat]->clearOutCards();
    } else {
        showOutCards(seat, cards);
    }
    if (seat == 0) {
        if (delegate->getPlayerInfo(0)->getTrusteeAllowed())
            trusteeButton->setVisible(true);
        slideOperator(false);
        // Cards still raised from a selection that was not played go back down once the turn is
        // over.
        boards[0]->lowerAllCards();
    }
    showNumber(multipleText, delegate->getRoomInfo()->getMultiple());
}

void DDZGameScene::onOutCardError(int) { UIWarning::create("out card error", this); }

void DDZGameScene::onGameEnd(unsigned char winner, bool spring, bool antiSpring)
{
    const int landlord = delegate->getRoomInfo()->getLandlordSeat();
    // The two seats against the landlord win together. With landlord seat 1 and winner 2, seat 0
    // has won as well; with landlord seat 0, just its own win counts.
    const bool won = landlord == 0 ? winner == 0 : winner != landlord;
    effect(won ? "dizhu/MusicEx_Win.mp3" : "dizhu/MusicEx_Lose.mp3");
    setLabel(multipleText, std::to_string(serverInt64(delegate->getRoomInfo()->getMultiple(), "multiple")));
    if (spring)
        playSpringAnimation();
    if (antiSpring)
        playAntiSpringAnimation();
}

void DDZGameScene::onShowHands()
{
    showNumber(goldText, delegate->getPlayerInfo(0)->getCoins());
    operatorNode->resetPanelPosition();
    for (DDZPlayerNode* node : playerNodes)
        node->hideCardWarning();
    for (int seat = 0; seat < 3; ++seat) {
        // A seat without cards is skipped, so whoever emptied their hand keeps the last play on
        // the table while the other seats lay out what they still hold.
        if (delegate->getSeatCardCount(seat) <= 0)
            continue;
        boards[seat]->clearCards();
        outLists[seat]->clearOutCards();
        outLists[seat]->setOutCards(delegate->getSeatHand(seat));
    }
}

void DDZGameScene::onOwnCards()
{
    if (delegate->getRoomInfo()->getGameState() == 10)
        return;
    for (int seat = 0; seat < 3; ++seat) {
        // The sort comes before the drawing because showHand takes the hand from the delegate.
        delegate->sortHand(seat, 0);
        showHand(seat, false);
    }
}

void DDZGameScene::onGameResult(const std::vector<bool>& landlordFlags, const std::vector<int>& numbers,
                                const std::vector<bool>& winFlags, const std::vector<bool>& doubledFlags,
                                const std::vector<float>& coins, const DDZResultData& summary)
{
    showResult(landlordFlags, numbers, winFlags, doubledFlags, coins, summary);
}

void DDZGameScene::showResult(const std::vector<bool>& landlordFlags, const std::vector<int>& numbers,
                              const std::vector<bool>& winFlags, const std::vector<bool>& doubledFlags,
                              const std::vector<float>& coins, const DDZResultData& summary)
{
    autoNode->setVisible(false);
    // A new settlement replaces the shown one: a server repeating results must not stack layers.
    if (Node* shown = getChildByName(kResultLayerName))
        shown->removeFromParent();
    // If the layer cannot be created, the earlier settlement is already gone and none takes its
    // place.
    DDZUIResultLayer* layer = DDZUIResultLayer::create(delegate);
    if (!layer)
        return;
    layer->setName(kResultLayerName);
    layer->setDizhu(serverInt(summary.dizhu, "base score"));
    layer->setJiaofen(serverInt(summary.jiaofen, "bid score"));
    layer->setZongbeishu(serverInt(summary.zongbeishu, "multiple"));
    layer->setZhadan(summary.zhadan);
    layer->setHuojian(summary.huojian);
    layer->setChuntian(summary.chuntian);
    layer->setFanchun(summary.fanchun);
    layer->setLandlordMarks(landlordFlags);
    layer->setNicknameNumbers(numbers);
    layer->setWinMarks(winFlags);
    layer->setDoubleMarks(doubledFlags);
    layer->setCoinResults(coins);
    layer->setVisible(false);
    // Order 1000 puts the settlement above the tips and play effects, which are added at 0. The
    // animation starts last, when the layer is filled in and part of the scene.
    addChild(layer, 1000);
    layer->playShowAnimation();
}

void DDZGameScene::onNotice(const std::string& text, int repeat) { notice->show(text, repeat); }

void DDZGameScene::onPlayerOffline(unsigned char seat)
{
    // The seat is not checked here; a null node is what makes an unknown seat do nothing.
    if (DDZPlayerNode* node = getPlayerNode(seat))
        node->setOnline(false);
}

void DDZGameScene::onPlayerOnline(unsigned char seat)
{
    if (DDZPlayerNode* node = getPlayerNode(seat))
        node->setOnline(true);
}

void DDZGameScene::onReserved() {}

void DDZGameScene::showWarning(const std::string& text) { UIWarning::create(text, this); }

void DDZGameScene::showWarningAndExit(const std::string& text)
{
    // Once the table is being left, a further warning would offer the same exit again.
    if (leaving)
        return;
    UIWarning::create(text, this, static_cast<SEL_CallFuncN>(&DDZGameScene::onExitConfirmed));
}

void DDZGameScene::selectCards(unsigned char seat, const std::vector<unsigned char>& cards)
{
    if (DDZCardListBoard* board = getBoard(seat))
        board->selectCards(cards);
}

// Takes the given list as the whole hand. Clearing first keeps the old cards from staying beside
// their sorted copies, and an empty list leaves an empty board.
void DDZGameScene::onHandSorted(unsigned char seat, const std::vector<unsigned char>& cards)
{
    if (DDZCardListBoard* board = getBoard(seat)) {
        board->clearCards();
        board->addCards(cards, false);
    }
}
