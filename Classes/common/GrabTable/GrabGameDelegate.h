/*
 * Keeps one table's state in `room` and `players` and drives it from socket events. A new
 * connection sends the login; a received message goes through one switch, mostly to a handler that
 * splits its items, checks the seat number, writes the records and only then calls the scene, so
 * the scene finds current values behind the getters. Order between messages matters: the table
 * state stores the own seat on which bets, settlements and own cards rely, and the stored banker
 * seat is used when the betting opens. Requests go straight out through `sendCommand` and leave
 * the records alone.
 */
#pragma once
// The delegate of a grab-the-banker table, written once over the game's seat and table records
// and its scene-callback interface: it logs in, reads every server command into the records,
// answers where the protocol asks, calls the scene, sends the player's requests and turns
// connection failures into exit warnings.
#include "common/GrabTable/GrabProtocol.h"
#include "common/GrabTable/GrabTableRecords.h"
#include "GameHall/PlatformInfo.h"
#include "base/ccLog.h"
#include "common/CardTable/CardTableRules.h"
#include "common/CocosNet/CCMessage.h"
#include "common/CocosNet/CCSocketServer.h"
#include "common/CocosNet/INetDelegate.h"
#include "common/GameUI/ItemList.h"
#include "common/SendCommand.h"
#include "common/TextTable.h"

#include <string>
#include <vector>

// One row of a round result.
struct GrabResultRow {
    int seat;
    std::string name;
    bool banker;
    float bet;
    // Signed amount; a row counts as won only above 0, so a result of exactly 0 is not a win.
    float win;
    int type;
};

// The rows as the seven lists the scene is given, in row order.
struct GrabResultRows {
    // Parallel lists: index i means the same row in all seven, because the constructor pushes once
    // to each of them per row.
    std::vector<int> seatid;
    std::vector<std::string> nickName;
    std::vector<bool> isZhuang;
    std::vector<float> dizhu;
    std::vector<float> WinCoin;
    std::vector<bool> isWin;
    std::vector<int> Paixing;

    explicit GrabResultRows(const std::vector<GrabResultRow>& rows)
    {
        for (const GrabResultRow& row : rows) {
            seatid.push_back(row.seat);
            nickName.push_back(row.name);
            isZhuang.push_back(row.banker);
            dizhu.push_back(row.bet);
            WinCoin.push_back(row.win);
            isWin.push_back(row.win > 0);
            Paixing.push_back(row.type);
        }
    }
};

// `Player`, `Room` and `Callback` are used only through the members named in this class, so a game
// joins by supplying types with the same member names. As this is a template, a missing member
// shows up when the game's delegate is compiled.
template <class Player, class Room, class Callback> class GrabGameDelegate : public cocos2d::INetDelegate {
public:
    static constexpr int kCards = Player::kCards;

    // The scene is not owned here. It must not be null and must stay alive for as long as
    // connection events or messages can arrive.
    explicit GrabGameDelegate(Callback* sceneCallback) : callback(sceneCallback) {}

    // Points at the live record, as `getPlayerInfo` does, not at a copy: it is valid as long as
    // the delegate lives, and the next message may change what it holds.
    Room* getRoomInfo() { return &room; }
    // The seat record of server seat 0 to 4; another seat gives null.
    Player* getPlayerInfo(int seat) { return isGrabSeat(seat) ? &players[seat] : nullptr; }
    bool getNeedRestore() const { return needRestore; }
    bool getHasResult() const { return hasResult; }

    void resetTable()
    {
        // Both flags go with the records, so after a reset a lost connection warns again and no
        // restore is pending.
        needRestore = false;
        hasResult = false;
        room.reset();
        for (Player& player : players)
            player.reset();
    }

    // Requests.
    void sendLogin()
    {
        // Room, user and key are read from the session at every login, so a reconnect uses the
        // values that hold at that moment.
        PlatformInfo* session = PlatformInfo::getInstance();
        sendCommand(grab::CMD_LOGIN, {session->getRoomId(), session->getUid(), session->getKey()});
    }
    void sendLeaveTable() { sendCommand(grab::CMD_LEAVE_TABLE, {}); }
    void sendGrab(bool grab) { sendCommand(grab::CMD_GRAB_BANKER, {grab ? "1" : "0"}); }
    void sendBet(float multiple)
    {
        std::string text;
        // When `betAmountText` refuses the amount, nothing is sent.
        if (betAmountText(multiple, text))
            sendCommand(grab::CMD_BET, {text});
    }
    void sendShow() { sendCommand(grab::CMD_SHOW_HAND, {}); }
    // Only while connected; otherwise a new connection is opened, and its login follows.
    void sendReady()
    {
        cocos2d::CCSocketServer* server = cocos2d::CCSocketServer::getInstance();
        // In the other branch the ready request is not kept for later: `onConnected` sends the
        // login alone.
        if (server->getStatus() == 1)
            sendCommand(grab::CMD_READY, {});
        else
            server->connect();
    }
    void sendLeave() { sendCommand(grab::CMD_LEAVE, {}); }
    void sendHeartbeat() { sendCommand(grab::CMD_HEARTBEAT, {}); }
    void sendNotice() { sendCommand(grab::CMD_NOTICE, {}); }

    // Connection events.
    void onConnected() override
    {
        cocos2d::log("onConnected");
        sendLogin();
    }
    void onConnectTimeout() override
    {
        cocos2d::log("onConnectTimeout");
        // The second argument tells the scene to leave after the warning: CMD_WARNING_EXIT passes
        // true as well, while CMD_WARNING passes false.
        callback->showWarning(TextTable::getInstance()->getString("Connect_Timeout"), true);
    }
    void onDisconnected() override
    {
        cocos2d::log("onDisconnected");
        // The server may close after a hand; continue connects again.
        if (hasResult)
            return;
        callback->showWarning(TextTable::getInstance()->getString("Disconnect"), true);
    }
    // Unlike a plain disconnect, an error warns even after the round's result has come.
    void onExceptionCaught(int status) override
    {
        cocos2d::log("onExceptionCaught %d", status);
        callback->showWarning(TextTable::getInstance()->getString("Connect_Error"), true);
    }

    void onMessageReceived(cocos2d::CCMessage* message) override
    {
        cocos2d::log("onMessageReceived");
        if (!message)
            return;
        // Commands without a case are dropped silently, so a new server command has no effect
        // until it gets a line here.
        switch (message->getCmd()) {
        case grab::CMD_LOGIN: onLoginMessage(*message); break;
        // Only the records are cleared; the scene gets no call for this command.
        case grab::CMD_RESET_TABLE: resetTable(); break;
        case grab::CMD_TABLE_STATE: onTableStateMessage(*message); break;
        case grab::CMD_SEAT_STATUS: onSeatStatusMessage(*message); break;
        case grab::CMD_GRAB_BANKER: onGrabBankerMessage(*message); break;
        case grab::CMD_GRAB_ANSWER: onGrabAnswerMessage(*message); break;
        case grab::CMD_BANKER_CHOSEN: onBankerChosenMessage(*message); break;
        // A single bet takes the same path as an entry of the bet list, so record, own gold and
        // scene call are handled in one place.
        case grab::CMD_BET: takeBet(intOf(item(*message, 0)), floatOf(item(*message, 1))); break;
        case grab::CMD_BET_LIST: onBetListMessage(*message); break;
        case grab::CMD_DEAL: callback->onDeal(); break;
        case grab::CMD_SHOW_TURN: callback->onShowTurn(floatOf(item(*message, 0))); break;
        case grab::CMD_SHOW_HAND: onShowHandMessage(*message); break;
        case grab::CMD_ALL_HANDS: onAllHandsMessage(*message); break;
        case grab::CMD_SETTLEMENT: onSettlementMessage(*message); break;
        case grab::CMD_OWN_CARDS: onOwnCardsMessage(*message); break;
        case grab::CMD_GAME_RESULT: onGameResultMessage(*message); break;
        case grab::CMD_NOTICE: onNoticeMessage(*message); break;
        case grab::CMD_PLAYER_OFFLINE: onSeatMessage(*message, &Callback::onPlayerOffline); break;
        case grab::CMD_PLAYER_ONLINE: onSeatMessage(*message, &Callback::onPlayerOnline); break;
        case grab::CMD_HEARTBEAT: room.setHeartbeatValue(intOf(item(*message, 0))); break;
        case grab::CMD_WARNING: callback->showWarning(item(*message, 0), false); break;
        case grab::CMD_WARNING_EXIT: callback->showWarning(item(*message, 0), true); break;
        default: break;
        }
    }

protected:
    static std::string item(const cocos2d::CCMessage& message, unsigned index) { return message.getItem(index); }
    static int intOf(const std::string& text) { return cocos2d::toInt(text.c_str()); }
    static float floatOf(const std::string& text) { return cocos2d::toFloat(text.c_str()); }
    static bool flagOf(const std::string& text) { return intOf(text) != 0; }
    static const std::string& piece(const std::vector<std::string>& pieces, size_t index)
    {
        // The result may refer into `pieces`, so the vector must outlive it. That is why the
        // handlers keep their split fields in a local variable while they read them.
        return itemListPiece(pieces, index);
    }

    // A seat number from the server; one that is no seat is logged and refused.
    static bool checkSeat(int seat, const char* what)
    {
        if (isGrabSeat(seat))
            return true;
        // `what` names the kind of message, so the log tells which command carried the bad number.
        cocos2d::log("%s: seat %d is no seat, ignored", what, seat);
        return false;
    }

    // Writes the listed cards, at most the hand size; the cards not listed keep their codes.
    static void readListedCards(Player& player, const std::string& text)
    {
        auto values = splitItemList(text, ',');
        // A text "12,7" writes cards 0 and 1 and leaves the rest alone. An empty text still splits
        // into one piece, so card 0 is written even then.
        for (size_t j = 0; j < values.size() && j < static_cast<size_t>(kCards); ++j)
            player.setCard(static_cast<int>(j), intOf(values[j]));
    }
    // Writes all the hand's cards; a missing value gives 0.
    static void readAllCards(Player& player, const std::string& text)
    {
        auto values = splitItemList(text, ',');
        // Counts over the hand rather than over the values, so no card code of an earlier hand
        // survives a short list; values beyond the hand size are ignored.
        for (int j = 0; j < kCards; ++j)
            player.setCard(j, intOf(piece(values, static_cast<size_t>(j))));
    }

    void onLoginMessage(const cocos2d::CCMessage& message)
    {
        // Must come before the fields below are stored, since it resets the `room` they are
        // written to.
        resetTable();
        room.setMyNickName(item(message, 1));
        room.setMyGold(floatOf(item(message, 3)));
        room.setRoomName(item(message, 4));
        room.setTaxRate(floatOf(item(message, 5)));
        room.setRoomCoin(floatOf(item(message, 6)));
        callback->onLogin();
    }

    void onTableStateMessage(const cocos2d::CCMessage& message)
    {
        // Sent before the seat check, so the server gets its answer even when the rest of the
        // message is refused.
        sendHeartbeat();
        int mySeat = intOf(item(message, 2));
        if (!checkSeat(mySeat, "table state"))
            return;
        players[mySeat].setIsSelf(true);
        room.setMySeat(mySeat);
        float gold = floatOf(item(message, 3));
        room.setMyGold(gold);
        // The seat's record holds its own copy of the gold. Later bets and settlements change this
        // copy, not the one in `room`.
        players[mySeat].setGold(gold);
        // Phase 11 asks for a restore, phase 10 does not. The flag is only raised here; a later
        // state in a lower phase does not lower it.
        if (intOf(item(message, 4)) > grab::kRestorePhase)
            needRestore = true;
        // A new table: a lost connection warns again until its result has come.
        hasResult = false;
        room.setBankerSeat(intOf(item(message, 5)));
        // Records are separated by ';' and belong to seats by position, so the third record is
        // seat 2. Within a record '#' separates id, nickname, state, shown flag, cards, hand type,
        // extra value, bet and address.
        auto records = splitItemList(item(message, 6), ';');
        int occupied = 0;
        // Runs over all seats, not only those listed: a seat without a record gets empty texts and
        // zeros, which removes a player who has left.
        for (int seat = 0; seat < kGrabSeats; ++seat) {
            auto fields = splitItemList(piece(records, static_cast<size_t>(seat)), '#');
            Player& player = players[seat];
            player.setUserId(piece(fields, 0));
            player.setNickName(piece(fields, 1));
            player.setGameState(intOf(piece(fields, 2)));
            player.setIsShown(flagOf(piece(fields, 3)));
            // The table's cards are those listed now: a card the record does not list is unknown
            // (its back), never the face it had in the last hand.
            for (int card = 0; card < kCards; ++card)
                player.setCard(card, 0);
            readListedCards(player, piece(fields, 4));
            player.setHandType(intOf(piece(fields, 5)));
            player.setHandExtra(intOf(piece(fields, 6)));
            player.setBetCoin(static_cast<float>(intOf(piece(fields, 7))));
            player.setAddress(piece(fields, 8));
            // Either sign is enough and the seat counts once: state 1 without a nickname, or a
            // nickname in another state.
            if (player.getGameState() == 1 || !player.getNickName().empty())
                ++occupied;
        }
        room.setPlayerCount(occupied);
        callback->onTableState();
        // Follows `onTableState`, so the scene has taken over the seats before it rebuilds the
        // running hand. As the flag stays up, a further table state calls this again until the
        // table is reset.
        if (needRestore)
            callback->onTableRestore();
    }

    void onSeatStatusMessage(const cocos2d::CCMessage& message)
    {
        room.setPlayerCount(intOf(item(message, 0)));
        auto values = splitItemList(item(message, 1), ',');
        // A list shorter than the seats in play gives the remaining seats status 0.
        for (int seat = 0; seat < room.seatsInPlay(); ++seat)
            players[seat].setSeatStatus(intOf(piece(values, static_cast<size_t>(seat))));
        callback->onSeatStatus();
    }

    void onGrabBankerMessage(const cocos2d::CCMessage& message)
    {
        // The seat is item 1 here, whereas the grab answer carries it in item 0.
        int seat = intOf(item(message, 1));
        if (checkSeat(seat, "grab turn"))
            callback->onGrabTurn(static_cast<float>(intOf(item(message, 0))), seat);
    }

    void onGrabAnswerMessage(const cocos2d::CCMessage& message)
    {
        int seat = intOf(item(message, 0));
        if (!checkSeat(seat, "grab answer"))
            return;
        // The latest seat to answer is stored, whatever its flag says; `onBankerChosenMessage`
        // later bars the stored seat from betting.
        room.setBankerSeat(seat);
        callback->onGrabAnswer(seat, flagOf(item(message, 1)));
    }

    void onBankerChosenMessage(const cocos2d::CCMessage& message)
    {
        float countdown = floatOf(item(message, 0));
        auto values = splitItemList(item(message, 1), ',');
        // All multiples are overwritten; one the server does not list becomes 0 instead of keeping
        // its value from the last hand.
        for (int i = 0; i < GrabRoomRecord::kMultiples; ++i)
            room.setMultiple(i, floatOf(piece(values, static_cast<size_t>(i))));
        // A seat with a bet may not bet again. With stored bets 0, 20 and 0 and banker seat 0,
        // seat 1 is barred by its bet and seat 0 as the banker, which leaves only seat 2.
        for (int seat = 0; seat < room.seatsInPlay(); ++seat)
            players[seat].setCanBet(!(players[seat].getBetCoin() > 0));
        // A banker that is no seat (none yet, or a bad number) clears nobody.
        if (isGrabSeat(room.getBankerSeat()))
            players[room.getBankerSeat()].setCanBet(false);
        callback->onBankerChosen(countdown);
    }

    void takeBet(int seat, float bet)
    {
        if (!checkSeat(seat, "bet"))
            return;
        Player& player = players[seat];
        // Replaces the stored bet and does not add to it.
        player.setBetCoin(bet);
        // Only the own seat's gold follows its bet. Each call deducts again: 100 gold and a bet of
        // 20 give 80, and a repeated call would give 60, so a list must not pass the same seat
        // twice.
        if (seat == room.getMySeat())
            player.setGold(player.getGold() - player.getBetCoin());
        callback->onBetPlaced(seat);
    }

    void onBetListMessage(const cocos2d::CCMessage& message)
    {
        // One bet per seat and list: a seat listed again replaces its earlier record, so a list of
        // any length takes (and flies) at most one bet per seat, in the order the seats first came.
        float bets[kGrabSeats] = {};
        bool listed[kGrabSeats] = {};
        // Keeps the order of first appearance: "2#10;0#5;2#30" gives seats 2 and 0 with bets 30
        // and 5.
        std::vector<int> seats;
        int strays = 0;
        // An empty record (a trailing ';') is skipped: it would read as seat 0 with a bet of 0.
        for (const std::string& record : splitItemList(item(message, 0), ';')) {
            if (record.empty())
                continue;
            auto fields = splitItemList(record, '#');
            int seat = intOf(piece(fields, 0));
            if (!isGrabSeat(seat)) {
                // Only counted here and logged once after the loop, so a long bad list does not
                // flood the log.
                ++strays;
                continue;
            }
            if (!listed[seat])
                seats.push_back(seat);
            listed[seat] = true;
            bets[seat] = floatOf(piece(fields, 1));
        }
        if (strays > 0)
            cocos2d::log("bet list: %d records of no seat, ignored", strays);
        // Applied after the whole list is read, because a later record may still replace a seat's
        // bet.
        for (int seat : seats)
            takeBet(seat, bets[seat]);
    }

    void onShowHandMessage(const cocos2d::CCMessage& message)
    {
        // The fields are seat, cards, hand type and extra value; the all-hands records have a
        // shown flag between seat and cards.
        auto fields = splitItemList(item(message, 0), '#');
        int seat = intOf(piece(fields, 0));
        if (!checkSeat(seat, "shown hand"))
            return;
        Player& player = players[seat];
        readAllCards(player, piece(fields, 1));
        player.setHandType(intOf(piece(fields, 2)));
        player.setHandExtra(intOf(piece(fields, 3)));
        // Cleared so that the hand this message carries is turned even if it was shown before.
        player.setIsShown(false);
        callback->onHandShown(seat);
    }

    void onAllHandsMessage(const cocos2d::CCMessage& message)
    {
        for (const std::string& record : splitItemList(item(message, 0), ';')) {
            if (record.empty())
                continue;
            auto fields = splitItemList(record, '#');
            int seat = intOf(piece(fields, 0));
            if (!checkSeat(seat, "all hands"))
                continue;
            Player& player = players[seat];
            // Taken from the record, where a single shown hand clears the flag in every case.
            player.setIsShown(flagOf(piece(fields, 1)));
            readAllCards(player, piece(fields, 2));
            player.setHandType(intOf(piece(fields, 3)));
            player.setHandExtra(intOf(piece(fields, 4)));
            // One call per accepted record, made once that seat's cards and type are stored, so
            // the scene never turns a half-written hand.
            callback->onHandShown(seat);
        }
    }

    void onSettlementMessage(const cocos2d::CCMessage& message)
    {
        auto records = splitItemList(item(message, 0), ';');
        for (int i = 0; i < room.seatsInPlay(); ++i) {
            const std::string& record = piece(records, static_cast<size_t>(i));
            // An empty or missing record would read as seat 0 winning 0: skipped.
            if (record.empty())
                continue;
            auto fields = splitItemList(record, '#');
            // The number inside the record decides the seat, not the record's position, which only
            // limits how many records are read.
            int seat = intOf(piece(fields, 0));
            if (!checkSeat(seat, "settlement"))
                continue;
            Player& player = players[seat];
            player.setWinCoin(floatOf(piece(fields, 1)));
            // The amount is added as it comes, so a negative one lowers the gold: 80 left after a
            // bet becomes 120 with 40 and 50 with -30.
            if (seat == room.getMySeat())
                player.setGold(player.getGold() + player.getWinCoin());
            readAllCards(player, piece(fields, 2));
            player.setHandType(intOf(piece(fields, 3)));
            player.setHandExtra(intOf(piece(fields, 4)));
        }
        // Called once after the loop, even if every record was skipped.
        callback->onGoldUpdate();
    }

    void onOwnCardsMessage(const cocos2d::CCMessage& message)
    {
        // The message names no seat; the one stored by the last table state is used, so that state
        // has to come first.
        int seat = room.getMySeat();
        if (!checkSeat(seat, "own cards"))
            return;
        Player& player = players[seat];
        auto fields = splitItemList(item(message, 0), '#');
        player.setGameState(intOf(piece(fields, 0)));
        player.setIsShown(flagOf(piece(fields, 1)));
        player.setHandType(intOf(piece(fields, 3)));
        player.setHandExtra(intOf(piece(fields, 4)));
        // Only listed cards are written: a short list leaves the other cards as they are, unlike a
        // shown hand, which overwrites all of them.
        readListedCards(player, piece(fields, 2));
        callback->onOwnCards();
    }

    void onGameResultMessage(const cocos2d::CCMessage& message)
    {
        if (intOf(item(message, 0)) == 0) {
            // The scene's regrouping sends the one CMD_READY.
            callback->onRegroup();
            return;
        }
        // Set before the scene is called, so a server that closes the connection right after the
        // result causes no warning.
        hasResult = true;
        std::vector<GrabResultRow> rows;
        auto records = splitItemList(item(message, 1), ';');
        for (int i = 0; i < room.seatsInPlay(); ++i) {
            auto fields = splitItemList(piece(records, static_cast<size_t>(i)), '#');
            const std::string& name = piece(fields, 1);
            // The first row without a name ends the list, while a row with a bad seat is only
            // skipped and later rows still count.
            if (name.empty())
                break;
            int seat = intOf(piece(fields, 0));
            if (!checkSeat(seat, "result row"))
                continue;
            float win = floatOf(piece(fields, 4));
            GrabResultRow row{seat, name, flagOf(piece(fields, 2)), floatOf(piece(fields, 3)), win, intOf(piece(fields, 5))};
            // The own row is recognised by the nickname from the login, not by the seat.
            cardtable::placeResultRow(rows, row, name == room.getMyNickName());
            players[seat].setIsWin(win > 0);
        }
        cardtable::orderResultRows(rows, [](const GrabResultRow& row) { return row.win; });
        // Built only after the ordering, since the lists copy the rows in the order they have now.
        GrabResultRows lists(rows);
        callback->onGameResult(lists.seatid, lists.nickName, lists.isZhuang, lists.dizhu, lists.WinCoin, lists.isWin,
                               lists.Paixing);
    }

    void onNoticeMessage(const cocos2d::CCMessage& message)
    {
        auto fields = splitItemList(item(message, 0), '#');
        callback->onNotice(piece(fields, 0), intOf(piece(fields, 1)));
    }

    // Serves both the offline and the online command: the caller passes the scene method as a
    // member pointer, and it runs only for a valid seat. The two scene methods must therefore take
    // one int and return nothing.
    void onSeatMessage(const cocos2d::CCMessage& message, void (Callback::*operation)(int))
    {
        int seat = intOf(item(message, 0));
        if (checkSeat(seat, message.getCmd() == grab::CMD_PLAYER_OFFLINE ? "offline" : "online"))
            (callback->*operation)(seat);
    }

    Callback* callback;
    // Indexed by server seat; a number from a message must pass `checkSeat` or `isGrabSeat` before
    // it is used as an index.
    Player players[kGrabSeats];
    Room room;
    // Up from a table state in a late phase until `resetTable`.
    bool needRestore = false;
    // Up from a round's result until the next accepted table state or a reset; `onDisconnected`
    // stays quiet meanwhile.
    bool hasResult = false;
};
