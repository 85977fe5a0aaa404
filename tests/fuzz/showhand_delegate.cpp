// Fuzzes the show-hand delegate: lines of server messages ("cmd@items") fed in turn to the
// delegate, with a scene behind its callback interface that does nothing; between messages the
// player's bet and card change go out when a turn or an offer allows one, and every seat's cards
// are read. Seats, counts, card lists and amounts out of range included.
#include "SH/SHGameDelegate.h"
#include "base/ccLog.h"
#include "common/CocosNet/CCMessage.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace {

class QuietScene : public ISHUISceneCallback {
public:
    void onLogin() override {}
    void onTableState() override {}
    void onDealFirst() override {}
    void onPotChanged() override {}
    void onDealNext() override {}
    void onTurn() override {}
    void onAction() override {}
    void onGameResult(std::vector<int>, std::vector<int>, std::vector<float>) override {}
    void onContinue() override {}
    void onPlayerOffline(int) override {}
    void onPlayerOnline(int) override {}
    void onReserved() override {}
    void onShowdown() override {}
    void onHandWinner(int) override {}
    void onGoldChanged(int) override {}
    void onNotice(const std::string&, int) override {}
    void onRestoreHand() override {}
    void showWarning(const std::string&, bool) override {}
    void onChangeOffer(float) override {}
    void onCardChanged(int, int) override {}
    void onChangedCards() override {}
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
    SHGameDelegate delegate(&scene);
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
        if (delegate.takeBet())
            delegate.sendBet(delegate.getRoomInfo().getShowHandAmount());
        if (delegate.takeChange())
            delegate.sendChangeCard(true);
        for (int seat = -1; seat <= 5; ++seat) {
            const SHPlayerInfo& info = delegate.getPlayerInfo(seat);
            for (int card = -1; card < info.getCardCount() + 1; ++card)
                (void)info.getCard(card);
        }
        start = end + 1;
    }
    delegate.onDisconnected();
    return 0;
}
