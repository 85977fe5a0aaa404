#pragma once
// The roulette table: chips, the 49 bet areas with their lights and markers, the four buttons, the
// labels, the wheel and its spin, the history and rules panels and the round result.
#include "2d/Layer.h"
#include "math/Geometry.h"
#include "ui/Widget.h"

#include <deque>
#include <string>
#include <vector>

namespace cocos2d {
class EventMouse;
class Sprite;
namespace ui {
class Button;
class Layout;
class Text;
} // namespace ui
} // namespace cocos2d

class UPGameDelegate;
class UPGameScene;
class UPHistoryNode;
class UPResultLayer;

enum UPBoardState : int { Betting = 0, Spinning = 1 };

extern const char* const CHIP_FRAMES[6];

class UPGameLayer : public cocos2d::Layer {
public:
    static constexpr int NO_CHIP = 6;
    static constexpr int kRecentNumbers = 10;

    static UPGameLayer* create(UPGameScene* scene, UPGameDelegate* delegate);
    using cocos2d::Layer::init;
    bool init(UPGameScene* scene, UPGameDelegate* delegate);

    void setRoomName(const std::string& name, float value);
    void updateGold(float amount);
    void updateScore(float amount);
    void updatePlayerId(const std::string& text);
    void showChipValues();
    void showAreaBet(int area, float amount);
    void setState(int state);
    void resetBoard();
    void updateButtons();
    void selectChip(int index, cocos2d::Node* button);
    void setAreaHighlight(int area, bool on);
    void highlightCoveredNumbers(int area);
    int getAreaAt(const cocos2d::Vec2& point) const;
    int checkBet(int area, float chip) const;
    void showBetWarning(int code);
    void onButtonTouched(cocos2d::Ref* sender, cocos2d::ui::Widget::TouchEventType type);
    void createHistory();
    void pushRecentNumber(int number);

    bool onTouchBegan(cocos2d::Touch* touch, cocos2d::Event* event) override;
    void onTouchMoved(cocos2d::Touch* touch, cocos2d::Event* event) override;
    void onTouchEnded(cocos2d::Touch* touch, cocos2d::Event* event) override;
    void onMouseMove(cocos2d::EventMouse* event);

    // The spin of an accepted play, its end and the close of the round.
    void spin();
    void blinkWinningAreas();
    void blinkArea(int area);
    void showRoundResult();
    void closeRoundResult();
    // The play sent was refused: betting goes on with the bets as they are.
    void onPlayRefused();
    // An accepted play whose number cannot be shown: the round closes without a spin.
    void closeRoundAtOnce();

    // Seen from outside (the scene, tests).
    int getState() const { return state; }
    int getSelectedChip() const { return selectedChip; }
    bool isPlayWaiting() const { return playWaiting; }
    bool isAreaLit(int area) const;
    bool isMarkerShown(int area) const;
    std::string markerText(int area) const;
    std::string labelText(const char* name) const;
    cocos2d::ui::Button* getButton(int tag) const;
    cocos2d::Node* getRoot() const { return root; }
    cocos2d::Sprite* getWheel() const { return wheel; }
    cocos2d::Node* getRing() const;
    cocos2d::Sprite* getChipLight() const { return chipLight; }
    cocos2d::Sprite* getChipCursor() const { return chipCursor; }
    cocos2d::Sprite* getResultFrame() const { return resultFrame; }
    cocos2d::Node* getRulesPanel() const { return rulesPanel; }
    UPHistoryNode* getHistoryPanel() const { return historyPanel; }
    UPResultLayer* getResultLayer() const { return resultLayer; }
    const std::deque<int>& getRecentNumbers() const { return recentNumbers; }
    cocos2d::Rect getAreaRect(int area) const { return areaRects[static_cast<size_t>(area)]; }

private:
    void recordRecentNumber(int number);
    void showRecentNumbers();
    void buildBoard();
    bool hoverAt(const cocos2d::Vec2& point);
    void allHighlightsOff();
    void hideMarkers();
    bool boardLocked() const { return state == Spinning || playWaiting; }
    void showResultFrame(int number);
    cocos2d::Node* areaLight(int area) const;
    cocos2d::ui::Button* chipButton(int i) const;
    void setLabel(const char* name, const std::string& text);

    UPGameDelegate* delegate = nullptr;
    UPGameScene* scene = nullptr;
    UPResultLayer* resultLayer = nullptr;
    cocos2d::Node* rulesPanel = nullptr;
    cocos2d::Node* root = nullptr;
    UPHistoryNode* historyPanel = nullptr;
    cocos2d::ui::Layout* operatePanel = nullptr;
    cocos2d::ui::Layout* betValuePanel = nullptr;
    cocos2d::ui::Layout* framePanel = nullptr;
    cocos2d::Sprite* chipLight = nullptr;
    cocos2d::Sprite* wheel = nullptr;
    cocos2d::Sprite* resultFrame = nullptr;
    cocos2d::Sprite* chipCursor = nullptr;
    int selectedChip = NO_CHIP;
    std::vector<cocos2d::Rect> areaRects;
    int state = Betting;
    std::deque<int> recentNumbers;
    bool playWaiting = false;
    int spinNumber = 0; // the number of the spin under way
};
