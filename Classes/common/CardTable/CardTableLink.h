#pragma once
// The connection side the five-seat card tables (hold'em, show hand, Zha Jin Hua) share: the
// login on connection, the warnings of a failed or lost connection (silent after a hand's result
// and once the table is being left), the ready that connects again when the socket is closed, the
// table's senders and the one bet of the player's own turn.
#include <functional>
#include <string>

class CardTableLink {
public:
    struct Commands {
        int ready;     // asks for the next hand
        int leave;     // leaves the game, after the leave-table command 8
        int bet;       // the amount "%0.2f"
    };
    // text, and whether the game is left when the warning is confirmed
    using Warn = std::function<void(const std::string& text, bool exitAfterwards)>;

    CardTableLink(const Commands& commands, Warn warn) : commands(commands), warn(std::move(warn)) {}

    // The socket server's connection events (log lines "onConnected" ... as the games log them).
    void onConnected();
    void onConnectTimeout();
    void onDisconnected();
    void onExceptionCaught(int status);

    void sendLogin();      // room id, user id and key of the session; the key stays out of the log
    void sendLeaveTable(); // 8
    void sendReady();      // when connected; otherwise a new connection, which logs in again
    void sendLeave();
    void sendHeartbeat();  // 250
    void sendNotice();     // 91
    // Only while the own turn's bet is open (closed by it), and only a finite amount; false, with a
    // log line, when nothing was sent.
    bool sendBet(float amount);

    // A turn command: the bet opens when the turn is the player's own and closes otherwise.
    void setBetOpen(bool open) { betOpen = open; }
    bool isBetOpen() const { return betOpen; }
    // From a hand's result to the next login reply or reset, a lost connection is not reported.
    void setResultReceived(bool received) { resultReceived = received; }
    bool isResultReceived() const { return resultReceived; }
    // The table is being left: nothing more is reported.
    void setLeaving() { leaving = true; }
    bool isLeaving() const { return leaving; }

private:
    void warnAndLeave(const char* textKey);

    Commands commands;
    Warn warn;
    bool betOpen = false;
    bool resultReceived = false;
    bool leaving = false;
};
