// Fuzzes the Dou Di Zhu delegate: each input is a session of server messages, read by a fresh
// delegate whose scene only writes the calls down.
#include "DDZ/DDZRecordingScene.h"
#include "FuzzMessages.h"

#include "DDZ/DDZGameDelegate.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::quietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    DDZRecordingScene scene;
    DDZGameDelegate delegate(&scene);
    fuzz::forEachMessage(data, size, [&](cocos2d::CCMessage& message) { delegate.onMessageReceived(&message); });
    // What the screens read afterwards stays inside the table.
    for (int seat = 0; seat < 3; ++seat)
        if (delegate.getSeatCardCount(seat) > DDZ_CARD_BUFFER || delegate.getSeatHand(seat).size() > DDZ_CARD_BUFFER)
            __builtin_trap();
    return 0;
}
