#pragma once
// The delegate the betting wheels share over their data and callback interface: the login reply,
// the room state, the play reply (a refusal reported as such) and the bets item of the play.
#include "common/Arcade/OnePlayerGameDelegate.h"
#include "common/ServerValues.h"
#include "common/WireNumber.h"
#include "common/Wheel/WheelBets.h"
#include "common/Wheel/WheelHistory.h"

namespace wheel {

// The largest amount a wheel keeps: a server figure (or a sum of them) beyond it is held at it, so
// sums stay finite and every label shows plain digits. Figures kept in single precision are held
// at a bound that single precision keeps exact.
constexpr double kMostAmount = 1e14;
constexpr double kMostSingleAmount = 1e10;
template <class T> inline T boundedAmount(double value, const char* what)
{
    const double most = sizeof(T) < sizeof(double) ? kMostSingleAmount : kMostAmount;
    if (!std::isfinite(value))
        value = 0;
    if (value > most || value < -most) {
        cocos2d::log("%s %g is held at %g", what, value, value > 0 ? most : -most);
        value = value > 0 ? most : -most;
    }
    return static_cast<T>(value);
}

template <class Data, class Callback, int Areas> class WheelDelegate : public oneplayer::GameDelegate<Callback> {
public:
    using Base = oneplayer::GameDelegate<Callback>;
    explicit WheelDelegate(Callback* scene) : Base(scene) {}

    void onMessageReceived(cocos2d::CCMessage* message) override
    {
        cocos2d::log("onMessageReceived");
        if (!message || this->handleCommonMessage(message))
            return;
        switch (message->getCmd()) {
        case oneplayer::CMD_LOGIN: onLoginReply(message); break;
        case oneplayer::CMD_ROOM_STATE: onRoomState(message); break;
        case oneplayer::CMD_PLAY: onPlayReply(message); break;
        default: break;
        }
    }

    Data& getData() { return data; }
    void resetBets() { data.reset(); }
    // CMD_PLAY with the bets of areas 1 to Areas, each exact.
    void sendBet() { sendCommand(oneplayer::CMD_PLAY, {betsItem()}); }
    // CMD_NOTICE with no items.
    void sendNotice() { sendCommand(oneplayer::CMD_NOTICE, {}); }
    std::string betsItem()
    {
        float amounts[Areas];
        for (int area = 1; area <= Areas; ++area)
            amounts[area - 1] = data.getBet(area);
        return joinWireNumbers(amounts, Areas);
    }

protected:
    // Login items a game keeps besides the shared ones.
    virtual void readLoginExtras(cocos2d::CCMessage*) {}

private:
    void onLoginReply(cocos2d::CCMessage* message)
    {
        using namespace oneplayer;
        data.setLoginText(itemText(message, 0));
        data.setGold(boundedAmount<double>(itemDouble(message, 1), "wheel login gold"));
        data.setUserId(itemText(message, 2));
        data.setRoomName(itemText(message, 4));
        data.setServiceRate(itemFloat(message, 5));
        readLoginExtras(message);
        this->callback->onLogin();
    }
    void onRoomState(cocos2d::CCMessage* message)
    {
        using namespace oneplayer;
        data.setRoomText(itemText(message, 0));
        data.setRoomName(itemText(message, 1));
        data.setRoomValue2(itemFloat(message, 2));
        data.setRoomValue3(itemFloat(message, 3));
        float chips[kChipCount] = {};
        readChipValues(message->getItem(4), chips);
        data.setChipValues(chips);
        data.setTotalLimit(itemFloat(message, 5));
        data.setAreaLimit(itemFloat(message, 6));
        data.setHistoryCount(boundedCount(itemInt(message, 7), kMostSeededResults, "history count"));
        data.setResultTime(resultSeconds(itemFloat(message, 8)));
        this->callback->onRoomState();
    }
    void onPlayReply(cocos2d::CCMessage* message)
    {
        using namespace oneplayer;
        if (itemInt(message, 0) == 0) {
            this->callback->onPlayRefused();
            return;
        }
        if (!this->callback->acceptsPlayResult()) {
            cocos2d::log("wheel: play result %s while a round is shown, dropped", message->getItem(1));
            return;
        }
        using Win = decltype(data.getRoundWin());
        using Total = decltype(data.getTotalWin());
        using Bet = decltype(data.getTotalBet());
        data.setResult(itemInt(message, 1));
        data.setTotalBet(boundedAmount<Bet>(itemDouble(message, 2), "wheel total bet"));
        data.setRoundWin(boundedAmount<Win>(itemDouble(message, 3), "wheel round win"));
        const double total = static_cast<double>(data.getTotalWin()) + static_cast<double>(data.getRoundWin());
        data.setTotalWin(boundedAmount<Total>(total, "wheel total win"));
        data.setGold(boundedAmount<double>(itemDouble(message, 4), "wheel gold"));
        this->callback->onPlayResult();
    }

    Data data;
};

} // namespace wheel
