#pragma once

#include "2d/Node.h"
#include "ui/Widget.h"

#include <string>
#include <vector>

namespace cocos2d {
class Touch;
class Event;
namespace ui {
class Button;
class Layout;
class ListView;
} // namespace ui
} // namespace cocos2d

// One button of a web-page panel and what it opens.
struct HALLWebPageEntry {
    cocos2d::ui::Button* button = nullptr;
    std::string address; // empty for a group button
    int value = 0;
};

// A panel listing the pages of one section of the hall's web pages; building it opens the first
// page in the system browser, and each page button opens its page there.
class HALLWebPageNode : public cocos2d::Node {
public:
    static constexpr int kCloseTag = 10000;
    static constexpr int kFirstPageTag = 1000;

    static HALLWebPageNode* create();
    bool init() override;
    ~HALLWebPageNode() override;

    virtual int getFlag() { return flag; }
    virtual void setFlag(int value) { flag = value; }

    void clearEntries();
    void initUI(int kind);
    void addFirstLevelPage(const std::string& page, int section);
    void addGroupButton(int section, int group);
    void addPage(const std::string& title, const std::string& page, int group);
    void addFirstLevelTextPage(const std::string& page, const std::string& title);
    void addGroupTextButton(const std::string& title, int group);
    void finish();
    void layoutFirstLevel();
    void selectGroup(int group);
    void onButton(cocos2d::Ref* sender, cocos2d::ui::Widget::TouchEventType type);
    void highlightPage(int tag);
    std::string pageAddressFor(int tag) const;
    void openPage(const std::string& address);
    static std::string getSectionImage(int section);
    bool onTouchBegan(cocos2d::Touch* touch, cocos2d::Event* event);

    const std::vector<HALLWebPageEntry>& getPageEntries() const { return pageEntries; }
    const std::vector<HALLWebPageEntry>& getFirstLevelEntries() const { return firstLevelEntries; }

private:
    HALLWebPageNode();
    cocos2d::ui::Button* makeFirstLevelButton();

    int flag = 0;
    std::string baseAddress;
    cocos2d::Node* root = nullptr;
    cocos2d::ui::ListView* pageList = nullptr;
    cocos2d::ui::Button* pageTemplate = nullptr;
    cocos2d::ui::Button* firstLevelTemplate = nullptr;
    cocos2d::ui::Layout* pagePanel = nullptr;
    cocos2d::ui::Button* closeButton = nullptr;
    int kind = 0;
    std::vector<HALLWebPageEntry> firstLevelEntries;
    std::vector<HALLWebPageEntry> pageEntries;
    int currentGroup = 0;
};
