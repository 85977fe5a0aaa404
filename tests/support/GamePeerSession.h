#pragma once
// Starting the scripted peer for a game table's test and pointing the session at its game server.
#include "peer/Peer.h"
#include "peer/Scenario.h"
#include "support/SessionAtPeer.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

// The scenario `file` of tests/scenarios, or the reason it cannot be read.
inline ::testing::AssertionResult loadTestScenario(const std::string& file, qixpeer::Scenario& scenario)
{
    std::string error;
    if (qixpeer::loadScenarioFile(QIX_TEST_DATA_DIR "/scenarios/" + file, scenario, error))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << error;
}

// Starts `peer` on `scenario` (its socket key `socketKey`, its hall login left unused) and points
// the session at the peer's game server `server`: room `roomId`, player "demo" with `sessionKey`.
// A fatal failure where the peer does not start: callers wrap the call in ASSERT_NO_FATAL_FAILURE.
inline void startGamePeer(std::unique_ptr<qixpeer::Peer>& peer, qixpeer::Scenario scenario, const std::string& socketKey,
                          const std::string& server, const char* roomId, const char* sessionKey)
{
    std::string error;
    scenario.cipher.socketKey = socketKey;
    scenario.loginKey = "unused";
    peer = std::make_unique<qixpeer::Peer>(scenario);
    ASSERT_TRUE(peer->start(error)) << error;
    pointSessionAt(*peer, server, roomId, sessionKey);
}
