#pragma once
#include "common/Betting/HistoryPages.h"
#include "2d/Layer.h"
#include "ui/Widget.h"

#include <string>

// The hundred-player Niu Niu history: per area (tian, di, xuan, huang) ten cells a page, each
// marked won or lost against the banker.
class NN2HistoryCircleNode : public cocos2d::Layer {
public:
    static NN2HistoryCircleNode* create();
    bool init() override;
    void setHistory(const std::string& history);
    void addResult(char entry);
    void setCell(int area, int column, bool visible, bool win);
    void showPage();
    void onPageButton(cocos2d::Ref* sender, cocos2d::ui::Widget::TouchEventType type);
    const NN2HistoryStrip& strip() const { return history; }

private:
    NN2HistoryStrip history;
    cocos2d::Node* root = nullptr;
    cocos2d::Node* areas[4] = {};
    cocos2d::Size cellSize; // a cell as the layout draws it
};
