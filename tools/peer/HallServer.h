#pragma once
#include "peer/PeerLog.h"
#include "peer/Scenario.h"

#include <map>
#include <memory>
#include <string>
#include <thread>

namespace httplib {
class Server;
}

namespace qixpeer {

// The hall's web service on one address (the main or the backup port), answering each POST
// action from the scenario and checking the login record against the scenario's accounts.
class HallServer {
public:
    HallServer(const HallScript& script, bool backup, const std::string& loginKey, PeerLog& log);
    ~HallServer();
    HallServer(const HallServer&) = delete;
    HallServer& operator=(const HallServer&) = delete;

    // Game-server names of the scenario and their bound ports, for the room lists.
    void setServerPorts(const std::map<std::string, int>& ports) { serverPorts = ports; }

    bool bind(int port, std::string& error);
    void start();
    void stop();
    int port() const { return boundPort; }

    // The replies, also used directly by tests.
    std::string answerLogin(const std::string& body) const;
    std::string answerAction(const std::string& body) const;
    std::string roomList(const std::string& gid) const;

private:
    const std::string* overrideFor(const std::string& action) const;
    int statusFor(const std::string& action) const;
    std::string label() const { return backup ? "hall backup" : "hall main"; }

    HallScript script;
    bool backup;
    std::string loginKey;
    PeerLog& log;
    std::map<std::string, int> serverPorts;
    std::unique_ptr<httplib::Server> http;
    std::thread thread;
    int boundPort = 0;
};

} // namespace qixpeer
