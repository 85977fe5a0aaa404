/*
 * Declares the layer that shows the hall and reports the player's choices through callbacks. The
 * owner sets the callbacks after creation, then feeds replies in through clearRooms() and
 * addRoomButton(). The tag constants split touches into fixed buttons, games and rooms, and the
 * private fields record which list is on show.
 */
#pragma once

#include "2d/Layer.h"
#include "GameHall/HALLRoomInfo.h"
#include "ui/Widget.h"

#include <functional>
#include <string>
#include <vector>

namespace cocos2d {
namespace ui {
class Button;
class ScrollView;
} // namespace ui
} // namespace cocos2d
class HALLWebPageLayer;
class UINotice;

// Everything the player sees in the hall: the two game tabs, a game's room list, the balances,
// the notice strip, the in-game menu and the buttons of the web pages.
class HALLMainSceneLayer : public cocos2d::Layer {
public:
    // The fixed tags must match those in the layout file, since the buttons are found by them.
    static constexpr int kFirstFixedTag = 1001;
    static constexpr int kLastFixedTag = 1012;
    // A game button's tag is this base plus its type, so type 6 has tag 10006.
    static constexpr int kGameTagBase = 10000;
    // A room's tag is this base plus its id. Ids start at 1, so the base itself is not a room.
    static constexpr int kRoomTagBase = 20000;

    CREATE_FUNC(HALLMainSceneLayer);
    bool init() override;
    void onEnter() override;
    void onExit() override;
    void onKeyReleased(cocos2d::EventKeyboard::KeyCode code, cocos2d::Event* event) override;

    void showGameTab(bool cardTab);
    void selectTabOfCurrentGame();
    void clearRooms();
    void addRoomButton(const HALLRoomInfo& room);
    void addMatchButton(const HALLRoomInfo& room);
    void setUserInfo(int nickname, float bank, float cardCoins, float arcadeCoins);
    void showNotice(const std::string& text);
    void openActivities(const std::string& text);
    void showWarning(const std::string& text, bool logoutOnOk);
    void onButton(cocos2d::Ref* sender, cocos2d::ui::Widget::TouchEventType type);
    void onBack();
    void onReturn();
    void logout(cocos2d::Node* dialog);
    static std::string getGameIconPath(int gameType);
    static int getGameTypeAt(bool cardTab, int index);
    cocos2d::Node* getGameButtonAt(int index) const;

    // Receives the game type after it has been stored in the session; left empty, a touched game
    // loads no rooms.
    std::function<void(int)> roomsCallback;
    std::function<void()> refreshCallback;
    std::function<void()> activitiesCallback;

    bool isShowingRooms() const { return showingRooms; }
    bool getCurrentTab() const { return currentTab; }
    const std::vector<HALLRoomInfo>& getRooms() const { return rooms; }
    const std::vector<cocos2d::Node*>& getListButtons() const { return listButtons; }
    cocos2d::ui::ScrollView* getScrollView() const { return scrollView; }
    HALLWebPageLayer* getWebPageLayer() const { return webPageLayer; }

private:
    void rememberGameRow();
    void initUI();
    void markSelectedTab();

    // Height of the button centres, half the scroll view's height.
    float rowY = 0;
    std::vector<cocos2d::Node*> listButtons; // children of the scroll view
    cocos2d::Node* root = nullptr;
    cocos2d::ui::ScrollView* scrollView = nullptr;
    HALLWebPageLayer* webPageLayer = nullptr;
    // Filled by addRoomButton() and emptied by clearRooms(); returning to the games leaves it as
    // it was.
    std::vector<HALLRoomInfo> rooms;
    UINotice* notice = nullptr;
    // True for the card games, false for the arcade games.
    bool currentTab = false;
    bool showingRooms = false;
};
