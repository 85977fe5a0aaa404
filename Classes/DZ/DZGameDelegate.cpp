/*
 * Translates server commands into the room and seat records and then calls the scene, which reads
 * the new values back through getRoomInfo and getPlayerInfo. Storing therefore has to come before
 * the callback. A table state or a seat status sets the player count, which bounds the seat loops
 * of the later commands. A turn for the own seat opens betting; the own bet result or the hand
 * result closes it.
 */
#include "DZ/DZGameDelegate.h"

#include "base/ccLog.h"
#include "common/CocosNet/CCMessage.h"
#include "common/GameUI/ItemList.h"
#include "common/CardTable/CardTableRules.h"
#include "common/ServerValues.h"

#include <cmath>
#include <cstdio>
#include <vector>

using cocos2d::CCMessage;
using cocos2d::log;
using namespace DZ;

namespace {

// Turns a null item into an empty text, so the parsers below are never handed a null pointer.
std::string item(CCMessage* m, unsigned index)
{
    const char* text = m->getItem(index);
    return text ? text : "";
}
int asInt(const std::string& text) { return cocos2d::toInt(text.c_str()); }
float asFloat(const std::string& text) { return cocos2d::toFloat(text.c_str()); }
const std::string& piece(const std::vector<std::string>& pieces, size_t i) { return itemListPiece(pieces, i); }

} // namespace

// The scene pointer is kept here a second time under its hold'em type, because the callbacks used
// below belong to that interface.
DZGameDelegate::DZGameDelegate(IDZUISceneCallback* callback)
    : CardTableDelegate(callback, {CMD_READY, CMD_LEAVE}), scene(callback)
{
    resetTable();
}

DZPlayerInfo* DZGameDelegate::getPlayerInfo(int seat) { return cardtable::isSeat(seat) ? &seats[seat] : nullptr; }

const DZPlayerInfo* DZGameDelegate::getPlayerInfo(int seat) const
{
    return cardtable::isSeat(seat) ? &seats[seat] : nullptr;
}

// Clears the data only and tells the scene nothing. After a login the scene hears of it through
// onLogin; after a reset command the screen stays as it is until a later callback.
void DZGameDelegate::resetTable()
{
    resultReceived = false;
    handInProgress = false;
    room.reset();
    for (DZPlayerInfo& seat : seats)
        seat.reset();
}

// Dispatch

void DZGameDelegate::onMessageReceived(CCMessage* m)
{
    log("onMessageReceived");
    // The shared handler gets the message first; when it returns true the command is done and none
    // of the cases below sees it.
    if (!m || handleCommon(m, room))
        return;
    switch (m->getCmd()) {
    case CMD_LOGIN: readLogin(m); break;
    case CMD_RESET_TABLE: resetTable(); break;
    case CMD_TABLE_STATE: readTableState(m); break;
    case DZ_CMD_SEAT_STATUS: readSeatStatus(m); break;
    case DZ_CMD_HAND_START: readHandStart(m); break;
    case DZ_CMD_FLOP: readBoardCard(m, 0); break;
    case DZ_CMD_TURN_CARD: readBoardCard(m, 1); break;
    case DZ_CMD_RIVER_CARD: readBoardCard(m, 2); break;
    case DZ_CMD_BET: readTurn(m); break;
    case DZ_CMD_BET_RESULT: readBetResult(m); break;
    case DZ_CMD_GOLD_ADD: readGoldAdd(m); break;
    case DZ_CMD_HOLE_CARDS: readHoleCards(m); break;
    case DZ_CMD_SHOWDOWN: readShowdown(m); break;
    case DZ_CMD_SEAT_WIN: readSeatWin(m); break;
    case DZ_CMD_HAND_RESULT: readHandResult(m); break;
    case DZ_CMD_MY_CARDS: readMyCards(m); break;
    default: break;
    }
}

void DZGameDelegate::readLogin(CCMessage* m)
{
    // Has to come first, since the reply's values go into the room that the reset empties.
    resetTable();
    // The hold'em server sends the gold first and neither the player's name nor the bet bounds.
    cardtable::LoginItems items;
    items.gold = 0;
    items.name = -1;
    items.roomName = 3;
    items.rakeRate = 4;
    items.baseBet = items.betLimit = -1;
    readLoginReply(m, room, items);
    room.setLoginText(item(m, 1));
    scene->onLogin();
}

void DZGameDelegate::readTableState(CCMessage* m)
{
    // Sent before the checks, so even a table state that is then ignored gets its heartbeat.
    sendHeartbeat();
    const int mySeat = asInt(item(m, 2));
    MarkerSeats markers;
    // Both checks come before the first store, so a refused table state leaves the room and the
    // seats untouched.
    if (!isCheckedSeat(mySeat, "table state: own") || !readMarkerSeats(m, 7, "table state", markers))
        return;
    room.setMySeat(mySeat);
    seats[mySeat].setSeatFlag(true);
    storeMarkerSeats(markers);
    // Set only when the command names a big blind seat. Nothing here sets it back to false;
    // resetTable does that.
    if (room.getBigBlindSeat() >= 0)
        handInProgress = true;
    // A table state starts a hand (or joins one): it writes no hole cards or wins, so none of an
    // earlier hand may stay.
    clearRevealed();
    room.setSmallBlind(asFloat(item(m, 5)));

    // The table state's board is the whole board: none of an earlier hand's cards stays.
    room.clearBoard();
    const auto board = splitItemList(item(m, 10), ',');
    // A list of fewer than two pieces counts as no board, and pieces from kBoardListLimit on are
    // dropped.
    if (board.size() >= 2)
        for (size_t k = 0; k < board.size() && k < static_cast<size_t>(kBoardListLimit); ++k)
            room.setBoardCard(static_cast<int>(k), asInt(board[k]));

    // One record per server seat, split by ';', with its fields split by '#'. The position in the
    // list is the seat number.
    const auto records = splitItemList(item(m, 12), ';');
    float pot = 0;
    // Counts the occupied seats from seat 0 up to the first gap: user ids 7, 9, 0, 4, 0 give 2,
    // although seat 3 is taken.
    int count = 0;
    bool counting = true;
    for (int i = 0; i < kSeats; ++i) {
        const auto fields = splitItemList(piece(records, static_cast<size_t>(i)), '#');
        DZPlayerInfo& seat = seats[i];
        seat.setUserId(piece(fields, 0));
        seat.setNickName(piece(fields, 1));
        seat.setHandChips(asFloat(piece(fields, 2)));
        seat.setState(asInt(piece(fields, 3)));
        seat.setSpareValue(asFloat(piece(fields, 4)));
        seat.setBet(asFloat(piece(fields, 5)));
        // The stored gold includes the chips in the hand: a gold field of 100 with 50 hand chips
        // is kept as 150.
        seat.setGold(asFloat(piece(fields, 6)) + seat.getHandChips());
        seat.setAddress(piece(fields, 7));
        // Sums the bets of all five seats, also those behind a gap: bets of 5, 10, 0, 10, 0 make a
        // pot of 25.
        pot += seat.getBet();
        // The servers seat players from seat 0 on: an empty seat ends the count.
        if (counting && asInt(piece(fields, 0)) != 0)
            ++count;
        else
            counting = false;
    }
    room.setPlayerCount(count);
    room.setPot(pot);
    scene->onTableState();
}

void DZGameDelegate::clearRevealed()
{
    for (DZPlayerInfo& seat : seats) {
        for (int j = 0; j < 2; ++j) {
            seat.setHoleCard(j, 0);
            seat.setHoleBest(j, false);
        }
        seat.setWinAmount(0);
    }
}

// Writes only to `markers` and never to the room, so a caller can still drop the whole command on
// false.
bool DZGameDelegate::readMarkerSeats(CCMessage* m, unsigned first, const char* what, MarkerSeats& markers)
{
    const char* const names[3] = {"dealer", "small blind", "big blind"};
    for (unsigned k = 0; k < 3; ++k) {
        markers.seat[k] = asInt(item(m, first + k));
        // -1 is no seat: no hand, no marker.
        if (markers.seat[k] != -1 && !cardtable::isSeat(markers.seat[k])) {
            log("DZGameDelegate: %s: %s seat %d is no seat 0 to 4, the command is ignored", what, names[k],
                markers.seat[k]);
            return false;
        }
    }
    return true;
}

void DZGameDelegate::storeMarkerSeats(const MarkerSeats& markers)
{
    room.setDealerSeat(markers.seat[0]);
    room.setSmallBlindSeat(markers.seat[1]);
    room.setBigBlindSeat(markers.seat[2]);
}

// Stores the count that limits the loops of hand start, hole cards, showdown and hand result; the
// bound keeps their index inside `seats`. Seats from the count on keep their old status. The scene
// is not told, but its dealing later looks at seat 0's status.
void DZGameDelegate::readSeatStatus(CCMessage* m)
{
    // A table has five seats: the count is kept within 0 to 5.
    room.setPlayerCount(boundedCount(asInt(item(m, 0)), kSeats, "hold'em player count"));
    const auto values = splitItemList(item(m, 1), ',');
    for (int i = 0; i < room.getPlayerCount(); ++i)
        seats[i].setStatus(asInt(piece(values, static_cast<size_t>(i))));
}

// Relies on a player count from an earlier command, as this one carries none.
void DZGameDelegate::readHandStart(CCMessage* m)
{
    MarkerSeats markers;
    if (!readMarkerSeats(m, 0, "hand start", markers))
        return;
    storeMarkerSeats(markers);
    const auto records = splitItemList(item(m, 3), ';');
    for (int i = 0; i < room.getPlayerCount(); ++i) {
        const auto fields = splitItemList(piece(records, static_cast<size_t>(i)), '#');
        DZPlayerInfo& seat = seats[i];
        seat.setState(asInt(piece(fields, 0)));
        seat.setHandChips(asFloat(piece(fields, 1)));
        seat.setBet(asFloat(piece(fields, 2)));
        // The bet put in at the start leaves the gold at once: gold 100 and bet 10 leave 90, which
        // is what the scene then shows.
        seat.setGold(seat.getGold() - seat.getBet());
    }
    // Adds one small blind plus a big blind of twice that, not the seats' bets: a small blind of 5
    // raises a pot of 0 to 15.
    room.setPot(room.getPot() + 3 * room.getSmallBlind());
    scene->onHandStart();
}

// Stage 0 brings three cards in one list for places 0 to 2. Stages 1 and 2 bring one card each,
// for place 1 + 2 = 3 and 2 + 2 = 4.
void DZGameDelegate::readBoardCard(CCMessage* m, int stage)
{
    if (stage == 0) {
        const auto values = splitItemList(item(m, 0), ',');
        for (int k = 0; k < 3; ++k)
            room.setBoardCard(k, asInt(piece(values, static_cast<size_t>(k))));
    } else {
        room.setBoardCard(stage + 2, asInt(item(m, 0)));
    }
    scene->onBoardCards(stage);
}

void DZGameDelegate::readTurn(CCMessage* m)
{
    const int seat = asInt(item(m, 1));
    // A refused turn changes nothing, so the earlier turn and its open or closed betting stay.
    if (!isCheckedSeat(seat, "turn"))
        return;
    room.setTurnSeconds(asFloat(item(m, 0)));
    room.setTurnSeat(seat);
    room.setCallAmount(asFloat(item(m, 2)));
    room.setTurnValue(asFloat(item(m, 3)));
    room.setMaxBet(asFloat(item(m, 4)));
    room.setTurnFlag(cocos2d::toBool(item(m, 5).c_str()) != 0);
    // One bet per own turn: the turn command opens it, the first bet sent closes it.
    setBetOpen(seat == room.getMySeat());
    scene->onTurn();
}

void DZGameDelegate::readBetResult(CCMessage* m)
{
    const int seat = asInt(item(m, 1));
    if (!isCheckedSeat(seat, "bet result"))
        return;
    room.setLastAction(asInt(item(m, 0)));
    room.setLastActionSeat(seat);
    room.setLastActionAmount(asFloat(item(m, 2)));
    room.setActionValue1(asFloat(item(m, 3)));
    room.setActionValue2(asFloat(item(m, 4)));
    room.setLastSeatBet(asFloat(item(m, 5)));
    // A fold moves no chips, so its amount is forced to 0 before the sums below; an amount of -1
    // would otherwise lower the pot and raise the gold by 1. State 2 marks the seat as folded, and
    // the scene tests for it.
    if (room.getLastAction() == ACTION_FOLD) {
        room.setLastActionAmount(0);
        seats[seat].setState(2);
    }
    // The amount moves from the seat's gold to the pot: with 10 a pot of 15 becomes 25 and gold of
    // 90 becomes 80.
    room.setPot(room.getPot() + room.getLastActionAmount());
    seats[seat].setGold(seats[seat].getGold() - room.getLastActionAmount());
    // Closes betting even when no bet was sent from here, so a late press cannot send one for a
    // turn already settled.
    if (seat == room.getMySeat())
        setBetOpen(false);
    scene->onPlayerAction();
}

// Item 2 is added to the stored gold and does not replace it.
void DZGameDelegate::readGoldAdd(CCMessage* m)
{
    const int seat = asInt(item(m, 0));
    if (!isCheckedSeat(seat, "gold added"))
        return;
    seats[seat].setGold(seats[seat].getGold() + asFloat(item(m, 2)));
    scene->onSeatGoldAdded(seat);
}

void DZGameDelegate::readHoleCards(CCMessage* m)
{
    const auto records = splitItemList(item(m, 0), ';');
    // The position of a record is the server seat; records beyond the player count are left out.
    for (int i = 0; i < room.getPlayerCount(); ++i) {
        const auto values = splitItemList(piece(records, static_cast<size_t>(i)), ',');
        seats[i].setHoleCard(0, asInt(piece(values, 0)));
        seats[i].setHoleCard(1, asInt(piece(values, 1)));
    }
    scene->onHoleCards();
}

// Unlike the hole-card list, a record here names its own seat, so its place in the list says
// nothing about the seat. Each win is added to the seat's gold, while the pot stays as it was.
void DZGameDelegate::readShowdown(CCMessage* m)
{
    room.setHandType(asInt(item(m, 2)));
    const auto best = splitItemList(item(m, 4), ',');
    for (int k = 0; k < DZRoomInfo::kBoardCards; ++k)
        room.setBoardBest(k, asInt(piece(best, static_cast<size_t>(k))) > 0);
    const auto records = splitItemList(item(m, 5), ';');
    for (int i = 0; i < room.getPlayerCount(); ++i) {
        const auto fields = splitItemList(piece(records, static_cast<size_t>(i)), '#');
        const auto cards = splitItemList(piece(fields, 1), ',');
        const int first = asInt(piece(cards, 0));
        const int second = asInt(piece(cards, 1));
        if (first == 0 || second == 0)
            break; // a record without its hole cards ends the list
        const int seatNumber = asInt(piece(fields, 0));
        // Drops this one record and goes on, whereas missing hole cards end the loop.
        if (!isCheckedSeat(seatNumber, "showdown record"))
            continue;
        DZPlayerInfo& seat = seats[seatNumber];
        seat.setHoleCard(0, first);
        seat.setHoleCard(1, second);
        const auto holeBest = splitItemList(piece(fields, 2), ',');
        seat.setHoleBest(0, asInt(piece(holeBest, 0)) > 0);
        seat.setHoleBest(1, asInt(piece(holeBest, 1)) > 0);
        seat.setShowdownValue(asInt(piece(fields, 3)));
        seat.setSeatFlag(asInt(piece(fields, 4)) > 0);
        seat.setWinAmount(asFloat(piece(fields, 5)));
        // Gold of 80 and a win of 25 give 105.
        seat.setGold(seat.getGold() + seat.getWinAmount());
    }
    scene->onShowdown();
}

void DZGameDelegate::readSeatWin(CCMessage* m)
{
    const int seatNumber = asInt(item(m, 0));
    if (!isCheckedSeat(seatNumber, "seat win"))
        return;
    DZPlayerInfo& seat = seats[seatNumber];
    seat.setWinAmount(asFloat(item(m, 2)));
    seat.setGold(seat.getGold() + seat.getWinAmount());
    // The pot is taken over from the server here, not worked out from the win.
    room.setPot(asFloat(item(m, 4)));
    const auto cards = splitItemList(item(m, 5), ',');
    seat.setHoleCard(0, asInt(piece(cards, 0)));
    seat.setHoleCard(1, asInt(piece(cards, 1)));
    scene->onSeatWin(seatNumber);
}

void DZGameDelegate::readHandResult(CCMessage* m)
{
    // The amounts of this command go only to the result rows; the seats' gold is not changed by
    // them.
    resultReceived = true;
    // The hand is over: no bet of it goes out any more, and what its showdown or win revealed is
    // nothing of the next hand; the own result is this hand's alone.
    setBetOpen(false);
    clearRevealed();
    room.setMyResult(0);
    struct ResultRow {
        int seat;
        unsigned int playerId;
        float amount;
    };
    std::vector<ResultRow> rows;
    bool ownSeen = false;
    const auto records = splitItemList(item(m, 0), ';');
    for (int i = 0; i < room.getPlayerCount(); ++i) {
        const auto fields = splitItemList(piece(records, static_cast<size_t>(i)), '#');
        const int playerId = asInt(piece(fields, 1));
        if (playerId == 0)
            break; // the list ends at a record without a player
        const int seat = asInt(piece(fields, 0));
        if (!isCheckedSeat(seat, "result record"))
            continue;
        const float amount = asFloat(piece(fields, 2));
        // Only the first record of the own seat counts as the own one; a second would be an
        // ordinary row and could not change the result.
        const bool own = seat == room.getMySeat() && !ownSeen;
        if (own) {
            ownSeen = true;
            // An amount of exactly 0 keeps the 0 set above, neither won nor lost.
            if (amount > 0)
                room.setMyResult(1);
            else if (amount < 0)
                room.setMyResult(-1);
        }
        cardtable::placeResultRow(rows, ResultRow{seat, static_cast<unsigned int>(playerId), amount}, own);
    }
    cardtable::orderResultRows(rows, [](const ResultRow& row) { return row.amount; });
    std::vector<int> orderedSeats;
    std::vector<unsigned int> orderedIds;
    std::vector<float> orderedAmounts;
    // Splits the ordered rows into three parallel lists: the same index in each belongs to the
    // same player.
    for (const ResultRow& row : rows) {
        orderedSeats.push_back(row.seat);
        orderedIds.push_back(row.playerId);
        orderedAmounts.push_back(row.amount);
    }
    scene->onGameResult(orderedSeats, orderedIds, orderedAmounts);
}

void DZGameDelegate::readMyCards(CCMessage* m)
{
    const auto values = splitItemList(item(m, 0), ',');
    DZPlayerInfo& own = seats[room.getMySeat()];
    own.setHoleCard(0, asInt(piece(values, 0)));
    own.setHoleCard(1, asInt(piece(values, 1)));
    // The cards are stored in any case, but the scene hears of them only after a table state that
    // named a big blind seat.
    if (handInProgress)
        scene->onOwnCards();
}
