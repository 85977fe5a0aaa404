/*
 * Turns the text of a scenario into a Scenario and supplies the pattern matching and byte
 * unescaping that go with it. parseScenario resets its output and lets a Parser walk the lines;
 * the current section decides which method reads a line, and the first bad line ends the parse
 * with its number in the error. Steps and rule actions share parseStep, so both use the same
 * syntax. Only syntax, ranges and duplicate server names are checked here; whether a room's server
 * exists is settled in Peer::start.
 */
#include "peer/Scenario.h"

#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace qixpeer {

namespace {

// Used only to test membership, so the position of a name has no effect here.
const char* const kGameNames[] = {"texas", "showhand", "dizhu", "jinhua", "niuniu", "fishing", "baccarat",
                                  "shuihu", "ddche", "ffniao", "yeyeye", "niuniu2", "ssgoo", "uupan"};

// Carriage returns count as blanks because getline leaves them at the end of a line with CR LF
// ending. Text made only of blanks gives an empty string.
std::string trim(const std::string& text)
{
    const size_t first = text.find_first_not_of(" \t\r");
    if (first == std::string::npos) {
        return "";
    }
    const size_t last = text.find_last_not_of(" \t\r");
    return text.substr(first, last - first + 1);
}

// Splits off the first word; rest receives what follows it, trimmed.
std::string firstWord(const std::string& text, std::string& rest)
{
    // Expects text without leading blanks, otherwise the word comes out empty. Blanks inside the
    // remainder are kept, so "send 5@a  b" yields "send" and "5@a  b" with both spaces.
    const size_t end = text.find_first_of(" \t");
    if (end == std::string::npos) {
        rest.clear();
        return text;
    }
    rest = trim(text.substr(end));
    return text.substr(0, end);
}

// Unlike firstWord this drops all spacing, so values read through it cannot contain blanks.
std::vector<std::string> words(const std::string& text)
{
    std::vector<std::string> out;
    std::istringstream in(text);
    std::string word;
    while (in >> word) {
        out.push_back(word);
    }
    return out;
}

// Accepts text only if the whole of it is a decimal number from low to high. On failure out keeps
// its former value, which lets callers leave a default in place.
bool toNumber(const std::string& text, long low, long high, int& out)
{
    if (text.empty()) {
        return false;
    }
    // strtol sets errno on overflow but does not clear it on success, so an old error would
    // otherwise reject a good number.
    errno = 0;
    char* end = nullptr;
    const long value = std::strtol(text.c_str(), &end, 10);
    // A number followed by other characters fails here: for "10ms" end points at the "m".
    if (errno != 0 || *end != '\0' || value < low || value > high) {
        return false;
    }
    out = static_cast<int>(value);
    return true;
}

// "5" matches command 5 with whatever items; "5@a&*" also wants "a" as the first item and accepts
// any second one. Without an "@" the position is npos, and substr then takes the whole text as the
// command.
bool parsePattern(const std::string& text, MessagePattern& out)
{
    const size_t at = text.find('@');
    if (!toNumber(text.substr(0, at), 0, INT_MAX, out.cmd)) {
        return false;
    }
    out.anyItems = at == std::string::npos;
    out.items.clear();
    if (!out.anyItems) {
        out.items = splitText(text.substr(at + 1), '&');
    }
    return true;
}

// Good for one parse: section and lineNumber carry over from line to line and are not reset. The
// scenario and the error string belong to the caller and must outlive the parser.
class Parser {
public:
    Parser(Scenario& scenario, std::string& error) : scenario(scenario), error(error) {}

    bool parse(const std::string& text)
    {
        std::istringstream in(text);
        std::string raw;
        while (std::getline(in, raw)) {
            // Counted before blank lines and # comments are skipped, so the number agrees with
            // what an editor shows.
            ++lineNumber;
            const std::string line = trim(raw);
            if (line.empty() || line[0] == '#') {
                continue;
            }
            if (!parseLine(line)) {
                if (error.empty()) {
                    error = "not understood";
                }
                error = "line " + std::to_string(lineNumber) + ": " + error;
                return false;
            }
        }
        return true;
    }

private:
    enum class Section { Global, Hall, Server };

    bool parseLine(const std::string& line)
    {
        if (line[0] == '[') {
            return parseSectionHeader(line);
        }
        std::string rest;
        const std::string keyword = firstWord(line, rest);
        // A section lasts until the next header, and no header leads back to Global, so global
        // settings must stand before the first one.
        switch (section) {
        case Section::Global: return parseGlobal(keyword, rest);
        case Section::Hall: return parseHall(keyword, rest);
        case Section::Server: return parseServer(keyword, rest);
        }
        return false;
    }

    bool parseSectionHeader(const std::string& line)
    {
        // A line holding just "[" fails here as well, so the substr below has at least two
        // characters to work on.
        if (line.back() != ']') {
            error = "section header without ]";
            return false;
        }
        const std::vector<std::string> parts = words(line.substr(1, line.size() - 2));
        if (parts.size() == 1 && parts[0] == "hall") {
            section = Section::Hall;
            // The header alone switches the hall on. It may appear again, and its lines then add
            // to the same hall.
            scenario.hall.enabled = true;
            return true;
        }
        if (parts.size() == 2 && parts[0] == "server") {
            // Names must be unique because rooms refer to servers by name and Peer::start keys its
            // port table on them.
            for (const GameServerScript& server : scenario.servers) {
                if (server.name == parts[1]) {
                    error = "server " + parts[1] + " named twice";
                    return false;
                }
            }
            section = Section::Server;
            // The new entry must exist before any line of the section is read, since parseServer
            // writes to the last server in the list.
            scenario.servers.emplace_back();
            scenario.servers.back().name = parts[1];
            return true;
        }
        error = "unknown section";
        return false;
    }

    bool parseGlobal(const std::string& keyword, const std::string& rest)
    {
        if (keyword == "timeout") {
            return toNumber(rest, 1, 86400, scenario.timeoutSeconds) || fail("timeout wants seconds");
        }
        if (keyword == "pace") {
            return toNumber(rest, 0, 1000, scenario.pacePercent) || fail("pace wants a percentage");
        }
        if (keyword == "encrypt") {
            if (rest != "0" && rest != "1" && rest != "9") {
                return fail("encrypt wants 0, 1 or 9");
            }
            // Stores the character itself, '0', '1' or '9', not the number it shows.
            scenario.cipher.mode = rest[0];
            return true;
        }
        if (keyword == "deployment") {
            scenario.deploymentPath = rest;
            return !rest.empty() || fail("deployment wants a path");
        }
        return fail("unknown setting " + keyword);
    }

    bool parseHall(const std::string& keyword, const std::string& rest)
    {
        HallScript& hall = scenario.hall;
        if (keyword == "main") {
            return toNumber(rest, 0, 65535, hall.mainPort) || fail("main wants a port");
        }
        if (keyword == "backup") {
            if (rest == "off") {
                // Peer::start creates no backup hall for a negative port. Port 0 is different: it
                // asks for a free one.
                hall.backupPort = -1;
                return true;
            }
            return toNumber(rest, 0, 65535, hall.backupPort) || fail("backup wants a port or off");
        }
        if (keyword == "account") {
            const std::vector<std::string> parts = words(rest);
            if (parts.size() != 3) {
                return fail("account wants a name, a password and a session key");
            }
            hall.accounts.push_back({parts[0], parts[1], parts[2]});
            return true;
        }
        if (keyword == "sessions") {
            if (rest != "strict" && rest != "open") {
                return fail("sessions wants strict or open");
            }
            hall.strictSessions = rest == "strict";
            return true;
        }
        if (keyword == "refuse") {
            hall.refuseText = rest;
            return true;
        }
        if (keyword == "reply") {
            std::string body;
            std::string where = firstWord(rest, body);
            // Without a prefix the body applies to both addresses. "reply main login ok" first
            // gives "main", which selects mainReplies, then the action "login" and the body "ok".
            // A later line for the same action and address replaces the earlier one.
            std::map<std::string, std::string>* target = &hall.replies;
            if (where == "main" || where == "backup") {
                target = where == "main" ? &hall.mainReplies : &hall.backupReplies;
                // firstWord writes rest before it returns the word, so passing body as both
                // arguments would spoil the result: "login ok" would give "ok" as the action.
                std::string after;
                where = firstWord(body, after);
                body = after;
            }
            if (where.empty()) {
                return fail("reply wants an action");
            }
            std::string bytes;
            // Blanks around the body were already trimmed, so one that matters at either end has
            // to be written as \x20.
            if (!unescapeBytes(body, bytes)) {
                return fail("bad escape in reply body");
            }
            (*target)[where] = bytes;
            return true;
        }
        if (keyword == "status") {
            std::vector<std::string> parts = words(rest);
            std::map<std::string, int>* target = &hall.statuses;
            // "status backup login 503" loses its first word here and then sets
            // backupStatuses["login"] to 503.
            if (!parts.empty() && (parts[0] == "main" || parts[0] == "backup")) {
                target = parts[0] == "main" ? &hall.mainStatuses : &hall.backupStatuses;
                parts.erase(parts.begin());
            }
            int code = 0;
            // The size test comes first, so that parts[1] is read only when it exists.
            if (parts.size() != 2 || !toNumber(parts[1], 100, 599, code)) {
                return fail("status wants [main|backup] ACTION CODE");
            }
            (*target)[parts[0]] = code;
            return true;
        }
        if (keyword == "rooms") {
            std::string body;
            const std::string gid = firstWord(rest, body);
            std::string bytes;
            if (!isGameName(gid) || !unescapeBytes(body, bytes)) {
                return fail("rooms wants a game name and a body");
            }
            hall.roomBodies[gid] = bytes;
            return true;
        }
        if (keyword == "room") {
            return parseRoom(rest);
        }
        return fail("unknown hall line " + keyword);
    }

    // Six fixed words come first, then options of the form name=value in free order. The room is
    // added only after all of them were accepted.
    bool parseRoom(const std::string& rest)
    {
        const std::vector<std::string> parts = words(rest);
        if (parts.size() < 6 || !isGameName(parts[0])) {
            return fail("room wants: game id name antes limitpoint server-or-port");
        }
        HallRoom room;
        room.gid = parts[0];
        room.id = parts[1];
        room.name = parts[2];
        room.antes = parts[3];
        room.limitpoint = parts[4];
        // A number from 0 to 65535 is a port and leaves server empty; other text is taken as a
        // server name. A server whose name is such a number therefore cannot be referred to from a
        // room.
        if (!toNumber(parts[5], 0, 65535, room.port)) {
            room.server = parts[5];
        }
        for (size_t i = 6; i < parts.size(); ++i) {
            const size_t eq = parts[i].find('=');
            const std::string name = parts[i].substr(0, eq);
            // An option without "=" counts as given with an empty value.
            const std::string value = eq == std::string::npos ? "" : parts[i].substr(eq + 1);
            if (name == "type") {
                room.roomtype = value;
            } else if (name == "race") {
                room.raceTime = value;
            } else if (name == "status") {
                room.raceStatus = value;
            } else if (name == "ip") {
                room.ip = value;
            } else {
                return fail("unknown room option " + name);
            }
        }
        scenario.hall.rooms.push_back(room);
        return true;
    }

    bool parseServer(const std::string& keyword, const std::string& rest)
    {
        // There is at least one server here, because only a [server NAME] header enters this
        // section and it adds one.
        GameServerScript& server = scenario.servers.back();
        if (keyword == "port") {
            return toNumber(rest, 0, 65535, server.port) || fail("port wants a number");
        }
        if (keyword == "connections") {
            return toNumber(rest, 0, 100000, server.connections) || fail("connections wants a number");
        }
        if (keyword == "expect_timeout") {
            // Seconds, or milliseconds with the suffix "ms".
            const bool millis = rest.size() > 2 && rest.compare(rest.size() - 2, 2, "ms") == 0;
            int value = 0;
            // "200ms" gives 200 and "5" gives 5000. Both forms end at one day, so the
            // multiplication below reaches at most 86400000 and fits an int.
            if (!toNumber(millis ? rest.substr(0, rest.size() - 2) : rest, 1, millis ? 86400000 : 86400, value)) {
                return fail("expect_timeout wants seconds or milliseconds (200ms)");
            }
            server.expectTimeoutMs = millis ? value : value * 1000;
            return true;
        }
        // Reads the pattern, an optional condition, then one step. "on 5@* unless tries=3 send
        // 6@x" gives the pattern 5@*, the counter "tries" with value 3 and negated set, and a Send
        // step with the text "6@x".
        if (keyword == "on") {
            std::string stepText;
            ScriptRule rule;
            rule.line = lineNumber;
            if (!parsePattern(firstWord(rest, stepText), rule.pattern)) {
                return fail("on wants a command pattern");
            }
            std::string stepRest;
            std::string stepKeyword = firstWord(stepText, stepRest);
            if (stepKeyword == "when" || stepKeyword == "unless") {
                rule.negated = stepKeyword == "unless";
                std::string after;
                const std::string condition = firstWord(stepRest, after);
                const size_t eq = condition.find('=');
                int value = 0;
                // The counter name must not be empty, since an empty one in a rule means that it
                // has no condition. The condition is a single word, so blanks around "=" are
                // refused.
                if (eq == std::string::npos || eq == 0 ||
                    !toNumber(condition.substr(eq + 1), INT_MIN, INT_MAX, value)) {
                    return fail("a condition is written counter=number");
                }
                rule.counter = condition.substr(0, eq);
                rule.value = value;
                stepKeyword = firstWord(after, stepRest);
            }
            // A rule reacts to a message that has already come, so it cannot itself wait for one.
            // The message set here replaces the more exact one from parseStep.
            if (stepKeyword == "expect" || !parseStep(stepKeyword, stepRest, rule.action)) {
                return fail("on wants send, raw, flood, garbage, wait, set, add or close after its pattern");
            }
            server.rules.push_back(rule);
            return true;
        }
        ScriptStep step;
        if (!parseStep(keyword, rest, step)) {
            return false;
        }
        server.steps.push_back(step);
        return true;
    }

    // Fills in one step for either a server's step list or a rule's action. The step may be half
    // filled when this returns false, so callers store it only on success.
    bool parseStep(const std::string& keyword, const std::string& rest, ScriptStep& step)
    {
        step.line = lineNumber;
        if (keyword == "expect") {
            step.kind = StepKind::Expect;
            return parsePattern(rest, step.pattern) || fail("expect wants a command pattern");
        }
        if (keyword == "send") {
            step.kind = StepKind::Send;
            step.text = rest;
            // Bytes that include a NUL can be given with raw, where \0 is unescaped.
            return rest.find('\0') == std::string::npos || fail("send text holds a NUL");
        }
        if (keyword == "raw") {
            step.kind = StepKind::Raw;
            return unescapeBytes(rest, step.text) || fail("bad escape in raw bytes");
        }
        // Both are written out as Raw steps while parsing, from 1 to 1048576 bytes; flood keeps
        // the plain run of "x".
        if (keyword == "flood" || keyword == "garbage") {
            int count = 0;
            if (!toNumber(rest, 1, 1 << 20, count)) {
                return fail(keyword + " wants a byte count");
            }
            step.kind = StepKind::Raw;
            step.text.assign(static_cast<size_t>(count), 'x');
            if (keyword == "garbage") {
                // Varied printable and high bytes, never a NUL, the same on every run.
                unsigned value = 7;
                for (char& c : step.text) {
                    value = value * 1103515245u + 12345u;
                    // The remainder runs from 0 to 254, so adding 1 gives 1 to 255 and rules out a
                    // NUL. With the starting value 7 and a 32-bit unsigned, the shifted value is
                    // first 52332, its remainder 57, and the byte 58, a colon.
                    c = static_cast<char>(1 + (value >> 16) % 255);
                }
            }
            return true;
        }
        if (keyword == "wait") {
            step.kind = StepKind::Wait;
            return toNumber(rest, 0, 3600000, step.millis) || fail("wait wants milliseconds");
        }
        if (keyword == "set" || keyword == "add" || keyword == "mul") {
            step.kind = keyword == "set" ? StepKind::Set : keyword == "add" ? StepKind::Add : StepKind::Mul;
            // The value stays text and is not checked to be a number here: "add tries 1" stores
            // the counter "tries" and the text "1".
            step.counter = firstWord(rest, step.text);
            return (!step.counter.empty() && !step.text.empty()) || fail(keyword + " wants a counter and a value");
        }
        if (keyword == "close") {
            step.kind = StepKind::Close;
            return rest.empty() || fail("close takes nothing");
        }
        return fail("unknown step " + keyword);
    }

    // Returns false so that callers can write "check || fail(message)", which sets the error only
    // when the check fails.
    bool fail(const std::string& message)
    {
        error = message;
        return false;
    }

    Scenario& scenario;
    std::string& error;
    Section section = Section::Global;
    int lineNumber = 0;
};

} // namespace

// An item the message lacks is compared as empty text, so "*" matches it too. The items "a" and
// "*" accept a message with just "a", but the items "a" and "b" do not.
bool MessagePattern::matches(const ClientMessage& message) const
{
    if (message.cmd != cmd) {
        return false;
    }
    if (anyItems) {
        return true;
    }
    for (size_t i = 0; i < items.size(); ++i) {
        const std::string got = i < message.items.size() ? message.items[i] : std::string();
        if (items[i] != "*" && items[i] != got) {
            return false;
        }
    }
    return true;
}

// Writes the pattern back in scenario syntax: command 5 with the items "a" and "*" becomes
// "5@a&*".
std::string MessagePattern::describe() const
{
    std::string text = std::to_string(cmd);
    if (!anyItems) {
        text += "@";
        for (size_t i = 0; i < items.size(); ++i) {
            text += (i ? "&" : "") + items[i];
        }
    }
    return text;
}

// The two arguments must be different strings, because out is cleared before text is read. After a
// failure out holds the bytes decoded so far.
bool unescapeBytes(const std::string& text, std::string& out)
{
    out.clear();
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\\') {
            out.push_back(text[i]);
            continue;
        }
        // Steps on to the character after the backslash; a backslash at the very end has none and
        // fails.
        if (++i >= text.size()) {
            return false;
        }
        switch (text[i]) {
        case '0': out.push_back('\0'); break;
        case 'n': out.push_back('\n'); break;
        case 'r': out.push_back('\r'); break;
        case 't': out.push_back('\t'); break;
        case '\\': out.push_back('\\'); break;
        case 'x': {
            // Exactly two hexadecimal digits are needed. The casts matter because isxdigit is
            // undefined for negative char values, which bytes above 127 can be.
            if (i + 2 >= text.size() || !std::isxdigit(static_cast<unsigned char>(text[i + 1])) ||
                !std::isxdigit(static_cast<unsigned char>(text[i + 2]))) {
                return false;
            }
            const long value = std::strtol(text.substr(i + 1, 2).c_str(), nullptr, 16);
            out.push_back(static_cast<char>(value));
            // Skips the two digits, and the loop then steps past them: "\x41" gives the single
            // byte 65.
            i += 2;
            break;
        }
        default: return false;
        }
    }
    return true;
}

// The comparison is exact, including case.
bool isGameName(const std::string& gid)
{
    for (const char* name : kGameNames) {
        if (gid == name) {
            return true;
        }
    }
    return false;
}

bool parseScenario(const std::string& text, Scenario& out, std::string& error)
{
    // Discards whatever out held, including the keys, and no scenario line sets them. Code that
    // supplies keys directly must do so after parsing. After an error out keeps what the lines
    // before the bad one had set.
    out = Scenario();
    error.clear();
    return Parser(out, error).parse(text);
}

// If the file cannot be opened, out is left as it was. An empty file is accepted and gives the
// default scenario.
bool loadScenarioFile(const std::string& path, Scenario& out, std::string& error)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot read " + path;
        return false;
    }
    std::ostringstream text;
    text << in.rdbuf();
    if (!parseScenario(text.str(), out, error)) {
        error = path + ": " + error;
        return false;
    }
    return true;
}

} // namespace qixpeer
