/*
 * Builds a panel of page buttons over a shaded screen and opens the page behind a pressed button
 * in the system browser, adding the current uid and key to its address. The calls have an order:
 * initUI loads the layout and button templates, the add methods then fill the entry vectors, and
 * finish places the buttons and opens the first page. In kind 0 a first-level button stands for a
 * page; in kind 1 it picks a group whose pages fill the list. Button tags lead back to the
 * entries: an index for first-level buttons, an index plus kFirstPageTag for page buttons.
 */
#include "GameHall/HALLWebPageNode.h"

#include "GameHall/HallProtocol.h"
#include "GameHall/PlatformInfo.h"
#include "2d/Label.h"
#include "2d/Layer.h"
#include "base/Director.h"
#include "base/EventDispatcher.h"
#include "base/EventListenerTouch.h"
#include "base/ccLog.h"
#include "common/ServerAddressConfig.h"
#include "editor/CSLoader.h"
#include "platform/Application.h"
#include "platform/SystemBrowser.h"
#include "ui/Button.h"
#include "ui/Helper.h"
#include "ui/Layout.h"
#include "ui/ListView.h"
#include "common/TextTable.h"
#include "common/PublicUI/UIWarning.h"
#include "2d/Scene.h"
#include <algorithm>
#include <cstdio>
#include <functional>

using namespace cocos2d;

namespace {

// Indexed by section number, 0 to 12. These are sprite frame names, not loose files, so their
// sheet must be loaded before a button uses them.
const char* const kSectionImages[] = {
    "GameHall/dating_xsbt_yinghang.png", "GameHall/dating_xsbt_duihuan.png",  "GameHall/dating_xsbt_chongzhi.png",
    "GameHall/dating_xsbt_zhanghu.png",  "GameHall/dating_xsbt_saishi.png",   "GameHall/dating_xsbt_huodong.png",
    "GameHall/dating_xsbt_kefu.png",     "GameHall/dating_xsbt_qiandao.png",  "GameHall/dating_xsbt_tuiguang.png",
    "GameHall/dating_xsbt_chongzhi.png", "GameHall/dating_xsbt_chongzhi.png", "GameHall/dating_xsbt_chongzhi.png",
    "GameHall/dating_xsbt_chongzhi.png",
};
const char kPageNormal[] = "GameHall/dating_btn_zhengchang_01.png";
const char kPagePressed[] = "GameHall/dating_btn_zhengchang_04.png";
const char kSelectedNormal[] = "GameHall/dating_btn_zhengchang_02.png";
const char kSelectedPressed[] = "GameHall/dating_btn_zhengchang_03.png";

// Failure can show itself in two ways, by a false result or by a call of onFailure, and openPage
// covers both with the same report.
bool openInBrowser(const std::string& url, const std::function<void()>& onFailure)
{
    if (Application* app = Application::getInstance())
        return app->openURL(url, onFailure);
    return openSystemBrowser(url, onFailure);
}

// When no browser comes up, the player is told the page's address to open by hand; the uid and
// the session key of its query are left out of the text, and the copy button puts the whole
// address (which logs the player in on the page) on the clipboard.
void showBrowserFailure(const std::string& shownAddress, const std::string& fullAddress)
{
    Scene* scene = Director::getInstance()->getRunningScene();
    if (!scene)
        return;
    // The warning is attached to the scene's first child when there is one, otherwise to the scene
    // itself.
    Node* owner = scene->getChildrenCount() ? scene->getChildren().at(0) : scene;
    char text[1024];
    // The table text serves as the format string, so its entry may hold one %s for the address and
    // no other conversion. Text beyond 1023 bytes is cut off.
    std::snprintf(text, sizeof text, TextTable::getInstance()->getString("browser_open_failed").c_str(),
                  shownAddress.c_str());
    if (UIWarning* warning = UIWarning::create(text, owner))
        warning->addCopyButton(TextTable::getInstance()->getString("browser_copy_address"), fullAddress);
}

} // namespace

// The new node is handed to the autorelease pool, so a caller that wants to keep it must add it to
// a parent or retain it.
HALLWebPageNode* HALLWebPageNode::create()
{
    auto* node = new HALLWebPageNode();
    if (node->init()) {
        node->autorelease();
        return node;
    }
    delete node;
    return nullptr;
}

// The server address is read once here; a later change of server does not alter the pages of a
// panel that already exists.
HALLWebPageNode::HALLWebPageNode() : baseAddress(ServerAddressConfig::getInstance()->getCurrentPcIP()) {}

// Gives back the references this node took itself: one per entry button and one per template. The
// templates may still be null if initUI never ran or the layout lacks them.
HALLWebPageNode::~HALLWebPageNode()
{
    Director::getInstance()->getEventDispatcher()->removeEventListenersForTarget(this);
    clearEntries();
    CC_SAFE_RELEASE(pageTemplate);
    CC_SAFE_RELEASE(firstLevelTemplate);
}

bool HALLWebPageNode::init()
{
    if (!Node::init())
        return false;
    clearEntries();
    return true;
}

// Releases the one reference that each entry holds on its button. The vectors are emptied as well,
// so a second call, as from the destructor, releases nothing twice. Buttons still attached to a
// parent live on through that parent.
void HALLWebPageNode::clearEntries()
{
    for (HALLWebPageEntry& entry : pageEntries)
        CC_SAFE_RELEASE(entry.button);
    for (HALLWebPageEntry& entry : firstLevelEntries)
        CC_SAFE_RELEASE(entry.button);
    firstLevelEntries.clear();
    pageEntries.clear();
}

// Must run before the add methods, which clone the templates found here and otherwise fall back to
// plain buttons.
void HALLWebPageNode::initUI(int layoutKind)
{
    auto* touches = EventListenerTouchOneByOne::create();
    touches->setSwallowTouches(true);
    // Each touch is claimed and swallowed, so nothing beneath the panel reacts. The panel's own
    // buttons still work, because scene graph priority serves nodes drawn on top first.
    touches->onTouchBegan = [this](Touch* touch, Event* event) { return onTouchBegan(touch, event); };
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(touches, this);

    const Size size = Director::getInstance()->getVisibleSize();
    if (LayerColor* shade = LayerColor::create(Color4B(30, 30, 30, 150), size.width, size.height)) {
        // A colour layer is placed by its lower left corner, so moving it by half its size centres
        // it on this node's origin: a 1280 by 720 shade starts at (-640, -360).
        shade->setPosition(-size.width / 2, -size.height / 2);
        addChild(shade);
    }

    kind = layoutKind;
    root = CSLoader::createNode(kind == 0 ? "HALLOneWebPageNode.csb" : "HALLMultiWebPageNode.csb");
    addChild(root);
    if (kind == 1) {
        pageList = dynamic_cast<ui::ListView*>(ui::Helper::seekNodeByName(root, "ListView_buttons"));
        if (pageList) {
            // Eight page buttons do not fit: a bar that stays, dark on the panel's gold, says
            // that the list scrolls (the last button shows only in part).
            pageList->setScrollBarEnabled(true);
            pageList->setScrollBarAutoHideEnabled(false);
            pageList->setScrollBarOpacity(220);
            pageList->setScrollBarColor(Color3B(90, 50, 20));
            pageList->setScrollBarWidth(6);
            // The example button sits inside the list, which selectGroup empties; the extra
            // reference keeps it available for cloning.
            pageTemplate = dynamic_cast<ui::Button*>(ui::Helper::seekNodeByName(pageList, "Button_example"));
            CC_SAFE_RETAIN(pageTemplate);
        }
    }
    pagePanel = dynamic_cast<ui::Layout*>(ui::Helper::seekNodeByName(root, "Panel_page"));
    closeButton = dynamic_cast<ui::Button*>(ui::Helper::seekNodeByName(root, "Button_close"));
    // No tag is set here: onButton recognises this button only if the layout gives it kCloseTag.
    if (closeButton) {
        closeButton->addTouchEventListener([this](Ref* sender, ui::Widget::TouchEventType type) { onButton(sender, type); });
        closeButton->setScale(1.5f);
    }
    firstLevelTemplate = dynamic_cast<ui::Button*>(ui::Helper::seekNodeByName(root, "Button_firstlevel_example"));
    if (firstLevelTemplate) {
        // Retain comes before the removal, since the parent may hold the last reference and the
        // button would be destroyed.
        firstLevelTemplate->retain();
        firstLevelTemplate->removeFromParent();
    }
}

// Returns a clone of the template, or a plain button if there is none, with one extra reference.
// The caller must store it in firstLevelEntries, where clearEntries releases it.
ui::Button* HALLWebPageNode::makeFirstLevelButton()
{
    ui::Button* button = firstLevelTemplate ? dynamic_cast<ui::Button*>(firstLevelTemplate->clone()) : nullptr;
    if (!button)
        button = ui::Button::create();
    button->retain();
    return button;
}

// The stored value is the entry's own index, taken before the insertion: the third entry gets 2.
// The same index later becomes the button's tag in layoutFirstLevel.
void HALLWebPageNode::addFirstLevelPage(const std::string& page, int section)
{
    ui::Button* button = makeFirstLevelButton();
    const std::string image = getSectionImage(section);
    button->loadTextures(image, image, image, ui::Widget::TextureResType::PLIST);
    firstLevelEntries.push_back({button, baseAddress + page, static_cast<int>(firstLevelEntries.size())});
}

// A group button has no address of its own. Its value is the group number that selectGroup
// compares with the pages' values.
void HALLWebPageNode::addGroupButton(int section, int group)
{
    ui::Button* button = makeFirstLevelButton();
    const std::string image = getSectionImage(section);
    button->loadTextures(image, image, image, ui::Widget::TextureResType::PLIST);
    firstLevelEntries.push_back({button, std::string(), group});
}

// Same entry as addFirstLevelPage makes, but the button shows a title instead of a section
// picture.
void HALLWebPageNode::addFirstLevelTextPage(const std::string& page, const std::string& title)
{
    ui::Button* button = makeFirstLevelButton();
    button->setTitleText(title);
    firstLevelEntries.push_back({button, baseAddress + page, static_cast<int>(firstLevelEntries.size())});
}

void HALLWebPageNode::addGroupTextButton(const std::string& title, int group)
{
    ui::Button* button = makeFirstLevelButton();
    button->setTitleText(title);
    firstLevelEntries.push_back({button, std::string(), group});
}

// The order of calls matters: a page's position in pageEntries fixes its tag, and finish opens the
// page added first. The group must equal the value of a group button, or the page never appears in
// the list.
void HALLWebPageNode::addPage(const std::string& title, const std::string& page, int group)
{
    ui::Button* button = pageTemplate ? dynamic_cast<ui::Button*>(pageTemplate->clone()) : nullptr;
    if (!button)
        button = ui::Button::create();
    button->setTitleText(title);
    // A long title ("银行中心财务记录") is set smaller rather than cut at the button's edges.
    if (Label* shown = button->getTitleRenderer()) {
        // Leaves 4 units free on each side. With a button 160 wide, a title 200 wide at size 24
        // becomes 24 * 152 / 200 = 18.24; the size does not go below 10.
        const float room = button->getContentSize().width - 8;
        const float width = shown->getContentSize().width;
        if (room > 0 && width > room)
            button->setTitleFontSize(std::max(10.0f, button->getTitleFontSize() * room / width));
    }
    // Pages of groups not on show have no parent, so this reference alone keeps their buttons
    // alive.
    button->retain();
    pageEntries.push_back({button, baseAddress + page, group});
}

// Call once, after the last entry is added. Without entries the address comes back empty and
// openPage does nothing.
void HALLWebPageNode::finish()
{
    layoutFirstLevel();
    if (kind == 0) {
        openPage(pageAddressFor(0));
        return;
    }
    if (!firstLevelEntries.empty())
        selectGroup(firstLevelEntries.front().value);
    // Page entry 0 is opened whichever group was selected, so its button is on view only if that
    // page belongs to the first button's group.
    openPage(pageAddressFor(kFirstPageTag));
    highlightPage(kFirstPageTag);
}

// Runs once per set of entries, because addChild does not accept a button that already has a
// parent.
void HALLWebPageNode::layoutFirstLevel()
{
    if (!root)
        return;
    const int n = static_cast<int>(firstLevelEntries.size());
    for (int i = 0; i < n; ++i) {
        ui::Button* button = firstLevelEntries[i].button;
        // The third argument is the tag, which onButton uses as the index into firstLevelEntries.
        root->addChild(button, 0, i);
        button->addTouchEventListener([this](Ref* sender, ui::Widget::TouchEventType type) { onButton(sender, type); });
        const float w = button->getContentSize().width;
        // Centres the row on x = 0 with a gap of 100 between buttons of equal width. Three buttons
        // 200 wide land at -300, 0 and 300; two land at -150 and 150.
        button->setPosition(Vec2((w + 100) / 2 * static_cast<float>(2 * i - n + 1), 215));
    }
}

// Refills the list with the pages of one group. The buttons taken out survive through their
// entries and can be shown again later. Without a list, as in kind 0, nothing happens.
void HALLWebPageNode::selectGroup(int group)
{
    if (!pageList)
        return;
    pageList->removeAllItems();
    currentGroup = group;
    for (size_t i = 0; i < pageEntries.size(); ++i) {
        if (pageEntries[i].value != group)
            continue;
        ui::Button* button = pageEntries[i].button;
        // The tag counts over all pages, not just this group's: the fifth page added gets 1004
        // even if it stands first in the list.
        button->setTag(static_cast<int>(i) + kFirstPageTag);
        pageList->pushBackCustomItem(button);
        // A widget keeps a single touch callback, so setting it on every showing replaces the old
        // one and a press is still handled once.
        button->addTouchEventListener([this](Ref* sender, ui::Widget::TouchEventType type) { onButton(sender, type); });
    }
}

// Shared handler for close, first-level and page buttons, told apart by tag. Only a finished press
// counts; began, moved and cancelled events are dropped.
void HALLWebPageNode::onButton(Ref* sender, ui::Widget::TouchEventType type)
{
    auto* node = dynamic_cast<Node*>(sender);
    if (type != ui::Widget::TouchEventType::ENDED || !node)
        return;
    const int tag = node->getTag();
    // Tested first because kCloseTag is also above kFirstPageTag and would otherwise be taken for
    // a page.
    if (tag == kCloseTag) {
        // The removal may drop the last reference to this node, so no member may be used after it.
        removeFromParent();
        return;
    }
    if (kind == 0) {
        openPage(pageAddressFor(tag));
    } else if (tag >= kFirstPageTag) {
        openPage(pageAddressFor(tag));
        highlightPage(tag);
    } else if (tag >= 0 && tag < static_cast<int>(firstLevelEntries.size()) && currentGroup != tag) {
        selectGroup(firstLevelEntries[tag].value);
    }
}

// Resets the pages of all groups, not just the visible one, so no old mark reappears when the
// group changes. A tag outside the range leaves every page unmarked.
void HALLWebPageNode::highlightPage(int tag)
{
    for (HALLWebPageEntry& entry : pageEntries)
        entry.button->loadTextures(kPageNormal, kPagePressed, "", ui::Widget::TextureResType::PLIST);
    const int index = tag - kFirstPageTag;
    if (index >= 0 && index < static_cast<int>(pageEntries.size()))
        pageEntries[index].button->loadTextures(kSelectedNormal, kSelectedPressed, "", ui::Widget::TextureResType::PLIST);
}

// Turns a tag back into an address: in kind 0 tag 2 is first-level entry 2, otherwise tag 1002 is
// page entry 2. A tag without an entry gives an empty string, which openPage ignores.
std::string HALLWebPageNode::pageAddressFor(int tag) const
{
    if (kind == 0) {
        if (tag >= 0 && tag < static_cast<int>(firstLevelEntries.size()))
            return firstLevelEntries[tag].address;
        return std::string();
    }
    const int index = tag - kFirstPageTag;
    if (index >= 0 && index < static_cast<int>(pageEntries.size()))
        return pageEntries[index].address;
    return std::string();
}

void HALLWebPageNode::openPage(const std::string& address)
{
    if (address.empty())
        return;
    // The session is read at each press, so the address carries the uid and key of that moment.
    PlatformInfo* session = PlatformInfo::getInstance();
    // The page address is built from settings and server text; only web addresses are opened.
    const std::string url = hallprotocol::webPageAddress(address, "", session->getUid(), session->getKey());
    if (!isWebAddress(url)) {
        log("HALLWebPageNode: not a web address, not opened");
        return;
    }
    const std::string shown = url.substr(0, url.find('?'));
    // The closure holds copies of both strings and not this node, so it can still run after the
    // panel has been closed.
    const auto report = [shown, url] { showBrowserFailure(shown, url); };
    if (!openInBrowser(url, report))
        report();
}

std::string HALLWebPageNode::getSectionImage(int section)
{
    // The quotient is the number of pictures, 13, so it follows the array when entries are added.
    // Any other section gets picture 2.
    if (section < 0 || section >= static_cast<int>(sizeof kSectionImages / sizeof kSectionImages[0]))
        return kSectionImages[2];
    return kSectionImages[section];
}

bool HALLWebPageNode::onTouchBegan(Touch*, Event*) { return true; }
