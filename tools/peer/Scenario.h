#pragma once
#include "peer/WireText.h"

#include <map>
#include <string>
#include <vector>

namespace qixpeer {

// A client command to wait for or react to: the command and, optionally, its first items
// ("*" matches any item; items beyond the pattern are not looked at).
struct MessagePattern {
    int cmd = -1;
    bool anyItems = true;
    std::vector<std::string> items;

    bool matches(const ClientMessage& message) const;
    std::string describe() const;
};

enum class StepKind { Expect, Send, Raw, Wait, Close, Set, Add, Mul };

struct ScriptStep {
    StepKind kind = StepKind::Wait;
    MessagePattern pattern;  // Expect
    std::string text;        // Send: message text; Raw: the exact bytes; Set, Add, Mul: the value
    std::string counter;     // Set, Add, Mul: the connection's counter
    int millis = 0;          // Wait
    int line = 0;
};

// "on <pattern> [when|unless <counter>=<value>] <step>": runs its step for every client message
// that matches, while the condition holds.
struct ScriptRule {
    MessagePattern pattern;
    std::string counter;  // empty: no condition
    long value = 0;
    bool negated = false;
    ScriptStep action;
    int line = 0;
};

struct GameServerScript {
    std::string name;
    int port = 0;                // 0: any free port
    int connections = 1;         // connections to serve in turn; 0: any number until the peer ends
    int expectTimeoutMs = 10000;
    std::vector<ScriptStep> steps;
    std::vector<ScriptRule> rules;
};

struct HallAccount {
    std::string name;
    std::string password;
    std::string sessionKey;
};

struct HallRoom {
    std::string gid;
    std::string id;
    std::string name;
    std::string antes;
    std::string limitpoint;
    std::string server;  // name of a game server of the scenario, or empty when port is given
    int port = 0;
    std::string ip = "127.0.0.1";
    std::string roomtype = "0";
    std::string raceTime;
    std::string raceStatus;  // JSON token; empty leaves the member out
};

struct HallScript {
    bool enabled = false;
    int mainPort = 0;
    int backupPort = -1;  // -1: no backup address served
    std::vector<HallAccount> accounts;
    bool strictSessions = false;  // requests carrying uid and key need an account's session key
    std::string refuseText = "账号或密码错误";
    std::map<std::string, std::string> replies;        // action -> body, both addresses
    std::map<std::string, std::string> mainReplies;    // overrides on the main address
    std::map<std::string, std::string> backupReplies;  // overrides on the backup address
    std::map<std::string, int> statuses;               // action -> HTTP status, both addresses
    std::map<std::string, int> mainStatuses;
    std::map<std::string, int> backupStatuses;
    std::vector<HallRoom> rooms;
    std::map<std::string, std::string> roomBodies;     // gid -> literal body
};

struct Scenario {
    int timeoutSeconds = 60;
    int pacePercent = 100;  // every wait lasts this share of its time (0 in tests: no pauses)
    CipherSetting cipher;
    std::string loginKey;
    std::string deploymentPath;  // where the keys come from when they are not set directly
    HallScript hall;
    std::vector<GameServerScript> servers;
};

bool parseScenario(const std::string& text, Scenario& out, std::string& error);
bool loadScenarioFile(const std::string& path, Scenario& out, std::string& error);

// Turns \0 \n \r \t \\ and \xHH into their bytes.
bool unescapeBytes(const std::string& text, std::string& out);

// The short names of the game types 1 to 14.
bool isGameName(const std::string& gid);

} // namespace qixpeer
