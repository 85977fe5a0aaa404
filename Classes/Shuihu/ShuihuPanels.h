#pragma once
#include "2d/Layer.h"

#include <string>
#include <vector>

namespace cocos2d {
class EventListenerTouchOneByOne;
namespace ui {
class ListView;
class Text;
} // namespace ui
} // namespace cocos2d

// The help pages over the current part; its exit button closes it.  Closing drops the help
// pictures from the texture cache (a layer still showing them keeps its own reference).
class ShuihuHelpLayer : public cocos2d::Layer {
public:
    CREATE_FUNC(ShuihuHelpLayer);
    bool init() override;
    ~ShuihuHelpLayer() override;

private:
    cocos2d::Node* root = nullptr;
};

// The biggest prizes: names, golds and times in three lists filled from cloned templates.  While
// open it takes every touch, so nothing under it reacts.
class ShuihuRankLayer : public cocos2d::Layer {
public:
    // A list shows at most this many rows; the rest of a longer ranking is left out.
    static constexpr size_t kMostRows = 50;

    CREATE_FUNC(ShuihuRankLayer);
    bool init() override;
    void onEnter() override;
    void onExit() override;
    ~ShuihuRankLayer() override;

    void setNames(const std::vector<std::string>& texts);
    void setGolds(const std::vector<std::string>& texts);
    void setTimes(const std::vector<std::string>& texts);

    cocos2d::ui::ListView* getNameList() const { return nameList; }
    cocos2d::ui::ListView* getGoldList() const { return goldList; }
    cocos2d::ui::ListView* getTimeList() const { return timeList; }

private:
    static void fill(cocos2d::ui::ListView* list, cocos2d::ui::Text* itemTemplate, const std::vector<std::string>& texts);

    cocos2d::Node* root = nullptr;
    cocos2d::ui::ListView* nameList = nullptr;
    cocos2d::ui::ListView* goldList = nullptr;
    cocos2d::ui::ListView* timeList = nullptr;
    cocos2d::ui::Text* nameTemplate = nullptr;
    cocos2d::ui::Text* goldTemplate = nullptr;
    cocos2d::ui::Text* timeTemplate = nullptr;
    cocos2d::EventListenerTouchOneByOne* touchListener = nullptr;
};
