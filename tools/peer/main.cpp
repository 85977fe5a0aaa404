// qixpeer_server: serves one scenario file (the hall and its game servers on 127.0.0.1) and exits
// when the scenario ends or its time-out passes: 0 when everything went as scripted, 1 when an
// expected command did not come or the client sent a bad frame, 2 when it could not start.
#include "support/PrivateWritablePath.h"
#include "peer/Peer.h"

#include <cstdio>
#include <cstring>
#include <string>

int main(int argc, char** argv)
{
    usePrivateWritablePath();
    std::string scenarioPath;
    std::string deploymentPath;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--deployment") == 0 && i + 1 < argc) {
            deploymentPath = argv[++i];
        } else if (scenarioPath.empty() && argv[i][0] != '-') {
            scenarioPath = argv[i];
        } else {
            scenarioPath.clear();
            break;
        }
    }
    if (scenarioPath.empty()) {
        std::fprintf(stderr, "usage: qixpeer_server [--deployment deployment.json] scenario-file\n");
        return 2;
    }
    qixpeer::Scenario scenario;
    std::string error;
    if (!qixpeer::loadScenarioFile(scenarioPath, scenario, error)) {
        std::fprintf(stderr, "qixpeer_server: %s\n", error.c_str());
        return 2;
    }
    if (!deploymentPath.empty()) {
        scenario.deploymentPath = deploymentPath;
    }
    qixpeer::Peer peer(std::move(scenario));
    if (!peer.start(error)) {
        std::fprintf(stderr, "qixpeer_server: %s\n", error.c_str());
        return 2;
    }
    if (peer.hallPort(false) > 0) {
        std::printf("hall main %d\n", peer.hallPort(false));
    }
    if (peer.hallPort(true) > 0) {
        std::printf("hall backup %d\n", peer.hallPort(true));
    }
    for (const qixpeer::GameServerScript& server : peer.scenario().servers) {
        std::printf("server %s %d\n", server.name.c_str(), peer.serverPort(server.name));
    }
    std::printf("ready\n");
    std::fflush(stdout);
    const bool ok = peer.wait();
    for (const std::string& failure : peer.failures()) {
        std::fprintf(stderr, "qixpeer_server: FAIL %s\n", failure.c_str());
    }
    return ok ? 0 : 1;
}
