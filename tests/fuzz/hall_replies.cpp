// Fuzzes the readers of the hall web service's replies: login, rooms, user information, the user
// notice and the log form of any reply.  The first byte picks the reader.
#include "FuzzMessages.h"

#include "GameHall/HallProtocol.h"
#include "platform/SystemBrowser.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::quietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    const std::string body(reinterpret_cast<const char*>(data + 1), size - 1);
    switch (data[0] % 6) {
    case 0: hallprotocol::parseLoginReply(body); break;
    case 1: {
        std::vector<HALLRoomInfo> rooms;
        hallprotocol::parseRoomList(body, rooms);
        if (rooms.size() > hallprotocol::kMostRooms)
            __builtin_trap();
        for (const HALLRoomInfo& room : rooms)
            if (room.Port < 1 || room.Port > 65535 || room.id <= 0)
                __builtin_trap();
        break;
    }
    case 2: {
        hallprotocol::UserInfo info;
        hallprotocol::parseUserInfo(body, info);
        break;
    }
    case 3: hallprotocol::parseUserNotice(body); break;
    case 4:
        // A successful login's key never reaches the log.
        if (hallprotocol::parseLoginReply(body).success &&
            hallprotocol::loggableBody("http_login", body) != "{\"success\":true,\"msg\":\"***\"}")
            __builtin_trap();
        break;
    default:
        if (hallprotocol::loggableBody("post_getnotice", body).size() > 240)
            __builtin_trap();
        cocos2d::isWebAddress(body);
        break;
    }
    return 0;
}
