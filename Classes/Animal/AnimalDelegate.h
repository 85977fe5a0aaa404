#pragma once
// The Animal game's end of the game-server connection.
#include "Animal/AnimalData.h"
#include "Animal/IAnimalSceneCallback.h"
#include "common/Arcade/OnePlayerGameDelegate.h"

namespace Animal {

class AnimalDelegate : public oneplayer::GameDelegate<IAnimalSceneCallback> {
public:
    explicit AnimalDelegate(IAnimalSceneCallback* scene) : GameDelegate(scene) {}

    void onMessageReceived(cocos2d::CCMessage* message) override;

    AnimalData& getData() { return data; }
    void resetBets() { data.reset(); }
    // CMD_PLAY with the bets of areas 1 to 11.
    void sendBet();
    // The amounts item of CMD_PLAY.
    std::string betsItem();

private:
    void onLoginReply(cocos2d::CCMessage* message);
    void onRoomState(cocos2d::CCMessage* message);
    void onPlayReply(cocos2d::CCMessage* message);

    AnimalData data;
};

} // namespace Animal
