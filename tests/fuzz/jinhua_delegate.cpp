// Fuzzes the Zha Jin Hua delegate: lines of server messages ("cmd@items") fed in turn to the
// delegate, with a scene behind its callback interface that does nothing; between messages the
// player's bet, look and comparison go out and every seat's record is read. Seats, counts, cards
// and amounts out of range included.
#include "FuzzMessages.h"

#include "JH/JHGameDelegate.h"
#include "JH/JHQuietSceneCallback.h"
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
    JHQuietSceneCallback scene;
    JHGameDelegate delegate(&scene);
    fuzz::forEachLine(data, size, fuzz::kEveryLine, [&](const std::string&, cocos2d::CCMessage* message) {
        if (message)
            delegate.onMessageReceived(message);
        const JHRoomInfo& room = delegate.getRoomInfo();
        if (room.getTurnSeat() == room.getMySeat()) {
            delegate.sendBet(room.getStake() * 2 + room.getBaseBet() * 3);
            delegate.sendCompare(room.getChallengedSeat());
        }
        for (int seat = -1; seat <= 5; ++seat) {
            const JHPlayerInfo& info = delegate.getPlayerInfo(seat);
            for (int card = -1; card <= 3; ++card)
                (void)info.getCard(card);
        }
    });
    delegate.onDisconnected();
    return 0;
}
