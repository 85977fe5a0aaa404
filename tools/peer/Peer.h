#pragma once
#include "peer/GameServer.h"
#include "peer/HallServer.h"
#include "peer/PeerLog.h"
#include "peer/Scenario.h"

#include <chrono>
#include <memory>
#include <string>
#include <vector>

namespace qixpeer {

// The whole scripted peer of one scenario: the hall on its main and backup ports and every game
// server, each on a thread of its own. A test starts it in-process (ports 0 pick free ports and
// the chosen ones are read back); the qixpeer_server program runs it as a process.
class Peer {
public:
    explicit Peer(Scenario scenario);
    ~Peer();
    Peer(const Peer&) = delete;
    Peer& operator=(const Peer&) = delete;

    // Reads the keys (unless the scenario set them), binds every port and starts serving.
    bool start(std::string& error);
    // Blocks until every game server with a counted number of connections is done, or until the
    // scenario's time-out; then stops everything. True when nothing failed.
    bool wait();
    // True once every game server with a counted number of connections has served them; a test
    // that drives the client's frames itself polls this between frames, then calls wait().
    bool finished() const;
    // Stops at once; failures stay readable.
    void stop();

    int hallPort(bool backup = false) const;
    int serverPort(const std::string& name) const;  // -1 for an unknown name
    std::vector<std::string> failures() const;
    std::vector<std::string> transcript() const { return log.lines(); }
    PeerLog& logger() { return log; }
    const Scenario& scenario() const { return script; }

private:
    Scenario script;
    PeerLog log;
    std::unique_ptr<HallServer> mainHall;
    std::unique_ptr<HallServer> backupHall;
    std::vector<std::unique_ptr<GameServer>> servers;
    std::chrono::steady_clock::time_point startTime;
    bool stopped = false;
    bool timedOut = false;
};

} // namespace qixpeer
