#pragma once
#include "common/Betting/BettingGameDelegate.h"
#include "NN2/INN2UISceneCallback.h"
#include "NN2/NN2PlayerInfo.h"
#include "NN2/NN2RoomInfo.h"

#include <string>

// The hundred-player Niu Niu connection's delegate: the baccarat delegate's work over four areas,
// the table total, five hands and the bet allowance.
class NN2GameDelegate
    : public betting::BettingGameDelegate<INN2UISceneCallback, NN2RoomInfo, NN2PlayerInfo, betting::kNiuniu2Areas> {
public:
    explicit NN2GameDelegate(INN2UISceneCallback* callback);
    ~NN2GameDelegate() override;

    // Adds four "," values to the area totals (missing values add 0). Offered for a server that
    // sends bet increments rather than totals.
    void addAreaTotals(const std::string& text);

private:
    void readLoginExtras(cocos2d::CCMessage* message) override;
    void onRoomStateMessage(cocos2d::CCMessage* message) override;
    void onNewRoundMessage(cocos2d::CCMessage* message) override;
    void onBetUpdateMessage(cocos2d::CCMessage* message) override;
    void onRoundResultMessage(cocos2d::CCMessage* message) override;
    std::string betRefusedText(int result) override;
    void takeBetAmount(double amount) override;

    void parseTableTotal(const std::string& text);
    void parseAreaTotals(const std::string& text);
    void parseHands(const std::string& text);
};
