/*
 * Turns show-hand server messages into room and player records and then tells the table what
 * changed. onMessageReceived is the entry: shared messages are handled first, the rest go to one
 * handler per command, which checks the seat, stores the fields and calls the callback last. Two
 * flags, betOpen and changeOpen, record whether the player still owes an answer; the incoming
 * messages open and close them, and takeBet() or takeChange() uses them up before anything is
 * sent.
 */
#include "SH/SHGameDelegate.h"

#include "base/ccLog.h"
#include "common/CardTable/CardTableRules.h"
#include "common/CardTable/CardTableResultReader.h"
#include "common/CocosNet/CCMessage.h"
#include "common/GameUI/ItemList.h"
#include "common/SendCommand.h"
#include "common/ServerValues.h"

using namespace cocos2d;
using namespace cardtable;

namespace {

int itemInt(const std::string& text) { return toInt(text.c_str()); }
float itemFloat(const std::string& text) { return toFloat(text.c_str()); }
std::string item(CCMessage* message, unsigned index) { return message->getItem(index); }

} // namespace

SHGameDelegate::SHGameDelegate(ISHUISceneCallback* callback) : CardTableDelegate(callback), callback(callback) { resetTable(); }

// Runs at construction, on login and on the server's reset command, so an answer left open from
// earlier play cannot be used afterwards.
void SHGameDelegate::resetTable()
{
    resultReceived = false;
    betOpen = false;
    changeOpen = false;
    resetRecords();
}

namespace {
// Closes the flag as it reports success, so a second press for the same turn or offer gets false
// and sends nothing.
bool take(bool& open)
{
    if (!open) {
        log("SHGameDelegate: no open turn or offer to answer; nothing is sent");
        return false;
    }
    open = false;
    return true;
}
} // namespace

bool SHGameDelegate::takeBet() { return take(betOpen); }
bool SHGameDelegate::takeChange() { return take(changeOpen); }

// The amount goes out under the turn command's number. The open turn is not checked here, so
// callers take it with takeBet() first.
void SHGameDelegate::sendBet(float amount) { sendAmount(sh::CMD_TURN, amount); }

void SHGameDelegate::sendChangeCard(bool change) { sendCommand(sh::CMD_CHANGE_CARD, {change ? "1" : "0"}); }

// Turns a card count into the index of the newest card: a count of 3 gives index 2. A smaller
// count never lowers the index, so a seat holding fewer cards cannot pull it back.
void SHGameDelegate::raiseTopCard(int count)
{
    if (count - 1 > room.getTopCardIndex())
        room.setTopCardIndex(count - 1);
}

// With keepHoleCard set, card 0 keeps its stored value while the others are replaced. Slots past
// the new count are not cleared, so readers must stop at the card count.
void SHGameDelegate::storeCards(SHPlayerInfo& player, const std::string& list, bool keepHoleCard)
{
    auto values = splitItemList(list, ',');
    // Bound: a seat holds five cards at the most; longer lists keep their first five.
    const int count = boundedCount(static_cast<long long>(values.size()), SHPlayerInfo::kCards, "show-hand cards");
    for (int j = 0; j < count; ++j)
        if (!(keepHoleCard && j == 0))
            player.setCard(j, itemInt(values[static_cast<size_t>(j)]));
    player.setCardCount(count);
}

void SHGameDelegate::onMessageReceived(CCMessage* message)
{
    log("onMessageReceived");
    // The handlers below use both pointers without testing them again.
    if (!message || !callback)
        return;
    // A message the shared code takes does not reach the switch.
    if (handleCommon(message, room))
        return;
    switch (message->getCmd()) {
    case CMD_LOGIN: onLoginReply(message); break;
    case CMD_RESET_TABLE: resetTable(); break;
    case CMD_TABLE_STATE: onTableState(message); break;
    case sh::CMD_HAND_PLAYERS: {
        // The count comes from the server and is bounded to the five seats, since it limits the
        // loop over players. This command only updates records and calls no event.
        const int count = boundedCount(itemInt(item(message, 0)), sh::kSeats, "show-hand player list");
        room.setPlayerCount(count);
        auto values = splitItemList(item(message, 1), ',');
        for (int seat = 0; seat < count; ++seat)
            players[seat].setHandValue(itemInt(itemListPiece(values, static_cast<size_t>(seat))));
        break;
    }
    case sh::CMD_DEAL_FIRST: onDealFirst(message); break;
    case sh::CMD_DEAL_THIRD:
    case sh::CMD_DEAL_FOURTH:
    case sh::CMD_DEAL_FIFTH: onDealNext(message); break;
    case sh::CMD_TURN: onTurn(message); break;
    case sh::CMD_ACTION: onAction(message); break;
    case sh::CMD_GOLD: onGold(message); break;
    case sh::CMD_SHOWDOWN: onShowdown(message); break;
    case sh::CMD_HAND_WINNER: onHandWinner(message); break;
    case sh::CMD_CHANGE_OFFER:
        // An offer and a turn exclude each other: opening one closes the other, so only one kind
        // of answer is possible at a time.
        changeOpen = true;
        betOpen = false;
        callback->onChangeOffer(itemFloat(item(message, 0)));
        break;
    case sh::CMD_CHANGE_CARD: onChangeCard(message); break;
    case sh::CMD_CHANGED_CARDS: onChangedCards(message); break;
    case CMD_OWN_CARDS:
        storeCards(players[room.getMySeat()], item(message, 0));
        callback->onOwnCards();
        break;
    case CMD_GAME_RESULT: onResult(message); break;
    default: break;
    }
}

void SHGameDelegate::onLoginReply(CCMessage* message)
{
    // Records are cleared before the reply is read, otherwise the reset would wipe the values just
    // stored.
    resetTable();
    readLoginReply(message, room);
    callback->onLogin();
}

// Rebuilds the records from a full snapshot. Item 5 holds one record per seat, split by ';', with
// its fields split by '#' and its cards by ','. The pot and player count are not read from the
// message but worked out from the seats' total bets.
void SHGameDelegate::onTableState(CCMessage* message)
{
    // The heartbeat answers every table state, even one this table cannot seat.
    sendHeartbeat();
    const int mySeat = seatFrom(item(message, 2), "own");
    // An unusable own seat leaves the records and open answers as they were.
    if (mySeat < 0)
        return;
    // Whatever was open belonged to the state being replaced; a later turn or offer opens the
    // flags again.
    betOpen = false;
    changeOpen = false;
    players[mySeat].setIsMe(true);
    room.setMySeat(mySeat);
    const float gold = itemFloat(item(message, 3));
    room.setMyGold(gold);
    players[mySeat].setGold(gold);
    // The limit itself does not count as running: 11 marks the hand as in progress, 10 does not.
    if (itemInt(item(message, 4)) > sh::kProgressRunning)
        tableInProgress = true;
    auto records = splitItemList(item(message, 5), ';');
    float pot = 0;
    int staked = 0;
    for (int seat = 0; seat < sh::kSeats; ++seat) {
        SHPlayerInfo& player = players[seat];
        auto fields = splitItemList(itemListPiece(records, static_cast<size_t>(seat)), '#');
        player.setIdText(validUtf8(itemListPiece(fields, 0)));
        player.setPlayerName(validUtf8(itemListPiece(fields, 1)));
        player.setTableGold(itemFloat(itemListPiece(fields, 2)));
        player.setState(itemInt(itemListPiece(fields, 3)));
        storeCards(player, itemListPiece(fields, 4));
        // Done per seat, so the index ends at the longest hand on the table.
        raiseTopCard(player.getCardCount());
        player.setRoundBet(itemFloat(itemListPiece(fields, 5)));
        player.setTotalBet(itemFloat(itemListPiece(fields, 6)));
        pot += player.getTotalBet();
        // The own seat's gold was set from item 3 above, and the gold on the table is added to it:
        // 100 and 50 make 150.
        if (player.getIsMe())
            player.setGold(player.getGold() + player.getTableGold());
        // Only seats with a stake count as players, so total bets of 5, 5 and 0 give a player
        // count of 2 and a pot of 10.
        if (player.getTotalBet() > 0)
            ++staked;
        player.setAddress(validUtf8(itemListPiece(fields, 7)));
    }
    room.setPot(pot);
    room.setPlayerCount(staked);
    // The order matters: the table's onTableState() clears the view, so the restore that shows the
    // running hand's cards has to follow it.
    callback->onTableState();
    if (tableInProgress)
        callback->onRestoreHand();
}

void SHGameDelegate::onDealFirst(CCMessage* message)
{
    // Two cards are out after the first deal, so the newest index is 1. It is set outright, since
    // raiseTopCard() could not bring it down from the previous hand.
    room.setTopCardIndex(1);
    auto records = splitItemList(item(message, 0), ';');
    float pot = 0;
    const int count = playerLoopCount();
    for (int seat = 0; seat < count; ++seat) {
        SHPlayerInfo& player = players[seat];
        auto fields = splitItemList(itemListPiece(records, static_cast<size_t>(seat)), '#');
        player.setState(itemInt(itemListPiece(fields, 0)));
        auto cards = splitItemList(itemListPiece(fields, 1), ',');
        // The own cards are not taken from this message; the own seat's record keeps what it
        // already holds.
        if (seat != room.getMySeat()) {
            player.setCard(0, itemInt(itemListPiece(cards, 0)));
            player.setCard(1, itemInt(itemListPiece(cards, 1)));
        }
        player.setCardCount(2);
        player.setTableGold(itemFloat(itemListPiece(fields, 2)));
        player.setTotalBet(itemFloat(itemListPiece(fields, 3)));
        pot += player.getTotalBet();
        // The opening stake leaves the seat's gold: 100 with a total bet of 5 becomes 95.
        player.setGold(player.getGold() - player.getTotalBet());
    }
    room.setPot(pot);
    callback->onDealFirst();
}

void SHGameDelegate::onDealNext(CCMessage* message)
{
    // Start seat -1 deals from seat 0; a start of no seat makes the whole deal ignored.
    const std::string startText = item(message, 0);
    const int start = itemInt(startText) == -1 ? 0 : seatFrom(startText, "next-card start");
    if (start < 0)
        return;
    room.setDealStartSeat(start);
    const int count = playerLoopCount();
    // Each further card begins a new betting round, so the round bets restart at zero while the
    // total bets stay.
    for (int seat = 0; seat < count; ++seat)
        players[seat].setRoundBet(0);
    for (const std::string& record : splitItemList(item(message, 1), ';')) {
        if (record.empty())
            continue;
        const int seat = seatFrom(record, "next-card record");
        if (seat < 0)
            continue;
        auto parts = splitItemList(record, ',');
        SHPlayerInfo& player = players[seat];
        // The first part is the seat number: it is never stored as a card.
        const int cardCount = boundedCount(static_cast<long long>(parts.size()), SHPlayerInfo::kCards, "show-hand cards");
        // The seat number fills the place of the hole card, so positions match card indexes. A
        // record "2,11,24" stores 11 as card 1 and 24 as card 2 of seat 2, leaves card 0 alone and
        // gives a count of 3.
        for (int j = 1; j < cardCount; ++j)
            player.setCard(j, itemInt(parts[static_cast<size_t>(j)]));
        player.setCardCount(cardCount);
        raiseTopCard(cardCount);
    }
    callback->onDealNext();
}

// The amounts and limits are stored for any valid seat, but only the player's own turn opens the
// bet. This is the one place that does so.
void SHGameDelegate::onTurn(CCMessage* message)
{
    const int seat = seatFrom(item(message, 1), "turn");
    if (seat < 0)
        return;
    room.setTurnTime(itemFloat(item(message, 0)));
    room.setTurnSeat(seat);
    room.setCallAmount(itemFloat(item(message, 2)));
    room.setTurnExtra(itemFloat(item(message, 3)));
    room.setMaxBet(itemFloat(item(message, 4)));
    room.setShowHandAmount(itemFloat(item(message, 5)));
    room.setTurnFlag(toBool(message->getItem(6)) != 0.0);
    if (seat == room.getMySeat()) {
        betOpen = true;
        changeOpen = false;
    }
    callback->onTurn();
}

// Item 2 depends on the kind: for kind 0, a fold, it is the seat's total bet; otherwise it is the
// amount just added, and the new total comes in item 5.
void SHGameDelegate::onAction(CCMessage* message)
{
    const int seat = seatFrom(item(message, 1), "action");
    if (seat < 0)
        return;
    const int kind = itemInt(item(message, 0));
    room.setActionKind(kind);
    room.setActionSeat(seat);
    SHPlayerInfo& player = players[seat];
    if (kind == 0) {
        player.setTotalBet(itemFloat(item(message, 2)));
        room.setActionTotal(player.getTotalBet());
        // Zero here keeps the own-gold deduction below, and the table's chip flight, from reusing
        // the previous action's amount.
        room.setActionAmount(0);
        // State 2 marks a folded seat; the table skips such seats when dealing and revealing.
        player.setState(2);
    } else {
        const float amount = itemFloat(item(message, 2));
        // The round bet and pot are summed here while the total is the server's. An amount of 5
        // takes a round bet of 10 to 15 and a pot of 40 to 45.
        player.setRoundBet(player.getRoundBet() + amount);
        room.setActionAmount(amount);
        room.setActionValue3(itemFloat(item(message, 3)));
        room.setActionValue4(itemFloat(item(message, 4)));
        player.setTotalBet(itemFloat(item(message, 5)));
        room.setActionTotal(player.getTotalBet());
        room.setPot(room.getPot() + amount);
    }
    if (seat == room.getMySeat()) {
        // The server has the player's answer: the turn's bet is closed, even for a press while
        // the panel slides out.
        betOpen = false;
        player.setGold(player.getGold() - room.getActionAmount());
    }
    callback->onAction();
}

void SHGameDelegate::onGold(CCMessage* message)
{
    const int seat = seatFrom(item(message, 0), "gold");
    if (seat < 0)
        return;
    // Item 2 is a change, not a balance, so it is added. Only the own gold is tracked this way,
    // yet the event is raised for other seats too.
    if (seat == room.getMySeat())
        players[seat].setGold(players[seat].getGold() + itemFloat(item(message, 2)));
    callback->onGoldChanged(seat);
}

void SHGameDelegate::onShowdown(CCMessage* message)
{
    room.setBestHandType(itemInt(item(message, 1)));
    auto records = splitItemList(item(message, 2), ';');
    const int count = playerLoopCount();
    // k counts records, not seats: the seat is the first field of each record. A record with an
    // unusable seat is skipped and the rest are still read.
    for (int k = 0; k < count; ++k) {
        auto fields = splitItemList(itemListPiece(records, static_cast<size_t>(k)), '#');
        const int seat = seatFrom(itemListPiece(fields, 0), "showdown record");
        if (seat < 0)
            continue;
        SHPlayerInfo& player = players[seat];
        storeCards(player, itemListPiece(fields, 1));
        player.setShowdownValue1(itemInt(itemListPiece(fields, 2)));
        player.setShowdownValue2(itemInt(itemListPiece(fields, 3)));
        player.setWinAmount(itemFloat(itemListPiece(fields, 4)));
        // For the own seat the win is added to the gold before the event, so the table reads the
        // new balance.
        if (seat == room.getMySeat())
            player.setGold(player.getGold() + player.getWinAmount());
    }
    callback->onShowdown();
}

void SHGameDelegate::onHandWinner(CCMessage* message)
{
    const int winner = seatFrom(item(message, 0), "winner");
    if (winner < 0)
        return;
    SHPlayerInfo& player = players[winner];
    player.setWinAmount(itemFloat(item(message, 1)));
    // Unlike the showdown, this credits the winner whichever seat it is.
    player.setGold(player.getGold() + player.getWinAmount());
    auto records = splitItemList(item(message, 3), ';');
    const int count = playerLoopCount();
    for (int k = 0; k < count; ++k) {
        auto fields = splitItemList(itemListPiece(records, static_cast<size_t>(k)), '#');
        const int seat = seatFrom(itemListPiece(fields, 0), "winner record");
        if (seat >= 0)
            storeCards(players[seat], itemListPiece(fields, 1));
    }
    callback->onHandWinner(winner);
}

void SHGameDelegate::onChangeCard(CCMessage* message)
{
    const int seat = seatFrom(item(message, 0), "card change");
    if (seat < 0)
        return;
    const int changed = itemInt(item(message, 1));
    // The own seat's list is not taken from this message, so its record stays as it was before the
    // event.
    if (seat != room.getMySeat())
        storeCards(players[seat], item(message, 2));
    callback->onCardChanged(seat, changed);
}

void SHGameDelegate::onChangedCards(CCMessage* message)
{
    auto records = splitItemList(item(message, 0), ';');
    const int count = playerLoopCount();
    // Here the record's position is the seat number, and the own seat's position is passed over.
    for (int seat = 0; seat < count; ++seat)
        if (seat != room.getMySeat())
            storeCards(players[seat], itemListPiece(records, static_cast<size_t>(seat)));
    callback->onChangedCards();
}

void SHGameDelegate::onResult(CCMessage* message)
{
    resultReceived = true;
    // The hand is over: no turn or offer of it can be answered any more.
    betOpen = false;
    changeOpen = false;
    const std::vector<CardTableResultRow> rows = readResultRows(item(message, 0), playerLoopCount(), room.getMySeat(), false);
    // The amounts are put in the seat records as well as in the event's lists, because the table
    // picks its win or lose sound from the own record.
    for (const CardTableResultRow& row : rows)
        players[row.seat].setResultAmount(row.amount);
    const CardTableResultLists lists = resultLists(rows);
    callback->onGameResult(lists.seats, lists.ids, lists.amounts);
}
