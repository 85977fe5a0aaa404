/*
 * Plays a scripted server side over TCP: a thread accepts one client at a time and runs the
 * script's steps on it, while rules answer incoming messages alongside. Bytes read from the socket
 * pass through the splitter into pump(), and handle() decodes each text, runs the rules and then
 * either satisfies the waiting expect or stores the message in the backlog. Outgoing text has its
 * placeholders filled from a received message and the connection's counters before it is encoded.
 * Problems are collected under a mutex for failures(). Callers bind() first, then start(), then
 * stop().
 */
#include "peer/GameServer.h"

#include "peer/DDZPlayName.h"

#include <algorithm>
#include <arpa/inet.h>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <map>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

namespace qixpeer {

namespace {

// Upper bound for one poll, so that a set stopping flag is noticed within about 50 ms even on a
// silent socket.
constexpr int kSliceMs = 50;
// When this many messages are waiting for an expect, the oldest is dropped for each new one.
constexpr size_t kBacklogLimit = 256;

// Makes control bytes visible for the log. The limit counts input bytes, so the output can be
// longer: a NUL becomes two characters and a byte such as 0x1f becomes four.
std::string printable(const std::string& bytes, size_t limit = 120)
{
    std::string out;
    for (size_t i = 0; i < bytes.size() && i < limit; ++i) {
        const unsigned char c = static_cast<unsigned char>(bytes[i]);
        if (c == 0) {
            out += "\\0";
        } else if (c < 0x20 || c == 0x7f) {
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\x%02x", c);
            out += hex;
        } else {
            out.push_back(static_cast<char>(c));
        }
    }
    if (bytes.size() > limit) {
        out += "...";
    }
    return out;
}

// The session key of the login command is not written out.
std::string loggable(const ClientMessage& message)
{
    // With fewer than three items there is no third one to hide, so the text is logged as it came.
    // Otherwise the line is rebuilt from the first two items alone and everything after them is
    // left out.
    if (message.cmd != 1 || message.items.size() < 3) {
        return message.plain;
    }
    return "!^^!1@" + message.items[0] + "&" + message.items[1] + "&***$$";
}

// Number of ","-separated values in an item; a pass ("-1") and an empty item count 0.
size_t valueCount(const std::string& item)
{
    if (item.empty() || item == "-1") {
        return 0;
    }
    // One more than the number of commas, so empty values count as well: "3,4,5" gives 3 and "3,"
    // gives 2.
    size_t count = 1;
    for (char c : item) {
        count += c == ',';
    }
    return count;
}

// The ","-separated values of an item.
std::vector<std::string> splitValues(const std::string& item)
{
    std::vector<std::string> values;
    size_t start = 0;
    while (true) {
        const size_t comma = item.find(',', start);
        // The piece after the last comma is kept even when empty, so the result holds at least one
        // value: "" gives one empty value and "1,,2" gives three.
        values.push_back(item.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
        if (comma == std::string::npos) {
            return values;
        }
        start = comma + 1;
    }
}

// The sum of the values as a plain decimal number: whole sums without a fraction (10,0,5 -> 15),
// others with the digits they need (2.5,1 -> 3.5); values that are no number count 0.
std::string sumText(const std::vector<std::string>& values)
{
    double total = 0;
    for (const std::string& v : values) {
        char* end = nullptr;
        const double d = std::strtod(v.c_str(), &end);
        // An end pointer that has not moved means no number was read. Trailing text is tolerated,
        // so "5x" adds 5, while "inf" and "nan" are skipped because they would spoil the total.
        if (end != v.c_str() && std::isfinite(d)) {
            total += d;
        }
    }
    char text[64];
    // Below 1e15 a double represents whole numbers exactly, so the plain form loses nothing.
    if (std::fabs(total) < 1e15 && total == std::floor(total)) {
        std::snprintf(text, sizeof(text), "%.0f", total);
    } else {
        std::snprintf(text, sizeof(text), "%.6f", total);
        std::string trimmed = text;
        // Six decimals are printed and the zeros at the end cut: "3.500000" becomes "3.5". A tiny
        // sum such as 0.0000001 prints as "0.000000", is cut to "0." and then loses the point as
        // well.
        trimmed.erase(trimmed.find_last_not_of('0') + 1);
        if (!trimmed.empty() && trimmed.back() == '.') {
            trimmed.pop_back();
        }
        return trimmed;
    }
    return text;
}

// Replaces {N} by item N of the message, {*} by all its items, {nN} by the number of values in
// item N, {ddztypeN} and {ddzvalueN} by the type code and main value of the Dou Di Zhu play in
// item N, {sumN} by the sum of item N's ","-values, {N:K} by value K of item N ("0" past its end),
// and {name} by the connection's counter of that name.
std::string substitute(const std::string& text, const ClientMessage& last, const std::map<std::string, long>& counters)
{
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        // A "{" with no "}" after it is ordinary text.
        const size_t close = text[i] == '{' ? text.find('}', i) : std::string::npos;
        if (close == std::string::npos) {
            out.push_back(text[i]);
            continue;
        }
        const std::string name = text.substr(i + 1, close - i - 1);
        // At most two digits are accepted, which keeps the later conversion to int within range.
        // The n and sum forms have the same bound.
        const bool number = !name.empty() && name.size() <= 2 && name.find_first_not_of("0123456789") == std::string::npos;
        const bool count = name.size() >= 2 && name.size() <= 3 && name[0] == 'n' &&
                           name.find_first_not_of("0123456789", 1) == std::string::npos;
        const bool sum = name.size() >= 4 && name.size() <= 5 && name.compare(0, 3, "sum") == 0 &&
                         name.find_first_not_of("0123456789", 3) == std::string::npos;
        const size_t colon = name.find(':');
        // Needs exactly one colon, one or two digits before it and at least one after it, so "1:0"
        // qualifies but ":0", "1:" and "1:2:3" do not.
        const bool value = colon != std::string::npos && colon > 0 && colon <= 2 && colon + 1 < name.size() &&
                           name.find_first_not_of("0123456789:") == std::string::npos &&
                           name.find(':', colon + 1) == std::string::npos;
        const auto counter = counters.find(name);
        // These two forms take a single digit, so they reach items 0 to 9 only.
        const bool ddz = (name.compare(0, 7, "ddztype") == 0 && name.size() == 8) ||
                         (name.compare(0, 8, "ddzvalue") == 0 && name.size() == 9);
        if (ddz && std::isdigit(static_cast<unsigned char>(name.back()))) {
            const size_t index = static_cast<size_t>(name.back() - '0');
            const DDZPlayName play = nameDDZPlay(index < last.items.size() ? last.items[index] : "");
            // Both names start with "ddz", so the fourth character tells them apart: "t" for the
            // type, "v" for the value.
            out += std::to_string(name[3] == 't' ? play.type : play.value);
        } else if (name == "*") {
            for (size_t k = 0; k < last.items.size(); ++k) {
                out += (k ? "&" : "") + last.items[k];
            }
        } else if (number || count) {
            const size_t index = static_cast<size_t>(std::stoi(name.substr(count ? 1 : 0)));
            // An item past the end reads as empty rather than failing, so {9} on a message of
            // three items inserts nothing and {n9} inserts 0.
            const std::string item = index < last.items.size() ? last.items[index] : "";
            out += count ? std::to_string(valueCount(item)) : item;
        } else if (sum || value) {
            const size_t index = static_cast<size_t>(std::stoi(name.substr(sum ? 3 : 0)));
            const std::vector<std::string> values = splitValues(index < last.items.size() ? last.items[index] : "");
            if (sum) {
                out += sumText(values);
            } else {
                const size_t k = static_cast<size_t>(std::stoul(name.substr(colon + 1)));
                out += k < values.size() && !values[k].empty() ? values[k] : "0";
            }
        } else if (counter != counters.end()) {
            // Counters are tried last, so a counter named like a built-in form, such as "n1",
            // cannot be reached here.
            out += std::to_string(counter->second);
        } else {
            // For an unknown name only the brace is copied and scanning goes on right behind it,
            // so a placeholder further in still works: in "{a{0}}" the inner {0} is replaced and
            // the outer braces stay.
            out.push_back(text[i]);
            continue;
        }
        // Jumps to the closing brace. Inserted text is not scanned again, so braces sent by the
        // client are not expanded.
        i = close;
    }
    return out;
}

} // namespace

// One client connection and the run of the script over it.
class GameServer::Connection {
public:
    // Takes ownership of fd, which stays open until the destructor closes it, whichever way run()
    // ends.
    Connection(GameServer& server, int fd) : server(server), fd(fd) {}
    ~Connection() { ::close(fd); }

    void run()
    {
        const std::vector<ScriptStep>& steps = server.script.steps;
        for (size_t index = 0; index < steps.size() && !server.stopping; ++index) {
            const ScriptStep& step = steps[index];
            // This side ended the connection, through a rule's close or after a failure already
            // recorded, so the remaining steps are dropped without a further failure.
            if (closed && closedByUs) {
                return;
            }
            // Once the client has left, a wait or a close can still be carried out, but a step
            // that needs the client or changes a counter counts as a failure.
            if (closed && step.kind != StepKind::Close && step.kind != StepKind::Wait) {
                server.fail(where(step) + "the client closed the connection before this step");
                return;
            }
            switch (step.kind) {
            case StepKind::Expect:
                if (!expect(step)) {
                    return;
                }
                break;
            case StepKind::Send:
            case StepKind::Raw:
            case StepKind::Set:
            case StepKind::Add:
            case StepKind::Mul:
                // Placeholders in a step refer to the message that satisfied the latest expect,
                // not to the latest one received.
                if (!perform(step, lastMatched)) {
                    return;
                }
                break;
            case StepKind::Wait:
                // Unlike a rule's pause, a wait in the script keeps reading, so rules go on
                // answering and messages gather in the backlog.
                pump(step.millis, nullptr);
                break;
            case StepKind::Close:
                server.log.write(server.script.name + ": closing the connection");
                return;
            }
        }
        // The script is done: keep answering by the rules until the client leaves.
        while (!closed && !server.stopping) {
            pump(kSliceMs, nullptr);
        }
    }

private:
    std::string where(const ScriptStep& step) const
    {
        return server.script.name + " line " + std::to_string(step.line) + ": ";
    }

    bool expect(const ScriptStep& step)
    {
        // Messages that came during a wait have met the rules already; the first that matches
        // satisfies the expect, the ones before it are passed over.
        while (!backlog.empty()) {
            const ClientMessage message = backlog.front();
            backlog.pop_front();
            if (step.pattern.matches(message)) {
                lastMatched = message;
                return true;
            }
        }
        // Nothing stored matched, so wait for new messages. On success handle() has already set
        // lastMatched.
        if (pump(server.script.expectTimeoutMs, &step.pattern)) {
            return true;
        }
        // A false result can also mean that the server is stopping or that this side closed.
        // Neither is reported here as a missing message.
        if (!server.stopping && !closedByUs) {
            server.fail(where(step) + "expected " + step.pattern.describe() +
                        (closed ? " but the client closed the connection" : " but it did not come"));
        }
        return false;
    }

    // Carries out one action, either a step of the script with lastMatched as its context or a
    // rule's action with the message that triggered it. False makes run() end the script; handle()
    // ignores the result and looks at the closed flag instead.
    bool perform(const ScriptStep& step, const ClientMessage& context)
    {
        // Reached only from a rule, since run() handles the script's own close. The socket is shut
        // down but not closed, because pump() may still be in its loop with this descriptor and
        // the destructor closes it later.
        if (step.kind == StepKind::Close) {
            server.log.write(server.script.name + ": closing the connection");
            ::shutdown(fd, SHUT_RDWR);
            closed = true;
            closedByUs = true;
            return false;
        }
        if (step.kind == StepKind::Wait) {
            // A rule's pause holds everything back; what the client sends meanwhile is handled after it.
            const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(step.millis);
            while (!server.stopping && std::chrono::steady_clock::now() < end) {
                // Sleeps in pieces of at most 10 ms so that a stop does not have to sit out a long
                // pause.
                std::this_thread::sleep_for(std::chrono::milliseconds(std::min(step.millis, 10)));
            }
            return true;
        }
        const std::string text = substitute(step.text, context, counters);
        if (step.kind == StepKind::Set || step.kind == StepKind::Add || step.kind == StepKind::Mul) {
            char* end = nullptr;
            const long value = std::strtol(text.c_str(), &end, 10);
            // strtol leaves end at the terminator for an empty text too, so emptiness needs its
            // own test. Text such as "12x" is caught by the second one.
            if (text.empty() || *end != '\0') {
                server.fail(where(step) + "the value " + text + " is not a number");
                return false;
            }
            // A counter not used before starts at 0, so adding 5 to it gives 5 and multiplying it
            // gives 0. The overflow builtins store their result through the reference and return
            // true if it did not fit.
            long& counter = counters[step.counter];
            if (step.kind == StepKind::Set) {
                counter = value;
            } else if (step.kind == StepKind::Mul ? __builtin_mul_overflow(counter, value, &counter)
                                                   : __builtin_add_overflow(counter, value, &counter)) {
                server.fail(where(step) + "the counter " + step.counter + " overflows");
                return false;
            }
            return true;
        }
        std::string bytes;
        if (step.kind == StepKind::Send) {
            server.log.write(server.script.name + " server> " + text);
            bytes = encodeServerMessage(text, server.cipher);
        } else {
            server.log.write(server.script.name + " server> raw " + std::to_string(text.size()) +
                             " bytes: " + printable(text));
            // Raw text skips the encoding, so a script can send bytes that are no proper message.
            bytes = text;
        }
        if (!writeAll(bytes)) {
            server.fail(where(step) + "could not write to the client");
            // Setting both flags makes run() stop here instead of reporting a second time that the
            // client has gone.
            closed = true;
            closedByUs = true;
            return false;
        }
        return true;
    }

    bool writeAll(const std::string& bytes)
    {
        size_t sent = 0;
        while (sent < bytes.size()) {
            // send() may take only part of the bytes, hence the loop. MSG_NOSIGNAL turns a write
            // to a closed connection into an error return; without it SIGPIPE would end the
            // process.
            const ssize_t n = ::send(fd, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
            if (n < 0 && errno == EINTR) {
                continue;
            }
            if (n <= 0) {
                return false;
            }
            sent += static_cast<size_t>(n);
        }
        return true;
    }

    // Reads and handles client messages for up to timeoutMs. With a pattern, returns true as soon
    // as a message matches it; without one, returns true when the time is up.
    bool pump(int timeoutMs, const MessagePattern* waitingFor)
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
        for (;;) {
            std::string text;
            // Whole messages are handled before the flags and the deadline are looked at. One read
            // can bring several, and those behind a match stay in the splitter for the next call.
            while (splitter.next(text)) {
                if (handle(text, waitingFor)) {
                    return true;
                }
            }
            // Only an unfinished message is left at this point, so the limit bounds what a client
            // can make the splitter hold without ending a message.
            if (splitter.pendingBytes() > 64 * 1024) {
                server.fail(server.script.name + ": the client sent over 64 KB without a NUL");
                closed = true;
                closedByUs = true;
            }
            if (closed || server.stopping) {
                return false;
            }
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                deadline - std::chrono::steady_clock::now()).count();
            // With a timeout of 0 the messages already split off are handled and the socket is not
            // read.
            if (left <= 0) {
                return waitingFor == nullptr;
            }
            pollfd entry{fd, POLLIN, 0};
            const int ready = ::poll(&entry, 1, static_cast<int>(std::min<long long>(left, kSliceMs)));
            // Covers both a slice without data and an interrupted poll. Going round again rechecks
            // the stop flag and the time left.
            if (ready <= 0) {
                continue;
            }
            char buffer[4096];
            const ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
            if (n < 0 && errno == EINTR) {
                continue;
            }
            // End of stream and read errors both count as the client leaving. closedByUs stays
            // false, which lets run() and expect() report it.
            if (n <= 0) {
                server.log.write(server.script.name + ": the client closed the connection");
                closed = true;
                continue;
            }
            splitter.feed(buffer, static_cast<size_t>(n));
        }
    }

    // One text from the client: rules first, then the awaited pattern. True when it matched.
    bool handle(const std::string& wire, const MessagePattern* waitingFor)
    {
        ClientMessage message;
        std::string error;
        if (!decodeClientFrame(wire, server.cipher, message, error)) {
            // A frame that does not decode is recorded as a failure, but the connection carries on
            // with the next one.
            server.fail(server.script.name + ": the client sent a bad frame (" + error + "): " + printable(wire));
            return false;
        }
        server.log.write(server.script.name + " client> " + loggable(message));
        for (const ScriptRule& rule : server.script.rules) {
            // An empty counter name means no condition. Otherwise equality is compared with the
            // negation: for value 2 a plain rule holds at 2 and a negated one at anything else.
            // The test runs after earlier rules have acted, so a rule that sets a counter to 1 can
            // enable a later rule for the same message.
            const bool holds = rule.counter.empty() || ((counters[rule.counter] == rule.value) != rule.negated);
            // All matching rules run, in script order, until one of them closes the connection.
            if (rule.pattern.matches(message) && holds && !closed) {
                perform(rule.action, message);
            }
        }
        // Stored only while no expect is waiting. A message that arrives during an expect and does
        // not match is seen by the rules and then dropped.
        if (waitingFor == nullptr) {
            if (backlog.size() >= kBacklogLimit) {
                backlog.pop_front();
            }
            backlog.push_back(message);
        } else if (waitingFor->matches(message)) {
            lastMatched = message;
            return true;
        }
        return false;
    }

    GameServer& server;
    int fd;
    FrameSplitter splitter;
    ClientMessage lastMatched;
    std::deque<ClientMessage> backlog;  // messages that came while no expect was waiting
    // Belongs to one connection, so the next client starts with no counters set.
    std::map<std::string, long> counters;
    // Alone, this flag means the client left. Together with closedByUs it means this side gave the
    // connection up.
    bool closed = false;
    bool closedByUs = false;
};

// Script and cipher are copied, but the log is kept by reference and must outlive the server.
GameServer::GameServer(const GameServerScript& script, const CipherSetting& cipher, PeerLog& log)
    : script(script), cipher(cipher), log(log)
{
}

// The thread polls listenFd, so it has to be joined before the descriptor is closed.
GameServer::~GameServer()
{
    stop();
    if (listenFd >= 0) {
        ::close(listenFd);
    }
}

bool GameServer::bind(std::string& error)
{
    listenFd = ::socket(AF_INET, SOCK_STREAM, 0);
    if (listenFd < 0) {
        error = "socket: " + std::string(std::strerror(errno));
        return false;
    }
    // Lets a new run take a fixed port again while connections of the previous run are still in
    // TIME_WAIT.
    const int yes = 1;
    ::setsockopt(listenFd, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(static_cast<uint16_t>(script.port));
    // Connections are served one after another, so further clients wait in the listen queue
    // meanwhile.
    if (::bind(listenFd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || ::listen(listenFd, 8) != 0) {
        error = "server " + script.name + " cannot listen on port " + std::to_string(script.port) + ": " +
                std::strerror(errno);
        return false;
    }
    // With port 0 the system picks a free port, and reading the address back is how boundPort
    // learns it.
    socklen_t length = sizeof address;
    ::getsockname(listenFd, reinterpret_cast<sockaddr*>(&address), &length);
    boundPort = ntohs(address.sin_port);
    return true;
}

// Call once, after a successful bind(): assigning over a thread that is still joinable would
// terminate the program.
void GameServer::start()
{
    thread = std::thread([this] { run(); });
}

// Can be called repeatedly, since a joined thread is no longer joinable. requestStop() sets the
// same flag without waiting for the thread.
void GameServer::stop()
{
    stopping = true;
    if (thread.joinable()) {
        thread.join();
    }
}

void GameServer::run()
{
    log.write(script.name + ": listening on 127.0.0.1:" + std::to_string(boundPort));
    while (!stopping && (script.connections == 0 || served < script.connections)) {
        pollfd entry{listenFd, POLLIN, 0};
        if (::poll(&entry, 1, kSliceMs) <= 0) {
            continue;
        }
        const int fd = ::accept(listenFd, nullptr, nullptr);
        if (fd < 0) {
            continue;
        }
        log.write(script.name + ": connection " + std::to_string(served + 1) + " accepted");
        {
            // The inner scope closes the socket before the connection is counted as served and
            // logged as ended.
            Connection connection(*this, fd);
            connection.run();
        }
        ++served;
        log.write(script.name + ": connection " + std::to_string(served) + " ended");
    }
    // Stays false when a stop cut the run short or when the script accepts any number of
    // connections.
    done = script.connections != 0 && served >= script.connections;
}

// Runs on the server's thread while failures() may be called from another, hence the mutex around
// the list.
void GameServer::fail(const std::string& message)
{
    log.write("FAIL " + message);
    std::lock_guard<std::mutex> lock(failureMutex);
    failureList.push_back(message);
}

std::vector<std::string> GameServer::failures(bool atEnd) const
{
    std::vector<std::string> list;
    {
        std::lock_guard<std::mutex> lock(failureMutex);
        list = failureList;
    }
    // The shortfall goes into the returned copy only, so repeated calls do not pile it up. A
    // script without steps may go unvisited without complaint.
    if (atEnd && script.connections != 0 && served < script.connections && !script.steps.empty()) {
        list.push_back(script.name + ": served " + std::to_string(served) + " of " +
                       std::to_string(script.connections) + " connections before the end");
    }
    return list;
}

} // namespace qixpeer
