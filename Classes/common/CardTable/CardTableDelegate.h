#pragma once
// The connection side the five-seat card tables (hold'em, Zha Jin Hua, show hand) share:
// connection events and their warnings (silent after a hand's result and once the table is being
// left), the ready that reconnects a dropped connection, and the login, notice, heartbeat, ready,
// leave and bet senders; the one bet of the player's own turn; the messages every table reads
// alike (the login reply's room values, warnings, notices, a seat offline or online, the
// heartbeat).  Each game decodes the messages of its own hand.
#include "common/CocosNet/INetDelegate.h"

#include <string>

namespace cocos2d {
class CCMessage;
}
class CardTableRoomInfo;
class ICardTableCallback;

namespace cardtable {
constexpr int CMD_LOGIN = 1;
constexpr int CMD_LEAVE_TABLE = 8;
constexpr int CMD_RESET_TABLE = 9;
constexpr int CMD_TABLE_STATE = 10;
constexpr int CMD_OWN_CARDS = 51;
constexpr int CMD_GAME_RESULT = 60;
constexpr int CMD_NOTICE = 91;
constexpr int CMD_READY = 101;
constexpr int CMD_LEAVE = 102;
constexpr int CMD_PLAYER_OFFLINE = 119;
constexpr int CMD_PLAYER_ONLINE = 120;
constexpr int CMD_HEARTBEAT = 250;
constexpr int CMD_WARNING = 254;
constexpr int CMD_WARNING_EXIT = 255;
constexpr float kHeartbeatSeconds = 6.0f;

// The commands whose numbers differ between the tables' servers.
struct TableCommands {
    int ready = CMD_READY; // asks for the next hand
    int leave = CMD_LEAVE; // leaves the game, after the leave-table command 8
};

// Where the login reply keeps the room's values; -1 for a value the server does not send.
struct LoginItems {
    int gold = 3;
    int name = 1;
    int roomName = 4;
    int rakeRate = 5;
    int baseBet = 6;
    int betLimit = 7;
};
} // namespace cardtable

class CardTableDelegate : public cocos2d::INetDelegate {
public:
    explicit CardTableDelegate(ICardTableCallback* table, cardtable::TableCommands commands = {})
        : table(table), commands(commands)
    {
    }

    void onConnected() override;
    void onConnectTimeout() override;
    void onDisconnected() override;
    void onExceptionCaught(int status) override;

    void sendLogin(); // room id, user id and key of the session; the key stays out of the log
    void sendNotice();
    void sendHeartbeat();
    void sendLeaveTable();
    void sendLeave();
    // The next hand: the ready command while connected; when the connection is down (it may drop
    // silently after a result) a new connection instead, which logs in again.
    void sendReady();

    // The table is being left: the socket's own close must not warn on the scene being left.
    void setLeaving() { leaving = true; }
    bool isLeaving() const { return leaving; }
    bool isResultReceived() const { return resultReceived; }
    // The own turn's bet may still be sent: a turn command named the player's seat and no bet of
    // this turn has gone out.
    bool isBetOpen() const { return betOpen; }

protected:
    // The table's warning; `leave` makes its OK leave the table.
    void warn(const std::string& text, bool leave);
    // An amount command "%0.2f"; nothing is sent for an amount that is not a finite number.
    void sendAmount(int command, double amount);
    // A turn command opens the own turn's bet (when it names the player's seat) or closes it.
    void setBetOpen(bool open) { betOpen = open; }
    // The own turn's bet: only while it is open (the bet closes it) and only a finite amount;
    // false, with a log line, when nothing was sent.
    bool sendTurnBet(int command, float amount);
    // The seat a message names, or -1 (with one log line naming `what`) when it is no seat 0 to 4.
    static int seatFrom(const std::string& text, const char* what);
    // The same for a seat already read: true for a seat 0 to 4, else false with the log line.
    static bool isCheckedSeat(int seat, const char* what);
    // Warnings 254 and 255, notices, a seat offline or online and the heartbeat's value, read the
    // same by every table; true when the message was one of them.
    bool handleCommon(cocos2d::CCMessage* message, CardTableRoomInfo& room);
    // The login reply's room values: the player's name and gold, the room's name, rake, base bet
    // and bet limit, from the items `items` names.  The game clears its table first and tells it
    // after.
    static void readLoginReply(cocos2d::CCMessage* message, CardTableRoomInfo& room,
                               const cardtable::LoginItems& items = {});

    bool resultReceived = false;

private:
    void warnKey(const char* key);
    ICardTableCallback* table;
    cardtable::TableCommands commands;
    bool leaving = false;
    bool betOpen = false;
};
