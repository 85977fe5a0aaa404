/*
 * Serves the hall's HTTP interface on one loopback port, as either the main or the backup address.
 * Each request is logged with its secrets masked and then answered from the scenario, where a
 * fixed reply takes precedence over a computed one. Logins are checked by decoding the record and
 * comparing it with the accounts, and room lists are built from the rooms and the game servers'
 * ports. bind() registers the handlers and takes the port, start() runs the listening loop on a
 * thread, and stop() ends and joins it. The server ports have to be set before requests arrive.
 */
#include "peer/HallServer.h"

#include "peer/LoginRecord.h"
#include "peer/WireText.h"

#include <chrono>
#include <httplib.h>
#include <memory>

namespace qixpeer {

namespace {

// Escapes only the quote and the backslash, so a"b becomes "a\"b". Bytes of UTF-8 text go through
// unchanged.
std::string jsonString(const std::string& text)
{
    std::string out = "\"";
    for (char c : text) {
        if (c == '"' || c == '\\') {
            out.push_back('\\');
        }
        out.push_back(c);
    }
    return out + "\"";
}

// Request bodies as the log shows them: session keys and the login record left out.
std::string maskedBody(const std::string& body)
{
    std::string out;
    for (const std::string& pair : splitText(body, '&')) {
        const size_t eq = pair.find('=');
        // Without "=" the position is npos and the whole pair is taken as the name; such a pair is
        // kept as it is. For example "uid=7&key=abc" is logged as "uid=7&key=***".
        const std::string name = pair.substr(0, eq);
        out += out.empty() ? "" : "&";
        out += (name == "key" || name == "p") && eq != std::string::npos ? name + "=***" : pair;
    }
    return out;
}

std::string shortened(const std::string& text)
{
    // Counts bytes, not characters. Only the log line is cut, never the reply itself.
    return text.size() > 300 ? text.substr(0, 300) + "..." : text;
}

// Replies go out as they stand: the library would otherwise compress text for a client that
// accepts it, which for a list of a megabyte costs seconds of the peer's time, long enough under
// a busy machine for the client's request to time out before its size limit is met.
void setUncompressed(httplib::Response& response, std::string body, const char* type)
{
    if (body.empty()) {
        response.set_content(body, type); // nothing to compress; a provider of no bytes leaves the reply unfinished
        return;
    }
    // The provider is called after the handler has returned, when the body parameter no longer
    // exists, so the lambda shares ownership of the text.
    auto shared = std::make_shared<const std::string>(std::move(body));
    response.set_content_provider(shared->size(), type,
                                  [shared](size_t offset, size_t length, httplib::DataSink& sink) {
                                      return sink.write(shared->data() + offset, length);
                                  });
}

} // namespace

HallServer::HallServer(const HallScript& script, bool backup, const std::string& loginKey, PeerLog& log)
    : script(script), backup(backup), loginKey(loginKey), log(log), http(std::make_unique<httplib::Server>())
{
}

// The handlers use this object from the server's threads, so serving has to end before its members
// are destroyed.
HallServer::~HallServer()
{
    stop();
}

// Looks in the replies for this address first and then in those common to both. The returned
// pointer refers into the script's map; null means that no reply is fixed.
const std::string* HallServer::overrideFor(const std::string& action) const
{
    const std::map<std::string, std::string>& own = backup ? script.backupReplies : script.mainReplies;
    auto found = own.find(action);
    if (found != own.end()) {
        return &found->second;
    }
    found = script.replies.find(action);
    return found != script.replies.end() ? &found->second : nullptr;
}

// Same order as overrideFor(): own address, common table, then 200.
int HallServer::statusFor(const std::string& action) const
{
    const std::map<std::string, int>& own = backup ? script.backupStatuses : script.mainStatuses;
    auto found = own.find(action);
    if (found != own.end()) {
        return found->second;
    }
    found = script.statuses.find(action);
    return found != script.statuses.end() ? found->second : 200;
}

std::string HallServer::answerLogin(const std::string& body) const
{
    // A fixed reply skips the record check entirely, so even an unreadable login gets it.
    if (const std::string* fixed = overrideFor("login")) {
        log.write(label() + ": login answered with the scenario's fixed reply");
        return *fixed;
    }
    LoginRecord record;
    std::string error;
    if (!decodeLoginBody(body, loginKey, record, error)) {
        log.write(label() + ": login record not readable (" + error + "), refused");
        // An unreadable record, a wrong password and an unknown account all get the same refusal
        // text; only the log tells them apart.
        return "{\"success\":false,\"msg\":" + jsonString(script.refuseText) + "}";
    }
    for (const HallAccount& account : script.accounts) {
        if (account.name == record.account) {
            // The record carries a digest instead of the password, so the scenario's password is
            // hashed the same way. The comparison is case-sensitive and expects upper-case hex.
            if (md5UpperHex(account.password) == record.passwordDigest) {
                log.write(label() + ": login of " + record.account + " accepted");
                return "{\"success\":true,\"msg\":" + jsonString(account.sessionKey) + "}";
            }
            log.write(label() + ": login of " + record.account + " refused: wrong password");
            return "{\"success\":false,\"msg\":" + jsonString(script.refuseText) + "}";
        }
    }
    log.write(label() + ": login of " + record.account + " refused: unknown account");
    return "{\"success\":false,\"msg\":" + jsonString(script.refuseText) + "}";
}

std::string HallServer::roomList(const std::string& gid) const
{
    const auto literal = script.roomBodies.find(gid);
    // A body written out in the scenario is returned exactly as it stands, without the brackets
    // added below.
    if (literal != script.roomBodies.end()) {
        return literal->second;
    }
    std::string list;
    for (const HallRoom& room : script.rooms) {
        if (room.gid != gid) {
            continue;
        }
        int port = room.port;
        // A room tied to a named game server takes the port that server was bound to, whatever its
        // own port field says. A name missing from the table gives port 0.
        if (!room.server.empty()) {
            const auto found = serverPorts.find(room.server);
            port = found != serverPorts.end() ? found->second : 0;
        }
        list += list.empty() ? "" : ",";
        // The id, antes, limitpoint and roomtype go in unquoted, so the scenario has to give them
        // as valid JSON values.
        list += "{\"id\":" + room.id + ",\"name\":" + jsonString(room.name) + ",\"antes\":" + room.antes +
                ",\"limitpoint\":" + room.limitpoint + ",\"roomtype\":" + room.roomtype +
                ",\"race_time\":" + jsonString(room.raceTime) + ",\"Port\":" + std::to_string(port) +
                ",\"IP\":" + jsonString(room.ip);
        // The field is left out altogether when empty, since nothing after the colon would break
        // the JSON.
        if (!room.raceStatus.empty()) {
            list += ",\"race_status\":" + room.raceStatus;
        }
        list += "}";
    }
    // The client drops one character on each side of the array.
    return "([" + list + "])";
}

std::string HallServer::answerAction(const std::string& body) const
{
    const std::string action = formValue(body, "action");
    // Comes before the fixed replies, so those are withheld from an unknown session too. A body
    // without a key, such as a request made before login, is not checked.
    if (script.strictSessions && body.find("key=") != std::string::npos) {
        const std::string uid = formValue(body, "uid");
        const std::string key = formValue(body, "key");
        bool known = false;
        for (const HallAccount& account : script.accounts) {
            known = known || (account.name == uid && account.sessionKey == key);
        }
        if (!known) {
            log.write(label() + ": " + action + " with a uid and key of no session, answered empty");
            return "";
        }
    }
    if (const std::string* fixed = overrideFor(action)) {
        return *fixed;
    }
    if (action == "getrooms") {
        return roomList(formValue(body, "gid"));
    }
    // An action the scenario does not mention gets an empty body, with status 200 unless another
    // is set for it.
    return "";
}

bool HallServer::bind(int port, std::string& error)
{
    http->Post("/data/login.ashx", [this](const httplib::Request& request, httplib::Response& response) {
        log.write(label() + " request> login " + maskedBody(request.body));
        const std::string reply = answerLogin(request.body);
        // The message of a successful login is the session key, so the log shows a fixed masked
        // text instead.
        log.write(label() + " reply> " + (reply.find("\"success\":true") != std::string::npos
                                               ? std::string("{\"success\":true,\"msg\":\"***\"}")
                                               : shortened(reply)));
        response.status = statusFor("login");
        setUncompressed(response, reply, "text/plain; charset=utf-8");
    });
    http->Post("/data/client_data.ashx", [this](const httplib::Request& request, httplib::Response& response) {
        log.write(label() + " request> " + maskedBody(request.body));
        const std::string reply = answerAction(request.body);
        // The status is looked up apart from the reply, so a scenario can pair an error status
        // with any body.
        response.status = statusFor(formValue(request.body, "action"));
        log.write(label() + " reply> " + (response.status != 200 ? "status " + std::to_string(response.status) + " " : "") +
                  shortened(reply));
        setUncompressed(response, reply, "text/plain; charset=utf-8");
    });
    // The hall's web pages open in the player's browser; the peer answers them with a short page.
    http->Get(R"(/[A-Za-z0-9_]+\.aspx)", [this](const httplib::Request& request, httplib::Response& response) {
        log.write(label() + " page> " + request.path);
        // The route admits only letters, digits and underscores before ".aspx", so the path can go
        // into the page unescaped. substr(1) drops the leading slash.
        setUncompressed(response, "<html><head><meta charset=\"utf-8\"></head><body><p>" + request.path.substr(1) +
                                      ": 这是本地演示大厅，没有网页。</p></body></html>",
                        "text/html; charset=utf-8");
    });
    // Port 0 asks for any free port. A failure leaves boundPort at 0 or below in both branches,
    // which the check after them catches.
    if (port == 0) {
        boundPort = http->bind_to_any_port("127.0.0.1");
    } else if (http->bind_to_port("127.0.0.1", port)) {
        boundPort = port;
    }
    if (boundPort <= 0) {
        error = label() + " cannot listen on port " + std::to_string(port);
        return false;
    }
    return true;
}

void HallServer::start()
{
    log.write(label() + ": listening on http://127.0.0.1:" + std::to_string(boundPort) + "/");
    // listen_after_bind() blocks until http->stop(), so it needs its own thread and a bind() that
    // succeeded.
    thread = std::thread([this] { http->listen_after_bind(); });
}

void HallServer::stop()
{
    if (thread.joinable()) {
        // A stop before the listening loop has begun would be lost, so wait for it first.
        for (int i = 0; i < 2000 && !http->is_running(); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        // The wait above gives up after 2000 sleeps of 1 ms, about two seconds. Joining then makes
        // a second stop() do nothing.
        http->stop();
        thread.join();
    }
}

} // namespace qixpeer
