#pragma once
#include "common/GameUI/PanelDrag.h"
#include "BJL/BJLRoadMapGrid.h"
#include "common/Betting/HistoryPages.h"
#include "2d/Layer.h"
#include "2d/Node.h"
#include "ui/Widget.h"

#include <string>

namespace cocos2d {
class EventListenerTouchOneByOne;
class Label;
class Sprite;
class Touch;
class Event;
} // namespace cocos2d

// One bead of the road map: the winner's disc and the two pair marks.
class BJLPointNode : public cocos2d::Node {
public:
    static BJLPointNode* create();
    bool init() override;
    void setResultType(int type);
    void setPlayerPair(bool pair);
    void setBankerPair(bool pair);
    int getResultType() const { return resultType; }
    bool isBankerPair() const { return bankerPair; }
    bool isPlayerPair() const { return playerPair; }
    // The winner's word drawn in place of a disc that has no art; null while the disc has it.
    cocos2d::Label* getLetter() const { return letter; }

private:
    void showDisc();

    cocos2d::Sprite* disc = nullptr;
    cocos2d::Label* letter = nullptr;
    cocos2d::Node* playerMark = nullptr;
    cocos2d::Node* bankerMark = nullptr;
    int resultType = 1;
    bool bankerPair = false;
    bool playerPair = false;
};

// The baccarat road map: 30 columns by 6 rows of beads with the win statistics; shown and hidden
// by the table's button, closed by its own, dragged around while shown.
class BJLLuziNode : public cocos2d::Node {
public:
    static constexpr float kCellSize = 17;

    static BJLLuziNode* create();
    bool init() override;
    ~BJLLuziNode() override;

    void setHistory(const std::string& history);
    void placeBead(char letter, int digit);
    void addHistoryEntry(const std::string& entry);
    void setShown(bool shown);
    void setTouchPoint(const cocos2d::Vec2& point) { drag.setLastPoint(point); }
    const BJLRoadMapGrid& grid() const { return beads; }
    // True when a point in the parent's space lies on the shown map.
    bool covers(const cocos2d::Vec2& point) const;

private:
    void refreshBeads();
    void refreshTexts();
    void setText(const char* name, const std::string& text);

    BJLRoadMapGrid beads;
    BJLPointNode* beadNodes[BJLRoadMapGrid::kColumns][BJLRoadMapGrid::kRows] = {};
    cocos2d::Node* root = nullptr;
    cocos2d::Vec2 origin;
    PanelDrag drag;
    cocos2d::EventListenerTouchOneByOne* listener = nullptr;
};

// The baccarat history strip: ten dots a page at the height of their winner, and the counts.
class BJLHistoryCircleNode : public cocos2d::Layer {
public:
    static BJLHistoryCircleNode* create();
    bool init() override;
    void setHistory(const std::string& history);
    void addResult(int winner);
    void showPage();
    void countResults();
    void setCountTexts(int banker, int player, int tie);
    void onPageButton(cocos2d::Ref* sender, cocos2d::ui::Widget::TouchEventType type);
    const BJLHistoryStrip& strip() const { return history; }

private:
    BJLHistoryStrip history;
    cocos2d::Node* root = nullptr;
    cocos2d::Node* dots = nullptr;
};
