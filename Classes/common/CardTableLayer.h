#pragma once
// The frame of a five-seat card table's scene: entering and connecting to the room's server, the
// back key and the exit question, leaving, the 6-second heartbeat while a hand runs, the waiting
// animation, the notice strip, the in-game menu, warnings and the room title.  Each game builds
// its own table inside it.
#include "2d/Layer.h"

#include <string>

class CardTableDelegate;
class UINotice;

class CardTableLayer : public cocos2d::Layer {
public:
    static constexpr int kGroupButtonTag = 1104;

    void onExit() override;
    ~CardTableLayer() override;

    void connectGameServer();
    void showExitDialog();
    // Sends the leave commands, stops all sound, closes the socket and returns to the hall; once.
    void exitGame();
    void startHeartbeat();
    void stopHeartbeat();
    void showWaiting(bool shown);
    // An OK-only warning; with `leave` its OK leaves the table.
    void showTableWarning(const std::string& text, bool leave);
    bool isLeaving() const { return leaving; }

    // "name(抽水:N%)" with the rake rounded to a whole percent.
    static std::string roomTitle(const std::string& name, float rakeRate);

    cocos2d::Node* getWaitingNode() const { return waitingNode; }
    UINotice* getNotice() const { return notice; }

protected:
    // Called from the game's onEnter: the connection, the music and the back key.
    void enterTable(CardTableDelegate* delegate, const char* music);
    // The waiting animation at the window centre, the notice strip at (270, 600) and the menu.
    void buildTableFrame();

private:
    void onExitConfirmed(cocos2d::Node* sender);
    void onWarningLeave(cocos2d::Node* sender);

    CardTableDelegate* tableDelegate = nullptr;
    cocos2d::Node* waitingNode = nullptr;
    UINotice* notice = nullptr;
    bool leaving = false;
};
