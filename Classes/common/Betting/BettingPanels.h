#pragma once
// The panels both betting games show, written once; each game's classes give their layout files,
// images and line formats.
#include "2d/Layer.h"
#include "2d/Node.h"
#include "common/NodeHelpers.h"
#include "common/GameUI/PanelDrag.h"
#include "math/Vec2.h"

#include <string>
#include <vector>

namespace cocos2d {
class EventListenerTouchOneByOne;
class Sprite;
class Touch;
class Event;
namespace ui {
class ListView;
class Text;
class TextAtlas;
class Layout;
} // namespace ui
} // namespace cocos2d

class UIShadeLayer;

// The argument of the banker panels' setBankerInfo.
struct BankerInfo {
    std::string name;
    double gold = 0;
    int rounds = 0;
    float result = 0;
};

// The banker panel: banker, what may still be bet, the countdown with the phase image and the
// banker queue.
class BettingBankInfoPanel : public cocos2d::Layer {
public:
    struct Style {
        const char* layout;
        const char* phaseImages[3]; // states 12, 15 and 17, 20
        const char* queueTextFormat;
        const char* queueGoldFormat;
    };

    ~BettingBankInfoPanel() override;

    void setBankerInfo(const BankerInfo& info);
    void setCountdown(float seconds);
    void setPhase(int state);
    void setBankerList(const std::vector<std::string>& ids, const std::vector<std::string>& texts);
    void setBankerListGold(const std::vector<std::string>& ids, const std::vector<double>& golds);
    void addBankerEntry(const std::string& name, double gold);
    // The texts of the queue lines shown, in order (for checks and tests).
    std::vector<std::string> bankerLines() const;

protected:
    explicit BettingBankInfoPanel(const Style& style) : style(style) {}
    bool initPanel();
    void setLabel(const char* name, const std::string& text);
    void appendQueueLine(const std::string& line);

    Style style;
    cocos2d::Node* root = nullptr;
    cocos2d::ui::ListView* bankerList = nullptr;
    cocos2d::ui::Text* lineTemplate = nullptr;
    cocos2d::Node* textLabels = nullptr;
    cocos2d::Sprite* phaseSprite = nullptr;
};

// A pop-up panel of a betting table: while shown it claims the touches that fall on it.
class BettingPopupPanel : public cocos2d::Node {
public:
    ~BettingPopupPanel() override;
    void setShown(bool shown);
    bool onTouchBegan(cocos2d::Touch* touch, cocos2d::Event* event);
    // True when a point in the parent's space lies on the panel.
    bool covers(const cocos2d::Vec2& point) const;

protected:
    bool initPanel(const char* layout);
    cocos2d::Node* root = nullptr;
    cocos2d::EventListenerTouchOneByOne* listener = nullptr;
};

// The player list: one line "id  text" per player.
class BettingPlayerListPanel : public BettingPopupPanel {
public:
    ~BettingPlayerListPanel() override;
    void setPlayers(const std::vector<std::string>& ids, const std::vector<std::string>& texts);
    void appendPlayers(const std::vector<std::string>& ids, const std::vector<std::string>& texts);
    std::vector<std::string> lines() const;

protected:
    bool initList(const char* layout);
    cocos2d::ui::ListView* list = nullptr;
    cocos2d::ui::Text* lineTemplate = nullptr;
};

// The room-limit panel: banker, area and player limits.
class BettingRoomLimitsPanel : public BettingPopupPanel {
public:
    void setLimits(float bankerLimit, float areaLimit, float playerLimit);
};

// The round result panel over a shade that keeps touches off the table.
class BettingResultPanel : public cocos2d::Layer {
public:
    ~BettingResultPanel() override;
    void setResultValues(float bankerWin, float bankerFee, float ownWin, float ownFee);
    void setShown(bool shown);
    void setLowerPosition();
    bool onTouchBegan(cocos2d::Touch* touch, cocos2d::Event* event) override;
    void onTouchMoved(cocos2d::Touch* touch, cocos2d::Event* event) override;
    void onTouchEnded(cocos2d::Touch* touch, cocos2d::Event* event) override;
    cocos2d::Node* getLayoutRoot() const { return root; }

protected:
    bool initPanel(const char* layout, unsigned char backdropOpacity);
    UIShadeLayer* shade = nullptr;
    cocos2d::Node* root = nullptr;
    cocos2d::EventListenerTouchOneByOne* listener = nullptr;
    PanelDrag drag;
};

// The line template of a list view, found by name inside it and retained by the caller (who
// releases it); the list is emptied.  Null, with a log line, when missing.
cocos2d::ui::Text* takeLineTemplate(cocos2d::ui::ListView* list, const char* name);
// A clone of the template showing `line`, added at the top or the bottom of the list.
void addLine(cocos2d::ui::ListView* list, cocos2d::ui::Text* lineTemplate, const std::string& line, bool atTop);
// The texts of the list's lines, top first.
std::vector<std::string> listLines(cocos2d::ui::ListView* list);
