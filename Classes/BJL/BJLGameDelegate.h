#pragma once
#include "BJL/BJLPlayerInfo.h"
#include "BJL/BJLRoomInfo.h"
#include "common/Betting/BettingGameDelegate.h"
#include "BJL/IBJLUISceneCallback.h"

#include <string>

// The baccarat connection's delegate: stores every message's items in the room and player data,
// then tells the scene through its callback interface; builds and sends the client's messages.
class BJLGameDelegate
    : public betting::BettingGameDelegate<IBJLUISceneCallback, BJLRoomInfo, BJLPlayerInfo, betting::kBaccaratAreas> {
public:
    explicit BJLGameDelegate(IBJLUISceneCallback* callback);
    ~BJLGameDelegate() override;

private:
    void onRoomStateMessage(cocos2d::CCMessage* message) override;
    void onNewRoundMessage(cocos2d::CCMessage* message) override;
    void onBetUpdateMessage(cocos2d::CCMessage* message) override;
    void onRoundResultMessage(cocos2d::CCMessage* message) override;
    void takeBetAmount(double amount) override;

    void parseAreaBetLeft(const std::string& text);
    void parsePointHistory(const std::string& text);
    void parseAreaTotals(const std::string& text);
    void parseRoundResult(const std::string& text);
    void addResultToHistory(const std::string& code);
};
