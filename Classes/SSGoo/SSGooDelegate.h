#pragma once
// The fruit machine's end of the game connection: the server's messages into its data, the
// player's requests out, the connection failures to the scene.
#include "SSGoo/ISSGooSceneCallback.h"
#include "SSGoo/SSGooData.h"
#include "common/Arcade/OnePlayerGameDelegate.h"

namespace SSGoo {

enum Command : int { CMD_DOUBLE_UP = 11, CMD_JACKPOT = 12 };

constexpr int LAMP_COUNT = 24;
constexpr int ALL_LAMPS = 99;
// Most values read from one list of an item; more are dropped with a log line.
constexpr int MAX_LIST_VALUES = 30;
// The jackpot is asked for at most once a second and at least once an hour, whatever the room
// state says (an interval of 0 or less asks for none).
constexpr float SHORTEST_JACKPOT_SECONDS = 1.0f;
constexpr float LONGEST_JACKPOT_SECONDS = 3600.0f;

class SSGooDelegate : public oneplayer::GameDelegate<ISSGooSceneCallback> {
public:
    explicit SSGooDelegate(ISSGooSceneCallback* scene);
    ~SSGooDelegate() override;
    SSGooDelegate(const SSGooDelegate&) = delete;
    SSGooDelegate& operator=(const SSGooDelegate&) = delete;

    void onMessageReceived(cocos2d::CCMessage* message) override;

    SSGooData* getData() const { return data; }
    void newRound() { data->newRound(); }
    static std::string serverErrorText(int code);

    // The eight amounts in money (chips x multiplier x unit), area 0 first.
    void sendPlay();
    // The stake in money and the choice (1 big, 2 small).
    void sendDoubleUp(double stake, int choice);
    void sendJackpotRequest();

    // Whether the last play result's stop lamp lay in 0 to 23 (and so was stored).
    bool isStopLampValid() const { return stopLampValid; }

private:
    void readLogin(cocos2d::CCMessage* message);
    void readRoomState(cocos2d::CCMessage* message);
    void readPlayResult(cocos2d::CCMessage* message);
    void readDoubleUpResult(cocos2d::CCMessage* message);
    // A server amount in money as whole chips (halves away from zero), saturating.
    int chipsOf(float money, const char* what) const;

    float boundedJackpotInterval(float seconds);

    SSGooData* data = nullptr;
    bool stopLampValid = true;
    bool jackpotIntervalLogged = false;
};

} // namespace SSGoo
