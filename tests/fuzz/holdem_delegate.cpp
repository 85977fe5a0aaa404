// Fuzzes the hold'em delegate: lines of server messages ("cmd@items") fed in turn to the delegate,
// with a scene behind its callback interface that does nothing; between messages the bar's bets
// go out when a turn allows one. Seats, counts, cards and amounts out of range included.
#include "DZ/DZGameDelegate.h"
#include "DZ/DZQuietSceneCallback.h"
#include "base/ccLog.h"
#include "common/CocosNet/CCMessage.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    cocos2d::setLogFile("/dev/null");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    DZQuietSceneCallback scene;
    DZGameDelegate delegate(&scene);
    std::string input(reinterpret_cast<const char*>(data), size);
    size_t start = 0;
    while (start <= input.size()) {
        size_t end = input.find('\n', start);
        if (end == std::string::npos)
            end = input.size();
        const std::string line = input.substr(start, end - start);
        cocos2d::CCMessage message;
        if (message.parse(line.c_str(), '@', '&'))
            delegate.onMessageReceived(&message);
        if (delegate.isBetOpen())
            delegate.sendBet(static_cast<float>(std::atof(line.c_str())));
        for (int seat = -1; seat <= 5; ++seat)
            if (const DZPlayerInfo* info = delegate.getPlayerInfo(seat))
                (void)info->getHoleCard(seat);
        start = end + 1;
    }
    delegate.onDisconnected();
    return 0;
}
