#pragma once
// The demo's scenario (tests/scenarios/demo.peer) as the tests run it: every address on a free
// port, no waits, the keys the tests use.
#include "peer/Peer.h"
#include "peer/Scenario.h"

#include <fstream>
#include <memory>
#include <string>
#include <vector>

// The demo's scenario as ./run.sh plays it (its waits and keys as the file has them), every fixed
// port moved to a free one; `backupPort` for the backup hall: 0 a free one, -1 none.
inline bool loadDemoScenarioOnFreePorts(qixpeer::Scenario& scenario, std::string& error, int backupPort)
{
    if (!qixpeer::loadScenarioFile(QIX_SOURCE_DIR "/tests/scenarios/demo.peer", scenario, error))
        return false;
    scenario.hall.mainPort = 0;
    scenario.hall.backupPort = backupPort;
    for (qixpeer::GameServerScript& server : scenario.servers)
        server.port = 0;
    return true;
}

inline bool loadDemoScenario(qixpeer::Scenario& scenario, std::string& error)
{
    if (!loadDemoScenarioOnFreePorts(scenario, error, 0))
        return false;
    scenario.pacePercent = 0;
    scenario.cipher.socketKey = "unused";
    scenario.loginKey = "unused";
    return true;
}

// The demo's peer started quietly on free ports; null, with `error` said, when it cannot start.
inline std::unique_ptr<qixpeer::Peer> startDemoPeer(std::string& error)
{
    qixpeer::Scenario scenario;
    if (!loadDemoScenario(scenario, error))
        return nullptr;
    auto peer = std::make_unique<qixpeer::Peer>(scenario);
    peer->logger().setQuiet(true);
    if (!peer->start(error))
        return nullptr;
    return peer;
}

// The lines of the demo's section of game server `name` (comments and blank lines left out), as
// the file has them: for tests that read what the scripts deal and pay.
inline std::vector<std::string> demoSectionLines(const std::string& name)
{
    std::ifstream file(QIX_SOURCE_DIR "/tests/scenarios/demo.peer");
    std::vector<std::string> lines;
    bool inside = false;
    for (std::string line; std::getline(file, line);) {
        if (line.rfind("[", 0) == 0)
            inside = line == "[server " + name + "]";
        else if (inside && !line.empty() && line[0] != '#')
            lines.push_back(line);
    }
    return lines;
}
