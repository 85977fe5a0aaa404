#pragma once
// The frame of a five-seat card table's scene (hold'em, Zha Jin Hua, show hand): entering and
// connecting to the room's server, the back key and the exit question, leaving, the 6-second
// heartbeat while a hand runs, the waiting animation, the notice strip, the in-game menu,
// warnings, the group button, the room's texts and the layout's labels.  Each game builds its own
// table inside it.
#include "2d/Layer.h"
#include "2d/Scene.h"
#include "ui/Widget.h"

#include <string>

namespace cocos2d {
namespace ui {
class Button;
}
} // namespace cocos2d
class CardTableDelegate;
class CardTableRoomInfo;
class UINotice;

class CardTableLayer : public cocos2d::Layer {
public:
    static constexpr int kGroupButtonTag = 1104;

    // A scene holding one new table of type `Table`.
    template <class Table> static cocos2d::Scene* sceneWith()
    {
        cocos2d::Scene* scene = cocos2d::Scene::create();
        if (Table* layer = Table::create())
            scene->addChild(layer);
        return scene;
    }

    // The first entry builds the table; every entry connects, plays the music and listens for
    // the back key.
    void onEnter() override;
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

    // "name(抽水:N%)": the rake as a whole percent (wholePercent: 0.057 shows 5, 0.53 shows 53), the
    // title valid UTF-8 of at most 127 bytes, cut at a whole character.
    static std::string roomTitle(const std::string& name, float rakeRate);
    void setRoomTitle(const std::string& name, float rate);
    void setGoldText(float amount);
    // The player's gold (two decimals), the base bet and the bet limit (amountText: plain decimals,
    // never exponent form) and the room title.
    void showRoomTexts(const CardTableRoomInfo& room);
    void showNotice(const std::string& text, int count);
    // The group button (tag 1104) asks for the next hand, with the click sound.
    void onGroupButton(cocos2d::Ref* sender, cocos2d::ui::Widget::TouchEventType type);
    virtual void onContinue() = 0;
    // The text of the layout's label or atlas label `name`; empty when there is none.
    std::string labelText(const char* name) const;

    cocos2d::Node* getWaitingNode() const { return waitingNode; }
    UINotice* getNotice() const { return notice; }

protected:
    CardTableLayer(const char* music, const char* clickSound) : music(music), clickSound(clickSound) {}
    // Makes the game's delegate and its table's nodes; called once, on the first entry.
    virtual CardTableDelegate* buildTable() = 0;
    void setLabel(const char* name, const std::string& text);
    // The waiting animation at the window centre, the notice strip at (270, 600) and the menu.
    void buildTableFrame();
    // A copy of the layout's "Button_group" (its tag kept) bound to onGroupButton and added at
    // z-order 2; the layout's own button is hidden.  Without one in the layout a bare button with
    // the group tag stands in.
    cocos2d::ui::Button* addGroupButtonCopy();

    cocos2d::Node* layoutRoot = nullptr;

private:
    void enterTable();
    void onExitConfirmed(cocos2d::Node* sender);
    void onWarningLeave(cocos2d::Node* sender);

    const char* music;
    const char* clickSound;
    CardTableDelegate* tableDelegate = nullptr;
    cocos2d::Node* waitingNode = nullptr;
    UINotice* notice = nullptr;
    bool leaving = false;
};
