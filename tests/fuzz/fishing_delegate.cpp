// Fuzzes the fishing delegate: lines of server messages ("cmd@items") fed in turn to the delegate,
// with a scene behind its callback interface that keeps the coins and win as the table does and
// works out the catch coins and the shot count from what arrived.
#include "FuzzMessages.h"

#include "FISH/FISHGameDelegate.h"
#include "FISH/FISHGameScene.h"
#include "common/CocosNet/CCMessage.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace {

class CountingScene : public IFISHUISceneCallback {
public:
    FISHGameDelegate* delegate = nullptr;
    void onRoomState() override { FISHGameScene::shotCountText(coin(), cost()); }
    void showWarning(const std::string&, bool) override {}
    void onNotice(const std::string& text, int count) override { noticed += text.size() + static_cast<size_t>(count > 0); }
    void onPlayResult(int, float, float win) override
    {
        if (win > 0.0f) {
            FISHGameScene::coinsForWin(win, cost());
            delegate->getPlayerInfo()->setCoin(coin() + win);
        }
    }
    void onCoinDeduct(float amount) override
    {
        float left = coin() - amount;
        delegate->getPlayerInfo()->setCoin(left < 0.0f ? 0.0f : left);
        FISHGameScene::shotCountText(coin(), cost());
    }
    size_t noticed = 0;

private:
    float coin() const { return delegate->getPlayerInfo()->getCoin(); }
    float cost() const { return delegate->getRoomInfo()->getShotCost(); }
};

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::quietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    CountingScene scene;
    FISHGameDelegate delegate(&scene);
    scene.delegate = &delegate;
    fuzz::forEachLine(data, size, fuzz::kEveryLine, [&](const std::string&, cocos2d::CCMessage* message) {
        if (message)
            delegate.onMessageReceived(message);
    });
    return 0;
}
