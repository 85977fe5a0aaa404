#pragma once
#include "peer/Peer.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <unistd.h>

// Keys of the tests' own deployment; the client's real keys stay in its deployment file.
inline const char* testSocketKey() { return "testsock001"; }
inline const char* testLoginKey() { return "testrecord0001"; }

// Parses the scenario text, sets the test keys and starts the peer on its (free) ports.
inline std::unique_ptr<qixpeer::Peer> startPeer(const std::string& text, char mode = '0')
{
    qixpeer::Scenario scenario;
    std::string error;
    EXPECT_TRUE(qixpeer::parseScenario(text, scenario, error)) << error;
    scenario.cipher.mode = mode;
    scenario.cipher.socketKey = testSocketKey();
    scenario.loginKey = testLoginKey();
    auto peer = std::make_unique<qixpeer::Peer>(scenario);
    peer->logger().setQuiet(true);
    EXPECT_TRUE(peer->start(error)) << error;
    return peer;
}

// The peer program of this build, next to the test programs' folder: build/tools/qixpeer_server.
inline std::string peerProgramPath()
{
    char self[4096] = {};
    const ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
    std::string path(self, n > 0 ? static_cast<size_t>(n) : 0);
    path = path.substr(0, path.rfind('/')); // build/tests
    return path.substr(0, path.rfind('/')) + "/tools/qixpeer_server";
}

inline std::string joined(const std::vector<std::string>& lines)
{
    std::string all;
    for (const std::string& line : lines) {
        all += line + "\n";
    }
    return all;
}
