/*
 * Turns server commands into table data and scene calls. onMessageReceived picks a reader by
 * command number; the reader splits the message's text items (';' between seat records, '#'
 * between fields, ',' between list values), maps server seats to view seats, stores the values and
 * then calls the scene, which therefore finds the data complete. Mapping needs the own seat, which
 * readTableState stores, so a reader that files data under a mapped seat checks the mapping first
 * and otherwise drops the command. Hand and play counts are clamped before they are stored,
 * because other code uses them as array lengths.
 */
#include "DDZ/DDZCardIndex.h"
#include "DDZ/DDZGameDelegate.h"
#include "DDZ/DDZItemList.h"
#include "DDZ/DDZProtocol.h"
#include "base/ccLog.h"
#include "common/CocosNet/CCMessage.h"

#include <cstring>

using cocos2d::CCMessage;
using cocos2d::log;

namespace {

std::string item(CCMessage* m, unsigned index) { return m->getItem(index); }
int intOf(const std::string& text) { return cocos2d::toInt(text.c_str()); }
float floatOf(const std::string& text) { return cocos2d::toFloat(text.c_str()); }
double doubleOf(const std::string& text) { return cocos2d::toDouble(text.c_str()); }
// Anything but zero counts as set, so "2" and "-1" are true as well as "1".
bool flagOf(const std::string& text) { return cocos2d::toInt(text.c_str()) != 0; }
// The mask keeps the low eight bits, so a parsed -1 becomes 255.
unsigned char byteOf(const std::string& text) { return static_cast<unsigned char>(cocos2d::toByte(text.c_str()) & 0xFF); }

// Forces a count sent by the server into 0 to limit. With a limit of 20, -3 gives 0 and 25 gives
// 20.
int clampCount(int count, int limit)
{
    if (count < 0)
        return 0;
    return count > limit ? limit : count;
}

// Card bytes of the server indices in `values`, in order, at most `capacity`. An index outside
// 0 to 54 names no card and is dropped. With skipPass a -1 marks a pass and is no card either.
int readCards(const std::vector<std::string>& values, unsigned char* out, int capacity, int command,
              bool skipPass = false)
{
    int n = 0;
    for (const std::string& value : values) {
        const int index = intOf(value);
        // Without skipPass a -1 falls through to the lookup and is logged as a dropped index. With
        // it, the values 3, -1, 7 give two cards and no log line.
        if (skipPass && index == -1)
            continue;
        unsigned char card = 0;
        if (!ddzCardFromIndex(index, card)) {
            log("ddz: command %d, card index %d dropped", command, index);
            continue;
        }
        // Tested only once a valid card is in hand, so passes and bad indices after a full buffer
        // raise no warning. It also keeps n from ever passing capacity.
        if (n == capacity) {
            log("ddz: command %d, more than %d cards, the rest dropped", command, capacity);
            break;
        }
        out[n++] = card;
    }
    return n;
}

// Per-seat lists come in server-seat order: only the first three entries name a seat.
void warnExtraSeats(const std::vector<std::string>& entries, int command)
{
    if (entries.size() > 3)
        log("ddz: command %d, %zu seat entries, only three seats read", command, entries.size());
}

} // namespace

void DDZGameDelegate::onMessageReceived(CCMessage* message)
{
    log("onMessageReceived");
    // A null message is dropped here, so the readers can use their pointer without a test.
    if (!message)
        return;
    switch (message->getCmd()) {
    case DDZ::CMD_LOGIN:
        readLogin(message);
        break;
    case DDZ::CMD_RESET_TABLE:
        // The data is cleared before the scene is told, so whatever the scene reads during its
        // callback is already the empty table.
        resetTable();
        sceneCallback->onResetTable();
        break;
    case DDZ::CMD_TABLE_STATE:
        readTableState(message);
        break;
    case DDZ::CMD_DDZ_GAME_START:
        readGameStart(message);
        break;
    case DDZ::CMD_DDZ_DEAL:
        readDeal(message);
        break;
    case DDZ::CMD_DDZ_13:
        sceneCallback->onCommand13();
        break;
    case DDZ::CMD_DDZ_BID:
        readBidTurn(message);
        break;
    case DDZ::CMD_DDZ_BID_RESULT:
        readBidResult(message);
        break;
    case DDZ::CMD_DDZ_DOUBLE:
        readDoubleTurn(message);
        break;
    case DDZ::CMD_DDZ_DOUBLE_RESULT:
        readDoubleResult(message);
        break;
    case DDZ::CMD_DDZ_LANDLORD:
        readLandlord(message);
        break;
    case DDZ::CMD_DDZ_TRUSTEE_STATE:
        readTrusteeState(message);
        break;
    case DDZ::CMD_DDZ_TRUSTEE_STATES:
        readTrusteeStates(message);
        break;
    case DDZ::CMD_DDZ_OUT_CARD:
        readPlayTurn(message);
        break;
    case DDZ::CMD_DDZ_OUT_CARD_RESULT:
        readOutCardResult(message);
        break;
    case DDZ::CMD_DDZ_GAME_END:
        readGameEnd(message);
        break;
    case DDZ::CMD_DDZ_SHOW_HANDS:
        readShowHands(message);
        break;
    case DDZ::CMD_OWN_CARDS:
        readOwnCards(message);
        break;
    case DDZ::CMD_GAME_RESULT:
        readGameResult(message);
        break;
    case DDZ::CMD_NOTICE:
        readNotice(message);
        break;
    case DDZ::CMD_PLAYER_OFFLINE:
        readSeatOnline(message, false);
        break;
    case DDZ::CMD_PLAYER_ONLINE:
        readSeatOnline(message, true);
        break;
    case DDZ::CMD_WARNING:
        sceneCallback->showWarning(item(message, 0));
        break;
    case DDZ::CMD_WARNING_EXIT:
        sceneCallback->showWarningAndExit(item(message, 0));
        break;
    // Commands without a case are ignored silently and change nothing.
    default:
        break;
    }
}

// Starts from an empty table, also after a reconnect, so nothing of the earlier game stays in the
// room or player records. The reset has to come first, since it would wipe the login values stored
// below.
void DDZGameDelegate::readLogin(CCMessage* m)
{
    resetTable();
    DDZPlayerInfo* own = players[0];
    own->setLoginNumber(intOf(item(m, 0)));
    own->setUserId(item(m, 1));
    own->setCoins(doubleOf(item(m, 3)));
    roomInfo->setRoomName(item(m, 4));
    roomInfo->setRakeRate(floatOf(item(m, 5)));
    roomInfo->setBaseScore(floatOf(item(m, 6)));
    roomInfo->setLoginValue(static_cast<float>(intOf(item(m, 7))));
    sceneCallback->onLogin();
    // Set when continue was pressed while disconnected. The ready goes out only after onLogin, so
    // the scene has handled the login before the next game is asked for.
    if (readyAfterLogin) {
        log("ddz: connected again, ready follows");
        sendReady();
    }
}

// Rebuilds the table from one full snapshot. The own seat and the landlord are checked before
// anything else is stored, so a bad snapshot leaves the earlier data in place.
void DDZGameDelegate::readTableState(CCMessage* m)
{
    const int self = intOf(item(m, 2));
    if (self < 0 || self >= kSeats) {
        log("ddz: command %d ignored, own seat %d is no seat", DDZ::CMD_TABLE_STATE, self);
        return;
    }
    const int previousSelf = roomInfo->getSelfSeat();
    roomInfo->setSelfSeat(self);   // the seats of this same message already map with it
    const int landlord = intOf(item(m, 5));
    // A landlord of -1 means there is none yet. That equals kNoSeat, so the test below looks at
    // the raw value too, to tell "no landlord" from a seat that failed to map. With own seat 1,
    // landlord 0 is stored as view seat 2.
    const int landlordView = landlord == -1 ? -1 : mapSeat(landlord, DDZ::CMD_TABLE_STATE);
    if (landlord != -1 && landlordView == kNoSeat) {
        // Puts back the seat that was changed only to try the mapping. Otherwise later commands
        // would map with the own seat of a rejected message.
        roomInfo->setSelfSeat(previousSelf);
        return;
    }

    roomInfo->setTableText0(item(m, 0));
    roomInfo->setTableText1(item(m, 1));
    players[0]->setCoins(doubleOf(item(m, 3)));
    roomInfo->setGameState(intOf(item(m, 4)));
    roomInfo->setLandlordSeat(landlordView);
    // The bid keeps its fraction: a base score of 1.5 makes fractional coin bids.
    roomInfo->setBidScore(floatOf(item(m, 6)));
    roomInfo->setMultiple(floatOf(item(m, 7)));
    roomInfo->setBaseScore(floatOf(item(m, 8)));
    const std::string bottom = item(m, 9);
    // An empty item leaves the bottom cards as they are, instead of reading its missing entries as
    // card indices.
    if (!bottom.empty()) {
        const std::vector<std::string> values = ddzSplit(bottom, ',');
        for (int k = 0; k < DDZRoomInfo::kBottomCards; ++k) {
            unsigned char card = 0;
            if (ddzCardFromIndex(intOf(ddzPiece(values, k)), card))
                roomInfo->setBottomCard(k, card);
            else
                log("ddz: command %d, card index %d dropped", DDZ::CMD_TABLE_STATE, intOf(ddzPiece(values, k)));
        }
    }
    roomInfo->setTableNumber0(intOf(item(m, 10)));
    roomInfo->setTableNumber1(intOf(item(m, 11)));

    const std::vector<std::string> records = ddzSplit(item(m, 12), ';');
    warnExtraSeats(records, DDZ::CMD_TABLE_STATE);
    for (int server = 0; server < kSeats; ++server) {
        // Needs no kNoSeat test: the own seat was checked above and server runs from 0 to 2, so
        // the three records land on three different view seats.
        const int view = toViewSeat(server);
        DDZPlayerInfo* player = players[view];
        const std::vector<std::string> f = ddzSplit(ddzPiece(records, server), '#');
        player->setTableText(ddzPiece(f, 0));
        player->setUserId(ddzPiece(f, 1));
        player->setTrustee(flagOf(ddzPiece(f, 2)));
        player->setTrusteeAllowed(flagOf(ddzPiece(f, 3)));
        const std::vector<std::string> out = ddzSplit(ddzPiece(f, 4), ',');
        const int first = intOf(ddzPiece(out, 0));
        if (first > 0)
            player->outCount = readCards(out, player->outCards, DDZ_CARD_BUFFER, DDZ::CMD_TABLE_STATE);
        player->setOutFlag(first);
        player->setTableValue(floatOf(ddzPiece(f, 5)));
        player->setDoubled(flagOf(ddzPiece(f, 6)));
        player->setDealNumber(intOf(ddzPiece(f, 7)));
        // This message brings the size of each hand but not its cards, so seatCards keeps its
        // bytes. The own cards arrive through readOwnCards.
        seatCardCount[view] = clampCount(intOf(ddzPiece(f, 8)), DDZ_CARD_BUFFER);
        player->setTableNumber(intOf(ddzPiece(f, 9)));
        player->setAddress(ddzPiece(f, 10));
    }
    sceneCallback->onTableState();
}

void DDZGameDelegate::readGameStart(CCMessage* m)
{
    // Seat 0 is a valid server seat, so this fails only while the own seat is unknown. Once it
    // passes, each toViewSeat in the loop gives a usable index.
    if (mapSeat(0, DDZ::CMD_DDZ_GAME_START) == kNoSeat)
        return;
    roomInfo->setStartNumber(intOf(item(m, 0)));
    const std::vector<std::string> values = ddzSplit(item(m, 1), ',');
    warnExtraSeats(values, DDZ::CMD_DDZ_GAME_START);
    for (int server = 0; server < kSeats; ++server)
        players[toViewSeat(server)]->setStartNumber(intOf(ddzPiece(values, server)));
    sceneCallback->onGameStart();
}

void DDZGameDelegate::readDeal(CCMessage* m)
{
    const int seat = mapSeat(intOf(item(m, 1)), DDZ::CMD_DDZ_DEAL);
    if (seat == kNoSeat)
        return;
    const int index = intOf(item(m, 0));
    unsigned char card = 0;
    // A bad index costs only the card: its seat and the hand counts are still stored, and the deal
    // still reaches the scene.
    if (ddzCardFromIndex(index, card))
        roomInfo->setFirstCard(card);
    else
        log("ddz: command %d, card index %d dropped", DDZ::CMD_DDZ_DEAL, index);
    roomInfo->setFirstCardSeat(static_cast<unsigned char>(seat));
    const std::vector<std::string> records = ddzSplit(item(m, 2), ';');
    warnExtraSeats(records, DDZ::CMD_DDZ_DEAL);
    for (int server = 0; server < kSeats; ++server) {
        const int view = toViewSeat(server);
        const std::vector<std::string> f = ddzSplit(ddzPiece(records, server), '#');
        players[view]->setDealNumber(intOf(ddzPiece(f, 0)));
        // The clamp matters because getSeatHand copies this many bytes out of a fixed buffer.
        seatCardCount[view] = clampCount(intOf(ddzPiece(f, 1)), DDZ_CARD_BUFFER);
    }
    sceneCallback->onDealCards();
}

void DDZGameDelegate::readBidTurn(CCMessage* m)
{
    const int seat = mapSeat(intOf(item(m, 1)), DDZ::CMD_DDZ_BID);
    // Returning before the bid values are stored keeps the room unchanged when no valid seat is to
    // bid.
    if (seat == kNoSeat)
        return;
    const float seconds = floatOf(item(m, 0));
    roomInfo->setBidScore(floatOf(item(m, 2)));
    roomInfo->setBidTurnValue(floatOf(item(m, 3)));
    sceneCallback->onBidTurn(static_cast<unsigned char>(seat), seconds);
}

void DDZGameDelegate::readBidResult(CCMessage* m)
{
    const int seat = mapSeat(intOf(item(m, 0)), DDZ::CMD_DDZ_BID_RESULT);
    if (seat == kNoSeat)
        return;
    sceneCallback->onBidResult(static_cast<unsigned char>(seat), floatOf(item(m, 1)));
}

void DDZGameDelegate::readDoubleTurn(CCMessage* m)
{
    const int seat = mapSeat(intOf(item(m, 1)), DDZ::CMD_DDZ_DOUBLE);
    if (seat == kNoSeat)
        return;
    sceneCallback->onDoubleTurn(static_cast<unsigned char>(seat), floatOf(item(m, 0)));
}

void DDZGameDelegate::readDoubleResult(CCMessage* m)
{
    const int seat = mapSeat(intOf(item(m, 0)), DDZ::CMD_DDZ_DOUBLE_RESULT);
    if (seat == kNoSeat)
        return;
    // Stored on the player as well as passed on, so the choice can still be read after the
    // callback.
    const bool doubled = flagOf(item(m, 1));
    players[seat]->setDoubled(doubled);
    sceneCallback->onDoubleResult(static_cast<unsigned char>(seat), doubled);
}

// Names the landlord, shows the bottom cards and adds them to the landlord's hand. The seat must
// map first, because it selects the hand that is extended.
void DDZGameDelegate::readLandlord(CCMessage* m)
{
    const std::vector<std::string> f = ddzSplit(item(m, 0), '#');
    const int landlord = mapSeat(intOf(ddzPiece(f, 0)), DDZ::CMD_DDZ_LANDLORD);
    if (landlord == kNoSeat)
        return;
    roomInfo->setLandlordSeat(landlord);
    const std::vector<std::string> values = ddzSplit(ddzPiece(f, 1), ',');
    for (int k = 0; k < DDZRoomInfo::kBottomCards; ++k) {
        const int index = intOf(ddzPiece(values, k));
        unsigned char card = 0;
        if (ddzCardFromIndex(index, card))
            roomInfo->setBottomCard(k, card);
        else
            log("ddz: command %d, card index %d dropped", DDZ::CMD_DDZ_LANDLORD, index);
    }
    int n = seatCardCount[landlord];
    // Leaves room for the bottom cards at the end of the buffer. Without the cut, the loop below
    // would write past the landlord's row of seatCards.
    if (n > DDZ_CARD_BUFFER - DDZRoomInfo::kBottomCards) {
        log("ddz: command %d, landlord holds %d cards already", DDZ::CMD_DDZ_LANDLORD, n);
        n = DDZ_CARD_BUFFER - DDZRoomInfo::kBottomCards;
    }
    for (int k = 0; k < DDZRoomInfo::kBottomCards; ++k)
        seatCards[landlord][n + k] = landlord == 0 ? roomInfo->getBottomCard(k) : 0;
    seatCardCount[landlord] = n + DDZRoomInfo::kBottomCards;
    // The new cards were appended at the end, so the hand is sorted again before the scene draws
    // it.
    gameLogic.sortCardList(seatCards[landlord], nullptr, seatCardCount[landlord], false);
    sceneCallback->onLandlord();
}

void DDZGameDelegate::readTrusteeState(CCMessage* m)
{
    const int seat = mapSeat(intOf(item(m, 0)), DDZ::CMD_DDZ_TRUSTEE_STATE);
    if (seat == kNoSeat)
        return;
    players[seat]->setTrustee(flagOf(item(m, 1)));
    players[seat]->setTrusteeAllowed(flagOf(item(m, 2)));
    sceneCallback->onTrustee(static_cast<unsigned char>(seat));
}

void DDZGameDelegate::readTrusteeStates(CCMessage* m)
{
    if (mapSeat(0, DDZ::CMD_DDZ_TRUSTEE_STATES) == kNoSeat)
        return;
    const std::vector<std::string> values = ddzSplit(item(m, 0), ',');
    warnExtraSeats(values, DDZ::CMD_DDZ_TRUSTEE_STATES);
    // Stops at the end of a short list, so seats without an entry keep their flag. With two
    // values, server seat 2 is untouched.
    for (int server = 0; server < kSeats && server < static_cast<int>(values.size()); ++server)
        players[toViewSeat(server)]->setTrusteeAllowed(flagOf(values[server]));
    sceneCallback->onTrusteeStates();
}

void DDZGameDelegate::readPlayTurn(CCMessage* m)
{
    const int turn = mapSeat(intOf(item(m, 1)), DDZ::CMD_DDZ_OUT_CARD);
    // The second seat is mapped only if the first one was, so the single test below covers both,
    // and one bad seat is not logged twice.
    const int last = turn == kNoSeat ? kNoSeat : mapSeat(intOf(item(m, 2)), DDZ::CMD_DDZ_OUT_CARD);
    if (last == kNoSeat)
        return;
    lastPlay->reset();
    const float seconds = floatOf(item(m, 0));
    turnSeat = turn;
    // A new turn command ends the wait for an answer, so the own seat may send again if it is the
    // one to play.
    playSent = false;
    lastPlay->seat = last;
    // When the last play was made by the seat now to move, nobody has beaten it and that seat
    // leads freely. The play then stays as reset left it, and its cards are not read.
    if (last != turn) {
        const int read = readCards(ddzSplit(item(m, 3), ','), lastPlay->cards, DDZ_CARD_BUFFER, DDZ::CMD_DDZ_OUT_CARD);
        lastPlay->cardType = byteOf(item(m, 4));
        // The announced count may not exceed the cards actually decoded. With 5 announced and one
        // index dropped, 4 is stored, so no unfilled byte is taken for a card.
        lastPlay->cardCount = clampCount(intOf(item(m, 5)), read);
        lastPlay->typeValue = intOf(item(m, 6));
        lastPlay->extra = byteOf(item(m, 7));
    }
    sceneCallback->onPlayTurn(static_cast<unsigned char>(turn), seconds);
}

void DDZGameDelegate::readOutCardResult(CCMessage* m)
{
    // Item 1 has two meanings: an error number when the play was refused, and the server seat of
    // the player when it was accepted.
    if (!flagOf(item(m, 0))) {
        lastPlay->reset();
        // The refused play is not played: the turn is still the own one.
        if (playSent) {
            playSent = false;
            turnSeat = 0;
        }
        sceneCallback->onOutCardError(intOf(item(m, 1)));
        return;
    }
    const int seat = mapSeat(intOf(item(m, 1)), DDZ::CMD_DDZ_OUT_CARD_RESULT);
    if (seat == kNoSeat)
        return;
    lastPlay->reset();
    lastPlay->seat = seat;
    // A pass arrives as -1, which skipPass leaves out without logging. The play then has no cards,
    // and the removal below is skipped.
    const int read = readCards(ddzSplit(item(m, 2), ','), lastPlay->cards, DDZ_CARD_BUFFER,
                               DDZ::CMD_DDZ_OUT_CARD_RESULT, true);
    lastPlay->cardType = byteOf(item(m, 3));
    lastPlay->cardCount = clampCount(intOf(item(m, 4)), read);
    lastPlay->typeValue = intOf(item(m, 5));
    lastPlay->extra = byteOf(item(m, 6));
    players[seat]->setTrusteeAllowed(flagOf(item(m, 8)));
    roomInfo->setMultiple(floatOf(item(m, 9)));
    if (lastPlay->cardCount > 0) {
        // Must run before the server's new count is stored, since it searches the hand at its size
        // before the play. Finding nothing is logged for the own seat only, because the other
        // hands may hold just placeholder zeros.
        const int removed = gameLogic.removeCards(lastPlay->cards, lastPlay->cardCount, seatCards[seat],
                                                  seatCardCount[seat]);
        if (seat == 0 && removed == 0)
            log("ddz: the own hand does not hold the cards played");
    }
    // Copied out of lastPlay, so the scene gets its own list; it is empty for a pass.
    const std::vector<unsigned char> played(lastPlay->cards, lastPlay->cards + lastPlay->cardCount);
    // The server's count has the last word, whatever the local removal came to.
    seatCardCount[seat] = clampCount(intOf(item(m, 7)), DDZ_CARD_BUFFER);
    if (seat == 0) {
        // The own play is done, also one the server made for a trustee: no second one this turn.
        turnSeat = kNoSeat;
        playSent = false;
    }
    // A hint was worked out against the play just replaced, so it must not carry over to the next
    // one.
    clearHint();
    sceneCallback->onOutCard(static_cast<unsigned char>(seat), played);
}

void DDZGameDelegate::readGameEnd(CCMessage* m)
{
    const std::vector<std::string> f = ddzSplit(item(m, 0), '#');
    const int winner = mapSeat(intOf(ddzPiece(f, 0)), DDZ::CMD_DDZ_GAME_END);
    if (winner == kNoSeat)
        return;
    roomInfo->setMultiple(floatOf(ddzPiece(f, 3)));
    sceneCallback->onGameEnd(static_cast<unsigned char>(winner), flagOf(ddzPiece(f, 1)), flagOf(ddzPiece(f, 2)));
}

void DDZGameDelegate::readShowHands(CCMessage* m)
{
    // Works in two passes. All seats are mapped first, so one bad record drops the command before
    // any hand has changed, and no table is left half revealed.
    const std::vector<std::string> records = ddzSplit(item(m, 0), ';');
    std::vector<int> seats;
    for (const std::string& record : records) {
        const int seat = mapSeat(intOf(ddzPiece(ddzSplit(record, '#'), 0)), DDZ::CMD_DDZ_SHOW_HANDS);
        if (seat == kNoSeat)
            return;
        seats.push_back(seat);
    }
    for (size_t r = 0; r < records.size(); ++r) {
        const int seat = seats[r];
        const std::vector<std::string> f = ddzSplit(records[r], '#');
        players[seat]->setCoins(floatOf(ddzPiece(f, 1)));
        // Decoded into a zeroed buffer and copied whole, so bytes of a longer earlier hand do not
        // remain behind the new cards.
        unsigned char cards[DDZ_CARD_BUFFER] = {};
        const int read = readCards(ddzSplit(ddzPiece(f, 3), ','), cards, DDZ_CARD_BUFFER, DDZ::CMD_DDZ_SHOW_HANDS);
        std::memcpy(seatCards[seat], cards, sizeof(cards));
        seatCardCount[seat] = clampCount(intOf(ddzPiece(f, 2)), read);
    }
    sceneCallback->onShowHands();
}

// Replaces the own hand outright. No seat is sent, so this works even before the own seat is
// known.
void DDZGameDelegate::readOwnCards(CCMessage* m)
{
    players[0]->setDealNumber(intOf(item(m, 0)));
    unsigned char cards[DDZ_CARD_BUFFER] = {};
    const int read = readCards(ddzSplit(item(m, 2), ','), cards, DDZ_CARD_BUFFER, DDZ::CMD_OWN_CARDS);
    std::memcpy(seatCards[0], cards, sizeof(cards));
    seatCardCount[0] = clampCount(intOf(item(m, 1)), read);
    sceneCallback->onOwnCards();
}

void DDZGameDelegate::readGameResult(CCMessage* m)
{
    settled = true;
    // A zero here means there is no settlement to show: the ready goes out at once, and
    // awaitingContinue stays unset, so a disconnect is then reported in the usual way.
    if (intOf(item(m, 0)) == 0) {
        sendReady();
        return;
    }
    const std::vector<std::string> s = ddzSplit(item(m, 1), '#');
    DDZResultData summary;
    summary.dizhu = floatOf(ddzPiece(s, 0));
    summary.jiaofen = floatOf(ddzPiece(s, 1));
    summary.zhadan = byteOf(ddzPiece(s, 2));
    summary.huojian = byteOf(ddzPiece(s, 3));
    summary.chuntian = byteOf(ddzPiece(s, 4));
    summary.fanchun = byteOf(ddzPiece(s, 5));
    summary.zongbeishu = floatOf(ddzPiece(s, 6));

    // These five lists run in parallel: entry i of each belongs to record i, in the order sent.
    // Every record must therefore add one entry to each list.
    std::vector<bool> landlordFlags, winFlags, doubledFlags;
    std::vector<int> numbers;
    std::vector<float> coins;
    for (const std::string& record : ddzSplit(item(m, 2), ';')) {
        const std::vector<std::string> f = ddzSplit(record, '#');
        const float coin = floatOf(ddzPiece(f, 4));
        // A result of exactly 0 counts as a win.
        const bool win = coin >= 0;
        // The seat only tells which record is the own one; a bad one still lists its line.
        const int serverSeat = intOf(ddzPiece(f, 0));
        const int seat = toViewSeat(serverSeat);
        if (seat == kNoSeat)
            log("ddz: command %d, seat %d cannot be mapped", DDZ::CMD_GAME_RESULT, serverSeat);
        // A seat that cannot be mapped is -1 and so never passes for the own one, which leaves the
        // stored own result untouched.
        if (seat == 0)
            roomInfo->setSelfWin(win);
        landlordFlags.push_back(flagOf(ddzPiece(f, 2)));
        numbers.push_back(intOf(ddzPiece(f, 1)));
        winFlags.push_back(win);
        doubledFlags.push_back(flagOf(ddzPiece(f, 3)));
        coins.push_back(coin);
    }
    // Set before the scene is called, so a continue handled inside that callback is not
    // overwritten afterwards. From here on, onDisconnected leaves the table standing.
    awaitingContinue = true;
    sceneCallback->onGameResult(landlordFlags, numbers, winFlags, doubledFlags, coins, summary);
}

void DDZGameDelegate::readNotice(CCMessage* m)
{
    const std::vector<std::string> f = ddzSplit(item(m, 0), '#');
    sceneCallback->onNotice(ddzPiece(f, 0), intOf(ddzPiece(f, 1)));
}

// Serves both the online and the offline command. The flag picks the command number for the log as
// well as the callback, and no state is stored here.
void DDZGameDelegate::readSeatOnline(CCMessage* m, bool online)
{
    const int seat = mapSeat(intOf(item(m, 0)), online ? DDZ::CMD_PLAYER_ONLINE : DDZ::CMD_PLAYER_OFFLINE);
    if (seat == kNoSeat)
        return;
    if (online)
        sceneCallback->onPlayerOnline(static_cast<unsigned char>(seat));
    else
        sceneCallback->onPlayerOffline(static_cast<unsigned char>(seat));
}
