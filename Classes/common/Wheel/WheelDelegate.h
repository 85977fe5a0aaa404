#pragma once
// The delegate the betting wheels share over their data and callback interface: the login reply,
// the room state, the play reply (a refusal reported as such) and the bets item of the play.
#include "common/Arcade/OnePlayerGameDelegate.h"
#include "common/ServerValues.h"
#include "common/WireNumber.h"
#include "common/Wheel/WheelBets.h"
#include "common/Wheel/WheelHistory.h"

namespace wheel {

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
        data.setGold(itemDouble(message, 1));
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
        using Win = decltype(data.getRoundWin());
        data.setResult(itemInt(message, 1));
        data.setTotalBet(itemFloat(message, 2));
        data.setRoundWin(static_cast<Win>(itemDouble(message, 3)));
        data.setTotalWin(data.getTotalWin() + data.getRoundWin());
        data.setGold(itemDouble(message, 4));
        this->callback->onPlayResult();
    }

    Data data;
};

} // namespace wheel
