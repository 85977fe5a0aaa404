// Fuzzes the Zha Jin Hua delegate: lines of server messages ("cmd@items") fed in turn to the
// delegate, with a scene behind its callback interface that does nothing; between messages the
// player's bet, look and comparison go out and every seat's record is read. Seats, counts, cards
// and amounts out of range included.
#include "JH/JHGameDelegate.h"
#include "base/ccLog.h"
#include "common/CocosNet/CCMessage.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

class QuietScene : public IJHUISceneCallback {
public:
    void onLogin() override {}
    void onContinue() override {}
    void onTableState() override {}
    void onPlayerList() override {}
    void onDeal() override {}
    void onCompare() override {}
    void onLookCards() override {}
    void onTurn() override {}
    void onAction() override {}
    void onGameResult(std::vector<int>, std::vector<int>, std::vector<bool>, std::vector<float>) override {}
    void onPlayerOffline(int) override {}
    void onPlayerOnline(int) override {}
    void onShowAllHands() override {}
    void onNotice(const std::string&, int) override {}
    void onRestoreHand() override {}
    void showWarning(const std::string&, bool) override {}
    void onOwnCards() override {}
};

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    cocos2d::setLogFile("/dev/null");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    QuietScene scene;
    JHGameDelegate delegate(&scene);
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
        start = end + 1;
    }
    delegate.onDisconnected();
    return 0;
}
