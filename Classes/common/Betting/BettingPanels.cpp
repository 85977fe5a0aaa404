/*
 * Builds the betting tables' panels from editor layouts and writes room, banker, player and result
 * values into them. Each init function loads a layout and looks up its widgets by name, so it has
 * to run before the setters; a missing text or list is skipped. Lists are filled by cloning one
 * line that takeLineTemplate lifts out of the layout. The pop-up and result panels own a touch
 * listener, which setShown registers while the panel is shown and removes when it is hidden.
 */
#include "common/Betting/BettingPanels.h"

#include "2d/Sprite.h"
#include "base/Director.h"
#include "base/EventDispatcher.h"
#include "base/EventListenerTouch.h"
#include "base/Touch.h"
#include "base/ccLog.h"
#include "common/PublicUI/UIShadeLayer.h"
#include "common/ToString.h"
#include "editor/CSLoader.h"
#include "ui/Helper.h"
#include "ui/ListView.h"
#include "ui/Text.h"
#include "ui/TextAtlas.h"

#include <cstdio>
#include "common/ServerValues.h"

using namespace cocos2d;

// The line template of a list view: found inside it, kept by the panel, removed from the list.
ui::Text* takeLineTemplate(ui::ListView* list, const char* name)
{
    // Returns null when the list or the line is missing; addLine accepts that and adds nothing.
    // Otherwise the caller owns one reference to the template and must release it, as the panels'
    // destructors do.
    if (!list)
        return nullptr;
    auto* text = dynamic_cast<ui::Text*>(findNode(list, name));
    if (!text) {
        log("list line template \"%s\" is missing", name);
        return nullptr;
    }
    // Retained before the list is emptied: the list may hold the last reference, and removing the
    // item would then destroy the template.
    text->retain();
    list->removeAllItems();
    return text;
}

// Adds a clone, since a node can have only one parent and the template is needed again for the
// next line.
void addLine(ui::ListView* list, ui::Text* lineTemplate, const std::string& line, bool atTop)
{
    if (!list || !lineTemplate)
        return;
    auto* text = dynamic_cast<ui::Text*>(lineTemplate->clone());
    if (!text)
        return;
    text->setString(line);
    if (atTop)
        list->insertCustomItem(text, 0);
    else
        list->pushBackCustomItem(text);
}

// Reads the texts back from the widgets in list order, skipping items that are not ui::Text.
// setPlayers relies on this to see what is really shown.
std::vector<std::string> listLines(ui::ListView* list)
{
    std::vector<std::string> lines;
    if (!list)
        return lines;
    for (ui::Widget* item : list->getItems())
        if (auto* text = dynamic_cast<ui::Text*>(item))
            lines.push_back(text->getString());
    return lines;
}

namespace {

void appendLine(ui::ListView* list, ui::Text* lineTemplate, const std::string& line)
{
    addLine(list, lineTemplate, line, false);
}

// Without the background sprite the size is 0 by 0. The pop-up's touch rectangle is made from it,
// so the panel would then take practically no touches.
Size backgroundSize(Node* root)
{
    Node* bg = findNode(root, "Sprite_bg");
    return bg ? bg->getContentSize() : Size();
}

} // namespace

// Banker panel

BettingBankInfoPanel::~BettingBankInfoPanel()
{
    if (lineTemplate)
        lineTemplate->release();
}

// The template is taken before any line is added, because taking it empties the list.
bool BettingBankInfoPanel::initPanel()
{
    if (!Layer::init())
        return false;
    root = CSLoader::createNode(style.layout);
    addChild(root);
    bankerList = dynamic_cast<ui::ListView*>(findNode(root, "ListView_bankerlist"));
    lineTemplate = takeLineTemplate(bankerList, "Text_banker");
    textLabels = findNode(root, "layout_textlabel");
    phaseSprite = dynamic_cast<Sprite*>(findNode(root, "Sprite_timebg"));
    return true;
}

// Looks below the label layout if the panel has one, otherwise below the whole root. ui::Text and
// ui::TextAtlas are unrelated widget classes, so each needs its own cast. A name that is not found
// gives null in both casts and nothing happens.
void BettingBankInfoPanel::setLabel(const char* name, const std::string& text)
{
    Node* node = findNode(textLabels ? textLabels : root, name);
    if (auto* label = dynamic_cast<ui::Text*>(node))
        label->setString(text);
    else if (auto* atlas = dynamic_cast<ui::TextAtlas*>(node))
        atlas->setString(text);
}

void BettingBankInfoPanel::setBankerInfo(const BankerInfo& info)
{
    setLabel("Text_zhuangjia", info.name);
    setLabel("Text_zongfen", fixedAmountText(info.gold));
    setLabel("Text_jushu", toString(info.rounds));
    setLabel("Text_chengji", amountText(info.result));
}

void BettingBankInfoPanel::setCountdown(float seconds)
{
    // "%g" drops needless zeros: 15.0 shows as "15" and 7.5 as "7.5".
    setLabel("Text_xiazhushijian", formatCut(128, "%g", static_cast<double>(seconds)));
}

void BettingBankInfoPanel::setPhase(int state)
{
    // Stays null for a state without a picture, such as 13, and the sprite then keeps the one it
    // has. The names are sprite frame names, so their frames must be in the frame cache by then.
    const char* image = nullptr;
    if (state == 12)
        image = style.phaseImages[0];
    else if (state == 15 || state == 17)
        image = style.phaseImages[1];
    else if (state == 20)
        image = style.phaseImages[2];
    if (image && phaseSprite)
        phaseSprite->setSpriteFrame(image);
}

void BettingBankInfoPanel::appendQueueLine(const std::string& line)
{
    appendLine(bankerList, lineTemplate, line);
}

// The ids decide the number of lines: three ids with two texts give a third line with an empty
// text. The style's queueTextFormat must take exactly two strings, as it is used as a printf
// format.
void BettingBankInfoPanel::setBankerList(const std::vector<std::string>& ids, const std::vector<std::string>& texts)
{
    if (bankerList)
        bankerList->removeAllItems();
    for (size_t i = 0; i < ids.size(); ++i) {
        const std::string text = i < texts.size() ? texts[i] : std::string();
        appendQueueLine(formatCut(512, style.queueTextFormat, ids[i].c_str(), text.c_str()));
    }
}

// Works like setBankerList, but queueGoldFormat must take a string and a double. An id without a
// gold value shows 0.
void BettingBankInfoPanel::setBankerListGold(const std::vector<std::string>& ids, const std::vector<double>& golds)
{
    if (bankerList)
        bankerList->removeAllItems();
    for (size_t i = 0; i < ids.size(); ++i)
        appendQueueLine(formatCut(512, style.queueGoldFormat, ids[i].c_str(), i < golds.size() ? golds[i] : 0.0));
}

// Adds one line at the bottom and leaves the others alone; a gold of 1500 is written as "1500.00".
void BettingBankInfoPanel::addBankerEntry(const std::string& name, double gold)
{
    appendQueueLine(formatCut(512, "%s                  %.2f", name.c_str(), gold));
}

std::vector<std::string> BettingBankInfoPanel::bankerLines() const
{
    return listLines(bankerList);
}

// Pop-up panels

BettingPopupPanel::~BettingPopupPanel()
{
    // The listener's lambda holds this panel's pointer, so it must leave the dispatcher before the
    // panel is gone. The release matches the retain in initPanel.
    if (listener) {
        if (_eventDispatcher)
            _eventDispatcher->removeEventListener(listener);
        listener->release();
    }
}

bool BettingPopupPanel::initPanel(const char* layout)
{
    if (!Node::init())
        return false;
    root = CSLoader::createNode(layout);
    addChild(root);
    setContentSize(backgroundSize(root));
    listener = EventListenerTouchOneByOne::create();
    // create returns an autoreleased object and nothing registers it yet, so without this retain
    // it would be gone before the first setShown.
    listener->retain();
    // A touch that begins inside the panel goes no further, so it does not also act on the table
    // below; onTouchBegan lets touches outside pass.
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [this](Touch* touch, Event* event) { return onTouchBegan(touch, event); };
    return true;
}

void BettingPopupPanel::setShown(bool shown)
{
    setVisible(shown);
    if (!listener || !_eventDispatcher)
        return;
    // Removed before it is added, so showing a panel twice does not register the listener twice.
    // The panel's own reference keeps it alive in between.
    _eventDispatcher->removeEventListener(listener);
    if (shown)
        _eventDispatcher->addEventListenerWithSceneGraphPriority(listener, this);
}

bool BettingPopupPanel::covers(const Vec2& point) const
{
    // The position counts as the lower left corner, and scale is not considered. At (100, 50) with
    // size 300 by 200, the point (250, 150) is covered and (90, 150) is not.
    Rect rect(getPosition().x, getPosition().y, getContentSize().width, getContentSize().height);
    return isVisible() && rect.containsPoint(point);
}

// Needs no visibility test like the one in covers, because setShown takes the listener out while
// the panel is hidden. True claims the touch.
bool BettingPopupPanel::onTouchBegan(Touch* touch, Event*)
{
    Vec2 location = touch->getLocation();
    Rect rect(getPosition().x, getPosition().y, getContentSize().width, getContentSize().height);
    return rect.containsPoint(location);
}

// Player list

BettingPlayerListPanel::~BettingPlayerListPanel()
{
    if (lineTemplate)
        lineTemplate->release();
}

bool BettingPlayerListPanel::initList(const char* layout)
{
    if (!initPanel(layout))
        return false;
    list = dynamic_cast<ui::ListView*>(findNode(root, "ListView_playerlist"));
    lineTemplate = takeLineTemplate(list, "Text_playerinfo");
    return true;
}

namespace {

// Builds the finished lines without touching the list, so setPlayers can compare before it changes
// anything. The texts go through ansiToUtf8, the ids do not; an id without a text gets an empty
// one.
std::vector<std::string> playerLines(const std::vector<std::string>& ids, const std::vector<std::string>& texts)
{
    std::vector<std::string> lines;
    lines.reserve(ids.size());
    for (size_t i = 0; i < ids.size(); ++i) {
        const std::string text = i < texts.size() ? ansiToUtf8(texts[i]) : std::string();
        lines.push_back(formatCut(512, "%s  %s", ids[i].c_str(), text.c_str()));
    }
    return lines;
}

} // namespace

void BettingPlayerListPanel::setPlayers(const std::vector<std::string>& ids, const std::vector<std::string>& texts)
{
    // The list shown again (a server may send it in every frame) keeps its lines: making and
    // laying out every line anew costs a frame tens of milliseconds.
    const std::vector<std::string> lines = playerLines(ids, texts);
    // Compared with what the list shows, including lines from appendPlayers: if 30 players were
    // appended to 40, sending the first 40 again rebuilds the list.
    if (lines == listLines(list))
        return;
    if (list)
        list->removeAllItems();
    for (const std::string& line : lines)
        appendLine(list, lineTemplate, line);
}

// Does not look at the lines already there, so the caller must pass only the new players; passing
// the whole list again would show them twice.
void BettingPlayerListPanel::appendPlayers(const std::vector<std::string>& ids, const std::vector<std::string>& texts)
{
    for (const std::string& line : playerLines(ids, texts))
        appendLine(list, lineTemplate, line);
}

std::vector<std::string> BettingPlayerListPanel::lines() const
{
    return listLines(list);
}

// Room limits

void BettingRoomLimitsPanel::setLimits(float bankerLimit, float areaLimit, float playerLimit)
{
    // Names and values are paired by index, so both arrays must keep the same order.
    const char* names[] = {"Text_bankerlimit", "Text_arealimit", "Text_playerlimit"};
    float values[] = {bankerLimit, areaLimit, playerLimit};
    for (int i = 0; i < 3; ++i)
        if (auto* text = dynamic_cast<ui::Text*>(findNode(root, names[i])))
            text->setString(amountText(values[i]));
}

// Result panel

BettingResultPanel::~BettingResultPanel()
{
    if (listener) {
        if (_eventDispatcher)
            _eventDispatcher->removeEventListener(listener);
        listener->release();
    }
}

bool BettingResultPanel::initPanel(const char* layout, unsigned char backdropOpacity)
{
    if (!Layer::init())
        return false;
    Size win = Director::getInstance()->getWinSize();
    // Children are drawn in the order they are added: the dark backdrop, the shade, then the
    // layout on top.
    addChild(LayerColor::create(Color4B(30, 30, 30, backdropOpacity), getContentSize().width, getContentSize().height));
    shade = UIShadeLayer::create();
    if (shade)
        addChild(shade);
    root = CSLoader::createNode(layout);
    root->setPosition(Vec2(win.width / 2, win.height / 2));
    addChild(root);
    listener = EventListenerTouchOneByOne::create();
    // Kept alive by the panel, because setShown adds and removes it repeatedly. Unlike the
    // pop-up's listener it is not set to swallow, so it does not by itself keep touches from what
    // lies below.
    listener->retain();
    listener->onTouchBegan = [this](Touch* t, Event* e) { return onTouchBegan(t, e); };
    listener->onTouchMoved = [this](Touch* t, Event* e) { onTouchMoved(t, e); };
    listener->onTouchEnded = [this](Touch* t, Event* e) { onTouchEnded(t, e); };
    return true;
}

void BettingResultPanel::setResultValues(float bankerWin, float bankerFee, float ownWin, float ownFee)
{
    const char* names[] = {"Text_bankerwin", "Text_bankerserver", "Text_myselfwin", "Text_myselfserver"};
    float values[] = {bankerWin, bankerFee, ownWin, ownFee};
    for (int i = 0; i < 4; ++i)
        if (auto* text = dynamic_cast<ui::Text*>(findNode(root, names[i])))
            text->setString(amountText(values[i]));
}

// Shade and listener change only when visibility does, so a repeated call cannot register the
// listener twice. A node starts out visible, so the panel has to be hidden once before the first
// setShown(true) can take effect.
void BettingResultPanel::setShown(bool shown)
{
    if (shown == isVisible())
        return;
    if (shown) {
        if (shade)
            shade->enableShade();
        if (_eventDispatcher)
            _eventDispatcher->addEventListenerWithSceneGraphPriority(listener, this);
    } else {
        if (shade)
            shade->disableShade();
        if (_eventDispatcher)
            _eventDispatcher->removeEventListener(listener);
    }
    setVisible(shown);
}

// Puts the layout 50 below the window's centre: in a window 640 high, y becomes 270. This also
// discards any offset from dragging.
void BettingResultPanel::setLowerPosition()
{
    Size win = Director::getInstance()->getWinSize();
    if (root)
        root->setPosition(Vec2(win.width / 2, win.height / 2 - 50));
}

bool BettingResultPanel::onTouchBegan(Touch* touch, Event*)
{
    // The result decides whether cocos2d sends this touch's moves and end to the panel.
    return drag.begin(touch->getLocation(), PanelDrag::centredRect(this));
}

void BettingResultPanel::onTouchMoved(Touch* touch, Event*)
{
    // The layout root follows the drag; the shade stays over the whole table.
    const Vec2 delta = drag.move(touch->getLocation());
    // Adds the step to the current position, so the layout stays where it was dropped, also after
    // hiding and showing, until setLowerPosition places it anew.
    if (root)
        root->setPosition(root->getPosition() + delta);
}

void BettingResultPanel::onTouchEnded(Touch*, Event*)
{
    drag.end();
    log("touch end");
}
