#pragma once
#include "peer/PeerLog.h"
#include "peer/Scenario.h"

#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace qixpeer {

// One scripted game server on a TCP port of 127.0.0.1. It serves its connections one after the
// other on a thread of its own, running the script's steps and rules on each.
class GameServer {
public:
    GameServer(const GameServerScript& script, const CipherSetting& cipher, PeerLog& log);
    ~GameServer();
    GameServer(const GameServer&) = delete;
    GameServer& operator=(const GameServer&) = delete;

    bool bind(std::string& error);
    void start();
    void requestStop() { stopping = true; }
    void stop();

    const std::string& name() const { return script.name; }
    int port() const { return boundPort; }
    // True once it has served all the connections its script asks for (never for "any number").
    bool finished() const { return done.load(); }
    bool servesForever() const { return script.connections == 0; }
    // What went wrong so far, including a script still waiting for its first connection.
    std::vector<std::string> failures(bool atEnd) const;

private:
    class Connection;

    void run();
    void fail(const std::string& message);

    GameServerScript script;
    CipherSetting cipher;
    PeerLog& log;
    int listenFd = -1;
    int boundPort = 0;
    std::thread thread;
    std::atomic<bool> stopping{false};
    std::atomic<bool> done{false};
    std::atomic<int> served{0};
    mutable std::mutex failureMutex;
    std::vector<std::string> failureList;
};

} // namespace qixpeer
