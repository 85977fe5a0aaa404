#pragma once
#include "2d/Layer.h"
#include "Shuihu/IShuihuSceneCallback.h"

#include <memory>
#include <string>
#include <vector>

class SHuGameDelegate;
class ShuihuLayer;
class BibeiLayer;
class MaliLayer;

// The Shuihu game (game type 8): connects to the room's server, keeps the connection alive and
// shows one part at a time: the slot (1), the dice double-up (2) or the bonus ring (3), each made
// afresh when it is shown.  It also opens the help and ranking panels and leaves the game.
// A part the server switches to is made once a frame at most: the part shown goes at once, the
// new one is made when a message it would show comes or before the frame is drawn, so a flood of
// switches costs one layer a frame rather than one a message.
class ShuihuGameScene : public cocos2d::Layer, public IShuihuSceneCallback {
public:
    enum Part { kNoPart = 0, kSlot = 1, kDoubleUp = 2, kBonusRing = 3 };

    static cocos2d::Scene* createScene();
    CREATE_FUNC(ShuihuGameScene);
    bool init() override;
    void onEnter() override;
    ~ShuihuGameScene() override;

    // Shows a new layer of `part` at once.
    void switchLayer(int part);
    void openHelp();
    void showRank(const std::vector<std::string>& names, const std::vector<std::string>& golds,
                  const std::vector<std::string>& times);
    // The "WantToExitGame" question over everything shown; OK leaves the game.
    void askToLeave();
    // Sends the leave command, stops all sound, closes the connection and returns to the hall.
    void exitGame(cocos2d::Node* sender = nullptr);

    void onLogin() override;
    void onRoomState() override;
    void onPlayResult() override;
    void onDiceResult() override;
    void onMaliResult() override;
    void onMaliStart() override;
    void onPartSwitch() override;
    void showWarning(const std::string& text) override;
    void onNotice(const std::string& text, int count) override;
    void showWarningAndExit(const std::string& text) override;

    int getCurrentPart() const { return currentPart; }
    ShuihuLayer* getSlotLayer() const { return slotLayer; }
    BibeiLayer* getDoubleUpLayer() const { return doubleUpLayer; }
    MaliLayer* getBonusLayer() const { return bonusLayer; }
    SHuGameDelegate* getDelegate() const { return gameDelegate; }
    // Part layers made since the scene began.
    int getLayersMade() const { return layersMade; }

private:
    void startHeartbeat();
    void onHeartbeat(float dt);
    void stopHeartbeat();
    // Leaves once: the leave command, all sound stopped, the delegate detached, the socket closed.
    void leaveConnection();
    void dropLayers();
    // The part the server named: the shown one goes now, the new one is made by settlePart.
    void askForPart(int part);
    // Makes the layer of the part asked for, if one is waiting (and is `part`, unless that is
    // kNoPart): for a message that the new layer would show.
    void settlePart(int part = kNoPart);

    SHuGameDelegate* gameDelegate = nullptr;
    int currentPart = kNoPart;
    ShuihuLayer* slotLayer = nullptr;
    BibeiLayer* doubleUpLayer = nullptr;
    MaliLayer* bonusLayer = nullptr;
    int pendingPart = kNoPart;
    bool settleQueued = false;
    int layersMade = 0;
    // Lets the settling queued for the end of the frame know whether the scene still exists.
    std::shared_ptr<char> alive = std::make_shared<char>();
    bool left = false;
};
