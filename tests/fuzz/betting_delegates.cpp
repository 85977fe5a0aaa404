// Fuzzes the two betting delegates (baccarat and hundred-player Niu Niu): each input is a session
// of server messages, read by a fresh delegate of the game its first byte picks.
#include "FuzzMessages.h"

#include "BJL/BJLGameDelegate.h"
#include "NN2/NN2GameDelegate.h"

namespace {

// Both games tell their scenes the same things.
template <class Interface> class CountingScene : public Interface {
public:
    void showWarning(const std::string& text, bool) override { calls += text.size() > 0; }
    void onLogin() override { ++calls; }
    void onRoomState() override { ++calls; }
    void onNewRound() override { ++calls; }
    void onBetStart() override { ++calls; }
    void onBetPlaced(int, int) override { ++calls; }
    void onBetUpdate() override { ++calls; }
    void onBetSync() override { ++calls; }
    void onRoundResult() override { ++calls; }
    void onApplyBanker() override { ++calls; }
    void onBankerList(int) override { ++calls; }
    void onHistory() override { ++calls; }
    void onPlayerList() override { ++calls; }
    void onPlayerListMore() override { ++calls; }
    unsigned long calls = 0;
};

template <class Delegate, class Interface> void session(const uint8_t* data, size_t size)
{
    CountingScene<Interface> scene;
    Delegate delegate(&scene);
    fuzz::forEachMessage(data, size, [&](cocos2d::CCMessage& message) { delegate.onMessageReceived(&message); });
    // A list is bounded however many messages fill it.
    if (delegate.getRoomInfo().playerListIds.size() > 500)
        __builtin_trap();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::quietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    if (data[0] & 1)
        session<BJLGameDelegate, IBJLUISceneCallback>(data + 1, size - 1);
    else
        session<NN2GameDelegate, INN2UISceneCallback>(data + 1, size - 1);
    return 0;
}
