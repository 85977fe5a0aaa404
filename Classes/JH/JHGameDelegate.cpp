/*
 * Turns server messages into changes of the room and player records, then tells the table through
 * the callback. onMessageReceived offers a message to the shared card-table handling first and
 * picks a handler by command only if that declines. Handlers read items by position and store
 * their values before calling back, so the table finds the new state when it is told. Gold is
 * partly kept as a running sum between messages, which makes their order matter. The send methods
 * only pass commands to the server and change no record here.
 */
#include "JH/JHGameDelegate.h"

#include "base/ccLog.h"
#include "common/CardTable/CardTableResultReader.h"
#include "common/CocosNet/CCMessage.h"
#include "common/GameUI/ItemList.h"
#include "common/SendCommand.h"
#include "common/ServerValues.h"

#include <string_view>

using namespace cocos2d;
using namespace cardtable;

namespace {

// The overload pairs let the handlers pass either a raw message item or a std::string.
int itemInt(const std::string& text) { return toInt(text.c_str()); }
int itemInt(const char* text) { return toInt(text); }
float itemFloat(const std::string& text) { return toFloat(text.c_str()); }
float itemFloat(const char* text) { return toFloat(text); }
bool itemFlag(const char* text) { return toInt(text) != 0; }
// The message's own text, not a copy.
const char* item(CCMessage* message, unsigned index) { return message->getItem(index); }

// The first N pieces of `text` between `separator`s, as views into it; pieces past the text read
// as empty.  A view's number is read in place: the atoi and atof rules stop at any separator, and
// the text underneath ends in a NUL.
template <size_t N> struct Pieces {
    std::string_view piece[N];

    // With N = 3, "7,8" gives "7", "8" and an empty view, while "7,8,9,10" gives "7", "8", "9" and
    // drops the rest. The views point into the caller's text, so that text must outlive them.
    Pieces(std::string_view text, char separator)
    {
        size_t start = 0;
        for (size_t i = 0; i < N; ++i) {
            const size_t end = text.find(separator, start);
            piece[i] = text.substr(start, end == std::string_view::npos ? end : end - start);
            if (end == std::string_view::npos)
                return;
            start = end + 1;
        }
    }
    std::string_view operator[](size_t i) const { return piece[i]; }
};

// A piece past the end of the text is a default view whose data() is null, so emptiness is tested
// before the pointer is read.
int viewInt(std::string_view text) { return text.empty() ? 0 : toInt(text.data()); }
float viewFloat(std::string_view text) { return text.empty() ? 0.0f : toFloat(text.data()); }
// Makes an owned string, because the player records outlive the message the view points into.
std::string viewText(std::string_view text) { return validUtf8(std::string(text)); }

} // namespace

// The base class gets the same object through its shared interface, while the member keeps the
// wider type that this game's own events need.
JHGameDelegate::JHGameDelegate(IJHUISceneCallback* callback) : CardTableDelegate(callback), callback(callback) {}

void JHGameDelegate::resetTable()
{
    resultReceived = false;
    resetRecords();
}

void JHGameDelegate::sendCompare(int serverSeat) { sendCommand(jh::CMD_COMPARE, {std::to_string(serverSeat)}); }

void JHGameDelegate::sendLook() { sendCommand(jh::CMD_LOOK, {}); }

void JHGameDelegate::sendBet(float amount) { sendAmount(jh::CMD_TURN, amount); }

void JHGameDelegate::onMessageReceived(CCMessage* message)
{
    log("onMessageReceived");
    if (!message || !callback)
        return;
    // A true result means the shared code has dealt with the message, so it must not go through
    // the switch as well.
    if (handleCommon(message, room))
        return;
    switch (message->getCmd()) {
    case CMD_LOGIN: onLoginReply(message); break;
    case CMD_RESET_TABLE: resetTable(); break;
    case CMD_TABLE_STATE: onTableState(message); break;
    case jh::CMD_PLAYER_LIST: onPlayerList(message); break;
    case jh::CMD_DEAL: onDeal(message); break;
    case jh::CMD_COMPARE_RESULT: onCompareResult(message); break;
    case jh::CMD_LOOKED: onLooked(message); break;
    case jh::CMD_TURN: onTurn(message); break;
    case jh::CMD_ACTION: onAction(message); break;
    case jh::CMD_SHOW_ALL: onShowAll(message); break;
    case CMD_OWN_CARDS: onOwnCards(message); break;
    case CMD_GAME_RESULT: onResult(message); break;
    default: break;
    }
}

void JHGameDelegate::onLoginReply(CCMessage* message)
{
    // The reset comes before the read so that it cannot wipe what the reply stores.
    resetTable();
    readLoginReply(message, room);
    room.setTopBet(itemFloat(item(message, 8)));
    callback->onLogin();
}

void JHGameDelegate::storeCards(JHPlayerInfo& player, std::string_view list)
{
    // One piece more than the cards is read, for the type: "5,18,31,2" sets the cards 5, 18 and 31
    // and the type 2. Missing values read as 0, so a list without a type sets type 0 and does not
    // keep the old one.
    const Pieces<JHPlayerInfo::kCards + 1> values(list, ',');
    for (int i = 0; i < JHPlayerInfo::kCards; ++i)
        player.setCard(i, viewInt(values[static_cast<size_t>(i)]));
    // The fourth value is the hand type; a negative one keeps the seat's type.
    const int type = viewInt(values[JHPlayerInfo::kCards]);
    if (type >= 0)
        player.setCardType(type);
}

void JHGameDelegate::onTableState(CCMessage* message)
{
    // The heartbeat answers every table state, even one this table cannot seat.
    sendHeartbeat();
    // A negative seat means the text named none, and it must not reach players as an index. The
    // later handlers that read a seat from a message use the same guard.
    const int mySeat = seatFrom(item(message, 2), "own");
    if (mySeat < 0)
        return;
    players[mySeat].setIsMe(true);
    room.setMySeat(mySeat);
    const float gold = itemFloat(item(message, 3));
    room.setMyGold(gold);
    players[mySeat].setGold(gold);
    if (itemInt(item(message, 4)) > jh::kProgressRunning)
        tableInProgress = true;
    // Between hands there is no banker (-1); a banker of no seat is stored as none.
    const char* banker = item(message, 5);
    room.setBankerSeat(itemInt(banker) == -1 ? -1 : seatFrom(banker, "table-state banker"));
    room.setStake(itemFloat(item(message, 6)));
    room.setMaxStake(itemFloat(item(message, 7)));
    room.setPot(itemFloat(item(message, 8)));
    // Exactly five records are read, one per seat; their fields are read in place.
    const Pieces<jh::kSeats> records(item(message, 9), ';');
    int taken = 0;
    for (int seat = 0; seat < jh::kSeats; ++seat) {
        JHPlayerInfo& player = players[seat];
        // A record is id, name, table gold, state, cards, round bet, total bet, looked flag and
        // address, split by '#', with the cards as a comma list inside. A missing record reads as
        // empty fields, which clears the seat's name and sets its numbers to 0.
        const Pieces<9> fields(records[static_cast<size_t>(seat)], '#');
        player.setIdText(viewText(fields[0]));
        player.setPlayerName(viewText(fields[1]));
        player.setTableGold(viewFloat(fields[2]));
        player.setState(viewInt(fields[3]));
        storeCards(player, fields[4]);
        player.setRoundBet(viewFloat(fields[5]));
        player.setTotalBet(viewFloat(fields[6]));
        player.setLooked(viewInt(fields[7]) != 0);
        player.setAddress(viewText(fields[8]));
        // The own seat's gold was set from item 3 above and now gains the record's table gold: 500
        // and 80 give 580. The room's own gold stays at 500.
        if (player.getIsMe())
            player.setGold(player.getGold() + player.getTableGold());
        // A seat counts as taken by state 1 or by a name alone, so a named player in another state
        // is counted too.
        if (player.getState() == 1 || !player.getPlayerName().empty())
            ++taken;
    }
    room.setPlayerCount(taken);
    callback->onTableState();
    // The hand is restored after the plain state callback, so the table has already taken in the
    // seats and bets by then.
    if (tableInProgress)
        callback->onRestoreHand();
}

void JHGameDelegate::onPlayerList(CCMessage* message)
{
    // Bound: the list names at most the five seats, whatever count the server gives.
    const int count = boundedCount(itemInt(item(message, 0)), jh::kSeats, "jinhua player list");
    room.setPlayerCount(count);
    auto values = splitItemList(item(message, 1), ',');
    for (int seat = 0; seat < count; ++seat) {
        // Values belong to seats by position: with a count of 2, "3,5" gives seat 0 the value 3
        // and seat 1 the value 5.
        players[seat].setHandValue(itemInt(itemListPiece(values, static_cast<size_t>(seat))));
        players[seat].setListed(true);
    }
    callback->onPlayerList();
}

void JHGameDelegate::onDeal(CCMessage* message)
{
    // A hand is dealt from its banker: a deal naming no seat is ignored.
    const int banker = seatFrom(item(message, 0), "deal banker");
    if (banker < 0)
        return;
    room.setBankerSeat(banker);
    room.setStake(itemFloat(item(message, 1)));
    room.setMaxStake(itemFloat(item(message, 2)));
    room.setPot(itemFloat(item(message, 3)));
    auto records = splitItemList(item(message, 4), ';');
    const int count = playerLoopCount();
    for (int k = 0; k < count; ++k) {
        auto fields = splitItemList(itemListPiece(records, static_cast<size_t>(k)), '#');
        // Each record names its own seat, so the order of records need not follow the seats. A
        // record without a valid seat is skipped and the rest are still read.
        const int seat = seatFrom(itemListPiece(fields, 0), "deal record");
        if (seat < 0)
            continue;
        JHPlayerInfo& player = players[seat];
        player.setState(itemInt(itemListPiece(fields, 1)));
        player.setTableGold(itemFloat(itemListPiece(fields, 2)));
        const float ante = itemFloat(itemListPiece(fields, 3));
        player.setRoundBet(ante);
        player.setTotalBet(ante);
        // The ante is taken from the gold already stored, so gold 100 and ante 2 leave 98.
        // Applying the same deal twice would charge the player twice.
        player.setGold(player.getGold() - player.getTotalBet());
    }
    callback->onDeal();
}

void JHGameDelegate::onCompareResult(CCMessage* message)
{
    const int a = seatFrom(item(message, 0), "challenger");
    const int b = seatFrom(item(message, 1), "challenged");
    if (a < 0 || b < 0)
        return;
    room.setChallengerSeat(a);
    room.setChallengedSeat(b);
    room.setChallengerWon(itemFlag(item(message, 2)));
    // Only the challenger's bets and gold change here; the challenged seat can at most change its
    // state below.
    JHPlayerInfo& challenger = players[a];
    challenger.setLastBet(itemFloat(item(message, 3)));
    challenger.setGold(challenger.getGold() - challenger.getLastBet());
    challenger.setRoundBet(itemFloat(item(message, 4)));
    challenger.setTableGold(itemFloat(item(message, 5)));
    challenger.setTotalBet(itemFloat(item(message, 6)));
    room.setStake(itemFloat(item(message, 7)));
    room.setMaxStake(itemFloat(item(message, 8)));
    room.setPot(itemFloat(item(message, 9)));
    // The loser gets state 2, the same state onAction sets for kind 0. With challenger 1 and
    // challenged 3, a set flag marks seat 3 and a clear one marks seat 1.
    players[room.getChallengerWon() ? b : a].setState(2);
    callback->onCompare();
}

void JHGameDelegate::onLooked(CCMessage* message)
{
    const int seat = seatFrom(item(message, 0), "look");
    if (seat < 0)
        return;
    room.setLookSeat(seat);
    room.setStake(itemFloat(item(message, 1)));
    room.setMaxStake(itemFloat(item(message, 2)));
    players[seat].setLooked(itemFlag(item(message, 3)));
    // This message carries no separate flag for looking, so it is derived as the opposite of
    // looked; onTurn reads both flags from its message.
    players[seat].setCanLook(!players[seat].getLooked());
    players[seat].setCanCompare(itemFlag(item(message, 4)));
    callback->onLookCards();
}

void JHGameDelegate::onTurn(CCMessage* message)
{
    const int seat = seatFrom(item(message, 1), "turn");
    if (seat < 0)
        return;
    // The time is stored only after the seat check, so a turn naming no seat leaves the previous
    // turn's time and seat in place.
    room.setTurnTime(itemFloat(item(message, 0)));
    room.setTurnSeat(seat);
    room.setStake(itemFloat(item(message, 2)));
    room.setMaxStake(itemFloat(item(message, 3)));
    JHPlayerInfo& player = players[seat];
    player.setTableGold(itemFloat(item(message, 4)));
    player.setCanCompare(itemFlag(item(message, 5)));
    player.setLooked(itemFlag(item(message, 6)));
    player.setCanLook(itemFlag(item(message, 7)));
    callback->onTurn();
}

void JHGameDelegate::onAction(CCMessage* message)
{
    const int seat = seatFrom(item(message, 1), "action");
    if (seat < 0)
        return;
    const int kind = itemInt(item(message, 0));
    room.setActionKind(kind);
    room.setActionSeat(seat);
    JHPlayerInfo& player = players[seat];
    if (kind == 0)
        player.setState(2);
    player.setLastBet(itemFloat(item(message, 2)));
    player.setRoundBet(itemFloat(item(message, 3)));
    // setLastBet has to run first, because the subtraction reads the new bet back from the record:
    // gold 98 and a bet of 10 leave 88.
    player.setGold(player.getGold() - player.getLastBet());
    player.setTableGold(itemFloat(item(message, 4)));
    player.setTotalBet(itemFloat(item(message, 5)));
    room.setStake(itemFloat(item(message, 6)));
    room.setMaxStake(itemFloat(item(message, 7)));
    room.setPot(itemFloat(item(message, 8)));
    callback->onAction();
}

void JHGameDelegate::onShowAll(CCMessage* message)
{
    auto records = splitItemList(item(message, 0), ';');
    const int count = playerLoopCount();
    for (int k = 0; k < count; ++k) {
        auto fields = splitItemList(itemListPiece(records, static_cast<size_t>(k)), '#');
        const int seat = seatFrom(itemListPiece(fields, 0), "show-all record");
        if (seat < 0)
            continue;
        JHPlayerInfo& player = players[seat];
        player.setWinAmount(itemFloat(itemListPiece(fields, 1)));
        storeCards(player, itemListPiece(fields, 2));
        // Only the own seat's gold is raised by its win amount, so 88 and 40 give 128. Other seats
        // just keep the amount in their record.
        if (seat == room.getMySeat())
            player.setGold(player.getGold() + player.getWinAmount());
    }
    callback->onShowAllHands();
}

void JHGameDelegate::onOwnCards(CCMessage* message)
{
    // The message names no seat, so the room's own seat must already be set, as onTableState does.
    JHPlayerInfo& own = players[room.getMySeat()];
    auto fields = splitItemList(item(message, 0), '#');
    own.setState(itemInt(itemListPiece(fields, 0)));
    // With "1#5,18,31" the state becomes 1 and the cards 5, 18 and 31. No hand type is read here,
    // so the stored one stays, unlike in storeCards.
    auto values = splitItemList(itemListPiece(fields, 1), ',');
    for (int i = 0; i < JHPlayerInfo::kCards; ++i)
        own.setCard(i, itemInt(itemListPiece(values, static_cast<size_t>(i))));
    callback->onOwnCards();
}

void JHGameDelegate::onResult(CCMessage* message)
{
    // The flag stays set after the callback, until resetTable clears it.
    resultReceived = true;
    const std::vector<CardTableResultRow> rows = readResultRows(item(message, 0), playerLoopCount(), room.getMySeat(), true);
    for (const CardTableResultRow& row : rows)
        players[row.seat].setResultAmount(row.amount);
    // The callback takes separate lists of seats, ids, bankers and amounts, so the rows are split
    // into columns first.
    const CardTableResultLists lists = resultLists(rows);
    callback->onGameResult(lists.seats, lists.ids, lists.bankers, lists.amounts);
}
