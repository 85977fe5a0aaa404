#pragma once
// The roulette's end of the game connection: the server's messages into the two records, the
// player's requests out, the connection failures to the scene.
#include "UP/IUPUISceneCallback.h"
#include "UP/UPRecords.h"
#include "common/Arcade/OnePlayerGameDelegate.h"

#include <string>

enum UPCommand : int { CMD_GOLD_UPDATE = 15 };

class UPGameDelegate : public oneplayer::GameDelegate<IUPUISceneCallback> {
public:
    // Most made-up history entries a room state may ask for; more are cut to this.
    static constexpr int kMaxHistoryCount = 100;
    // Longest time a round's result stays up; a longer (or no) time from the server is cut.
    static constexpr double kMaxResultSeconds = 60.0;

    explicit UPGameDelegate(IUPUISceneCallback* callback);
    ~UPGameDelegate() override;
    UPGameDelegate(const UPGameDelegate&) = delete;
    UPGameDelegate& operator=(const UPGameDelegate&) = delete;

    void onMessageReceived(cocos2d::CCMessage* message) override;

    UPPlayerInfo* getPlayerInfo() const { return playerInfo; }
    UPRoomInfo* getRoomInfo() const { return roomInfo; }

    void resetRound()
    {
        playerInfo->resetBets();
        betsSettled = false;
    }
    // False, and the classes as they were, for a number outside 0 to 36.
    bool classifyResult(int number);
    static std::string getErrorText(int status);

    // The 49 bets in area order; from then on until the reply one play is waiting.
    // False (nothing sent, nothing waited for) when the play does not fit a message.
    bool sendPlay();
    bool isPlayWaiting() const { return playWaiting; }
    // Whether the last accepted play's number lay in 0 to 36 (and so was classified).
    bool isResultInRange() const { return resultInRange; }

private:
    void readLogin(cocos2d::CCMessage* message);
    void readRoomState(cocos2d::CCMessage* message);
    void readPlayResult(cocos2d::CCMessage* message);
    void readGoldUpdate(cocos2d::CCMessage* message);

    UPPlayerInfo* playerInfo;
    UPRoomInfo* roomInfo;
    bool playWaiting = false;
    bool betsSettled = false; // from an accepted result until the round is reset
    bool resultInRange = true;
};
