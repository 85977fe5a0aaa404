/*
 * Runs one scripted scenario from key loading to verdict. Control goes through start(), then
 * wait() or a caller's own polling of finished(), then stop(), which the destructor also calls.
 * start() works in a fixed order: game servers bind first, because the hall needs their real
 * ports, and no thread is started until every bind has succeeded. The game servers and both halls
 * are handed the same log.
 */
#include "peer/Peer.h"

#include "peer/DeploymentFile.h"

#include <map>
#include <thread>

namespace qixpeer {

Peer::Peer(Scenario scenario) : script(std::move(scenario)) {}

Peer::~Peer()
{
    stop();
}

// Call this once per Peer: it scales the waits in the stored script and appends to servers, so a
// second call would do both again. On failure error tells why, and nothing has begun serving.
bool Peer::start(std::string& error)
{
    if (script.cipher.socketKey.empty() || script.loginKey.empty()) {
        const std::string path = script.deploymentPath.empty() ? defaultDeploymentPath() : script.deploymentPath;
        if (!readDeploymentKeys(path, script.cipher.socketKey, script.loginKey, error)) {
            return false;
        }
    }
    for (GameServerScript& serverScript : script.servers) {
        for (ScriptStep& step : serverScript.steps) {
            // The product needs 64 bits: a wait of 3600000 ms at pace 1000 gives 3600000000 before
            // the division. A wait of 500 at pace 150 becomes 750; fractions are dropped.
            step.millis = static_cast<int>(static_cast<long long>(step.millis) * script.pacePercent / 100);
        }
        for (ScriptRule& rule : serverScript.rules) {
            rule.action.millis = static_cast<int>(static_cast<long long>(rule.action.millis) * script.pacePercent / 100);
        }
    }
    std::map<std::string, int> ports;
    for (const GameServerScript& serverScript : script.servers) {
        servers.push_back(std::make_unique<GameServer>(serverScript, script.cipher, log));
        if (!servers.back()->bind(error)) {
            return false;
        }
        // Read after bind, since a scripted port of 0 is replaced by the one picked.
        ports[serverScript.name] = servers.back()->port();
    }
    for (const HallRoom& room : script.hall.rooms) {
        // The parser takes a room's last fixed word as a server name when it is no valid port, so
        // a mistyped name or a port such as 70000 ends up here.
        if (!room.server.empty() && ports.count(room.server) == 0) {
            error = "room " + room.id + " names the server " + room.server + ", which the scenario lacks";
            return false;
        }
    }
    if (script.hall.enabled) {
        mainHall = std::make_unique<HallServer>(script.hall, false, script.loginKey, log);
        mainHall->setServerPorts(ports);
        if (!mainHall->bind(script.hall.mainPort, error)) {
            return false;
        }
        if (script.hall.backupPort >= 0) {
            backupHall = std::make_unique<HallServer>(script.hall, true, script.loginKey, log);
            backupHall->setServerPorts(ports);
            if (!backupHall->bind(script.hall.backupPort, error)) {
                return false;
            }
        }
    }
    for (auto& server : servers) {
        server->start();
    }
    if (mainHall) {
        mainHall->start();
    }
    if (backupHall) {
        backupHall->start();
    }
    startTime = std::chrono::steady_clock::now();
    return true;
}

// Servers that serve forever are left out. With no others the result stays false, so wait() then
// runs until the time-out.
bool Peer::finished() const
{
    bool counted = false;
    bool allDone = true;
    for (const auto& server : servers) {
        if (!server->servesForever()) {
            counted = true;
            allDone = allDone && server->finished();
        }
    }
    return counted && allDone;
}

bool Peer::wait()
{
    // Counted from the end of start(), so time a test spends before calling wait() is used up too.
    const auto deadline = startTime + std::chrono::seconds(script.timeoutSeconds);
    for (;;) {
        if (finished()) {
            log.write("scenario ended");
            break;
        }
        if (std::chrono::steady_clock::now() >= deadline) {
            log.write("time-out of " + std::to_string(script.timeoutSeconds) + " s reached");
            timedOut = true;
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    // Must precede failures(), which passes the stopped flag on to each server.
    stop();
    const std::vector<std::string> list = failures();
    log.write(list.empty() ? "result: ok" : "result: " + std::to_string(list.size()) + " failure(s)");
    return list.empty();
}

void Peer::stop()
{
    if (stopped) {
        return;
    }
    stopped = true;
    // Every server is asked to end before the first stop() call, so none waits for its request
    // behind another.
    for (auto& server : servers) {
        server->requestStop();
    }
    for (auto& server : servers) {
        server->stop();
    }
    if (mainHall) {
        mainHall->stop();
    }
    if (backupHall) {
        backupHall->stop();
    }
}

int Peer::hallPort(bool backup) const
{
    const HallServer* hall = backup ? backupHall.get() : mainHall.get();
    return hall ? hall->port() : -1;
}

int Peer::serverPort(const std::string& name) const
{
    for (const auto& server : servers) {
        if (server->name() == name) {
            return server->port();
        }
    }
    return -1;
}

std::vector<std::string> Peer::failures() const
{
    std::vector<std::string> list;
    for (const auto& server : servers) {
        for (const std::string& failure : server->failures(stopped)) {
            list.push_back(failure);
        }
    }
    return list;
}

} // namespace qixpeer
