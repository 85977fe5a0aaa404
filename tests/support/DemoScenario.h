#pragma once
// The demo's scenario (tests/scenarios/demo.peer) as the tests run it: every address on a free
// port, no waits, the keys the tests use.
#include "peer/Peer.h"
#include "peer/Scenario.h"

#include <memory>
#include <string>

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
