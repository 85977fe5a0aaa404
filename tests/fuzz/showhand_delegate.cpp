// Fuzzes the show-hand delegate: lines of server messages ("cmd@items") fed in turn to the
// delegate, with a scene behind its callback interface that does nothing; between messages the
// player's bet and card change go out when a turn or an offer allows one, and every seat's cards
// are read. Seats, counts, card lists and amounts out of range included.
#include "FuzzMessages.h"

#include "SH/SHGameDelegate.h"
#include "SH/SHQuietSceneCallback.h"
#include "common/CocosNet/CCMessage.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::quietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    SHQuietSceneCallback scene;
    SHGameDelegate delegate(&scene);
    fuzz::forEachLine(data, size, fuzz::kEveryLine, [&](const std::string&, cocos2d::CCMessage* message) {
        if (message)
            delegate.onMessageReceived(message);
        if (delegate.takeBet())
            delegate.sendBet(delegate.getRoomInfo().getShowHandAmount());
        if (delegate.takeChange())
            delegate.sendChangeCard(true);
        for (int seat = -1; seat <= 5; ++seat) {
            const SHPlayerInfo& info = delegate.getPlayerInfo(seat);
            for (int card = -1; card < info.getCardCount() + 1; ++card)
                (void)info.getCard(card);
        }
    });
    delegate.onDisconnected();
    return 0;
}
