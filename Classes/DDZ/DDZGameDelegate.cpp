/*
 * Keeps the table's data between server commands and answers questions about it. Hands, counts and
 * player records are indexed by view seat, and toViewSeat and toServerSeat convert using the own
 * seat held in roomInfo. The play helpers run gameLogic over a hand, and hints, sorted hands and
 * completed selections reach the scene through sceneCallback. Connection events either start the
 * login or take the player out with a warning, unless a settlement is waiting for its continue.
 */
#include "DDZ/DDZGameDelegate.h"

#include "DDZ/DDZHintCycle.h"
#include "base/ccLog.h"
#include "common/TextTable.h"

#include <cstdio>
#include <cstring>

using cocos2d::log;

DDZGameDelegate::DDZGameDelegate(IDDZSceneCallback* callback)
    : sceneCallback(callback), roomInfo(new DDZRoomInfo()), lastPlay(new DDZLastPlay())
{
    for (auto& player : players)
        player = new DDZPlayerInfo();
    // Runs last because it calls reset on the room, the players and the last play, which must all
    // exist by then.
    resetTable();
}

// Frees what the constructor allocated. The scene callback is not owned here and is left alone.
DDZGameDelegate::~DDZGameDelegate()
{
    delete roomInfo;
    delete lastPlay;
    for (auto* player : players)
        delete player;
}

// Clears the data but keeps the objects, so pointers handed out by the accessors stay valid.
// readyAfterLogin must survive this call, because readLogin resets the table before it tests that
// flag.
void DDZGameDelegate::resetTable()
{
    settled = false;
    awaitingContinue = false;
    roomInfo->reset();
    for (int seat = 0; seat < kSeats; ++seat) {
        players[seat]->reset();
        seatCardCount[seat] = 0;
    }
    std::memset(seatCards, 0, sizeof(seatCards));
    std::memset(hintCards, 0, sizeof(hintCards));
    hintCount = 0;
    lastPlay->reset();
    handSortMode = 0;
}

DDZPlayerInfo* DDZGameDelegate::getPlayerInfo(int viewSeat) const
{
    return viewSeat >= 0 && viewSeat < kSeats ? players[viewSeat] : nullptr;
}

const unsigned char* DDZGameDelegate::getSeatCards(int viewSeat) const
{
    return viewSeat >= 0 && viewSeat < kSeats ? seatCards[viewSeat] : nullptr;
}

int DDZGameDelegate::getSeatCardCount(int viewSeat) const
{
    return viewSeat >= 0 && viewSeat < kSeats ? seatCardCount[viewSeat] : 0;
}

std::vector<unsigned char> DDZGameDelegate::getSeatHand(int viewSeat) const
{
    const unsigned char* cards = getSeatCards(viewSeat);
    if (!cards)
        return {};
    return std::vector<unsigned char>(cards, cards + getSeatCardCount(viewSeat));
}

// Counts seats from the own one and wraps below zero. With own seat 2, server seat 0 gives 0 - 2 =
// -2, then -2 + 3 = 1, while server seat 2 gives 0.
int DDZGameDelegate::toViewSeat(int serverSeat) const
{
    const int self = roomInfo->getSelfSeat();
    if (self < 0 || self >= kSeats || serverSeat < 0 || serverSeat >= kSeats)
        return kNoSeat;
    const int d = serverSeat - self;
    return d < 0 ? d + kSeats : d;
}

// Inverse of toViewSeat: with own seat 2, view seat 1 gives 3, which wraps to server seat 0.
int DDZGameDelegate::toServerSeat(int viewSeat) const
{
    const int self = roomInfo->getSelfSeat();
    if (self < 0 || self >= kSeats || viewSeat < 0 || viewSeat >= kSeats)
        return kNoSeat;
    const int s = viewSeat + self;
    return s >= kSeats ? s - kSeats : s;
}

// Adds a log line to toViewSeat, so a reader can simply return when it gets kNoSeat.
int DDZGameDelegate::mapSeat(int serverSeat, int command) const
{
    const int view = toViewSeat(serverSeat);
    if (view == kNoSeat)
        log("ddz: command %d ignored, seat %d cannot be mapped (own seat %d)", command, serverSeat,
            roomInfo->getSelfSeat());
    return view;
}

void DDZGameDelegate::printCardData(const char* label, const unsigned char* cards, int count) const
{
    std::printf("%s card data:", label ? label : "");
    // Null cards print an empty list, and the buffer size caps a count that is too large.
    for (int i = 0; cards && i < count && i < DDZ_CARD_BUFFER; ++i)
        std::printf("0x%02x ", cards[i]);
    std::printf("\n");
}

void DDZGameDelegate::onConnected()
{
    log("onConnected");
    sendLogin();
}

void DDZGameDelegate::onConnectTimeout()
{
    log("onConnectTimeout");
    sceneCallback->showWarningAndExit(TextTable::getInstance()->getString("Connect_Timeout"));
}

void DDZGameDelegate::onDisconnected()
{
    log("onDisconnected");
    // A settlement on screen keeps the table: its continue reconnects. Anything else would leave
    // a table that nothing drives any more, so the player is told and taken back to the hall.
    if (settled && awaitingContinue)
        return;
    sceneCallback->showWarningAndExit(TextTable::getInstance()->getString("Disconnect"));
}

void DDZGameDelegate::onExceptionCaught(int status)
{
    log("onExceptionCaught %d", status);
    sceneCallback->showWarningAndExit(TextTable::getInstance()->getString("Connect_Error"));
}

bool DDZGameDelegate::checkOutCard(const std::vector<unsigned char>& selection) const
{
    const int count = selection.size() > DDZ_CARD_BUFFER ? DDZ_CARD_BUFFER : static_cast<int>(selection.size());
    if (count == 0)
        return false;
    // A last play of no cards means the player leads, and the final argument tells gameLogic so.
    return gameLogic.compareCards(selection.data(), count, lastPlay->cards, lastPlay->cardCount, seatCards[0],
                                  seatCardCount[0], lastPlay->cardCount == 0);
}

void DDZGameDelegate::sortHand(int viewSeat, int mode)
{
    if (viewSeat < 0 || viewSeat >= kSeats)
        return;
    handSortMode = mode;
    // The mode is set on the shared gameLogic, so it also governs later sorts such as the one in
    // readLandlord.
    gameLogic.setSortMode(static_cast<unsigned char>(mode));
    gameLogic.sortCardList(seatCards[viewSeat], nullptr, seatCardCount[viewSeat], false);
    sceneCallback->onHandSorted(static_cast<unsigned char>(viewSeat), getSeatHand(viewSeat));
}

void DDZGameDelegate::clearHint()
{
    std::memset(hintCards, 0, sizeof(hintCards));
    hintCount = 0;
    hintFound = false;
}

void DDZGameDelegate::completeSelection(int viewSeat, const std::vector<unsigned char>& cards)
{
    if (viewSeat < 0 || viewSeat >= kSeats)
        return;
    const int count = cards.size() > DDZ_CARD_BUFFER ? DDZ_CARD_BUFFER : static_cast<int>(cards.size());
    unsigned char out[DDZ_CARD_BUFFER];
    const int n = ddzCompleteSelection(gameLogic, seatCards[viewSeat], seatCardCount[viewSeat], cards.data(), count,
                                       lastPlay->cards, lastPlay->cardCount, out);
    sceneCallback->selectCards(static_cast<unsigned char>(viewSeat), std::vector<unsigned char>(out, out + n));
}

void DDZGameDelegate::showHint()
{
    // A hint belongs to the own turn; after the own play is out it would only pass again.
    if (!isOwnTurn())
        return;
    // The hint fields carry the hint from one press to the next, until clearHint drops it when a
    // play arrives.
    switch (ddzAdvanceHint(gameLogic, seatCards[0], seatCardCount[0], lastPlay->cards, lastPlay->cardCount,
                           hintCards, hintCount, hintFound)) {
    case DDZHintAction::Select:
        sceneCallback->selectCards(0, std::vector<unsigned char>(hintCards, hintCards + hintCount));
        break;
    // This sends a real pass to the server, so asking for a hint can use up the own turn.
    case DDZHintAction::Pass:
        sendOutCard({DDZ_NO_CARD});
        break;
    case DDZHintAction::Keep:
        break;
    }
}
