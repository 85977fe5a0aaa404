#pragma once
// Pointing the session at a scripted peer's game server (tests and benchmarks alike).
#include "GameHall/PlatformInfo.h"
#include "peer/Peer.h"

#include <string>

// Points the session at the running peer's game server `server`: room `roomId`, player "demo"
// with `sessionKey`.
inline void pointSessionAt(const qixpeer::Peer& peer, const std::string& server, const char* roomId,
                           const char* sessionKey)
{
    PlatformInfo* session = PlatformInfo::getInstance();
    session->setIp("127.0.0.1");
    session->setPort(peer.serverPort(server));
    session->setRoomId(roomId);
    session->setUid("demo");
    session->setKey(sessionKey);
}
