// Fuzzes the hold'em delegate: lines of server messages ("cmd@items") fed in turn to the delegate,
// with a scene behind its callback interface that does nothing; between messages the bar's bets
// go out when a turn allows one. Seats, counts, cards and amounts out of range included.
#include "FuzzMessages.h"

#include "DZ/DZGameDelegate.h"
#include "DZ/DZQuietSceneCallback.h"
#include "common/CocosNet/CCMessage.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::quietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    DZQuietSceneCallback scene;
    DZGameDelegate delegate(&scene);
    fuzz::forEachLine(data, size, fuzz::kEveryLine, [&](const std::string& line, cocos2d::CCMessage* message) {
        if (message)
            delegate.onMessageReceived(message);
        if (delegate.isBetOpen())
            delegate.sendBet(static_cast<float>(std::atof(line.c_str())));
        for (int seat = -1; seat <= 5; ++seat)
            if (const DZPlayerInfo* info = delegate.getPlayerInfo(seat))
                (void)info->getHoleCard(seat);
    });
    delegate.onDisconnected();
    return 0;
}
