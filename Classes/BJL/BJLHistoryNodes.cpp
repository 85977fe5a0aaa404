/*
 * Draws the results of past rounds in two ways: a draggable road map of beads with statistics, and
 * a paged strip of dots with win counts. Each view keeps its data in a separate model, a grid or a
 * strip, and redraws its nodes from that model after a change. Winner codes are shared throughout:
 * 0 banker, 1 player, 2 tie. Nodes come from editor layouts and are found by name or tag, so a
 * renamed node is mostly skipped without an error.
 */
#include "BJL/BJLHistoryNodes.h"

#include "common/Betting/BettingPanels.h"
#include "2d/Label.h"
#include "2d/Sprite.h"
#include "base/EventDispatcher.h"
#include "base/EventListenerTouch.h"
#include "base/Touch.h"
#include "base/ccLog.h"
#include "common/ToString.h"
#include "editor/CSLoader.h"
#include "renderer/MissingArt.h"
#include "ui/Button.h"
#include "ui/Text.h"

#include <cstdio>

using namespace cocos2d;

namespace {
// Indexed by winner code like the colours below. The names also serve as keys for the caption
// shown when the art is absent.
const char* const kDiscImages[3] = {"baccarat/baijia_zhuang.png", "baccarat/baijia_xian.png", "baccarat/baijia_ping.png"};
// Banker red, player blue, tie green, as the road map's own words, dark enough to read on its
// light panel.
const Color3B kDiscColours[3] = {Color3B(200, 40, 40), Color3B(40, 60, 200), Color3B(40, 150, 40)};
}

// Bead

BJLPointNode* BJLPointNode::create() { return createInitialised<BJLPointNode>(); }

bool BJLPointNode::init()
{
    if (!Node::init())
        return false;
    Node* root = CSLoader::createNode("BaccaratPointNode.csb");
    addChild(root);
    disc = dynamic_cast<Sprite*>(findNode(root, "Sprite_main"));
    playerMark = findNode(root, "Sprite_xiandui");
    bankerMark = findNode(root, "Sprite_zhuangdui");
    if (playerMark)
        playerMark->setVisible(false);
    if (bankerMark)
        bankerMark->setVisible(false);
    // The type starts at 1, so until setResultType runs a disc without art is captioned as a
    // player win.
    showDisc();
    return true;
}

// A type outside 0 to 2 is stored and returned by getResultType, but the bead keeps its previous
// look.
void BJLPointNode::setResultType(int type)
{
    resultType = type;
    if (type >= 0 && type < 3 && disc)
        disc->setSpriteFrame(kDiscImages[type]);
    showDisc();
}

// A disc without its art would be a stand-in shrunk to a few pixels, its caption unreadable: the
// bead then shows the winner's word in the winner's colour instead.
void BJLPointNode::showDisc()
{
    if (!disc || resultType < 0 || resultType >= 3)
        return;
    // Asked after setResultType has changed the frame, since the answer depends on the image now
    // in use. The same bead can therefore switch between disc and word.
    const bool standIn = disc->isPlaceholder();
    disc->setVisible(!standIn);
    if (!standIn) {
        if (letter)
            letter->setVisible(false);
        return;
    }
    // The label is made on first need and then reused; beads with art never create one.
    if (!letter) {
        letter = Label::createWithTTF("", "", 14);
        if (!letter)
            return;
        letter->setAnchorPoint(Vec2(0.5f, 0.5f));
        letter->setPosition(disc->getPosition());
        // Added beside the disc, not under it: a child of the hidden disc would be hidden too.
        // Sharing the parent also lets it use the disc's position unchanged.
        disc->getParent()->addChild(letter);
    }
    letter->setString(missingart::captionFor(kDiscImages[resultType]));
    letter->setColor(kDiscColours[resultType]);
    letter->setVisible(true);
}

void BJLPointNode::setPlayerPair(bool pair)
{
    playerPair = pair;
    if (playerMark)
        playerMark->setVisible(pair);
}

void BJLPointNode::setBankerPair(bool pair)
{
    bankerPair = pair;
    if (bankerMark)
        bankerMark->setVisible(pair);
}

// Road map

BJLLuziNode* BJLLuziNode::create() { return createInitialised<BJLLuziNode>(); }

// Undoes the retain made in init. The listener is null if init stopped before creating it.
BJLLuziNode::~BJLLuziNode()
{
    if (listener) {
        if (_eventDispatcher)
            _eventDispatcher->removeEventListener(listener);
        listener->release();
    }
}

bool BJLLuziNode::init()
{
    if (!Node::init())
        return false;
    root = CSLoader::createNode("BaccaratLuziNode.csb");
    addChild(root);
    if (Node* bg = findNode(root, "Sprite_bg"))
        setContentSize(bg->getContentSize());
    // The centre of the grid's first cell; it stays at zero if the layout has no such node.
    if (Node* begin = findNode(root, "Node_luzibeginpoint"))
        origin = begin->getPosition();
    if (auto* close = dynamic_cast<ui::Widget*>(findNode(root, "Button_close")))
        close->addTouchEventListener([this](Ref*, ui::Widget::TouchEventType type) {
            if (type == ui::Widget::TouchEventType::ENDED)
                setShown(false);
        });
    listener = EventListenerTouchOneByOne::create();
    // Hiding the map takes the listener out of the dispatcher, which drops the dispatcher's
    // reference. This extra one keeps the listener alive for the next showing.
    listener->retain();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [this](Touch* touch, Event*) {
        // The node's position is taken as the lower left corner of the map. A touch outside this
        // rectangle is left to the nodes below; one that starts a drag is swallowed.
        return drag.begin(touch->getLocation(), Rect(getPosition(), getContentSize()));
    };
    listener->onTouchMoved = [this](Touch* touch, Event*) { setPosition(getPosition() + drag.move(touch->getLocation())); };
    listener->onTouchEnded = [this](Touch*, Event*) { drag.end(); };
    refreshTexts();
    return true;
}

bool BJLLuziNode::covers(const Vec2& point) const
{
    return isVisible() && Rect(getPosition(), getContentSize()).containsPoint(point);
}

void BJLLuziNode::setShown(bool shown)
{
    setVisible(shown);
    if (!_eventDispatcher)
        return;
    // Removed before it is added, so showing a map that is already shown does not register the
    // listener twice, which cocos2d forbids.
    _eventDispatcher->removeEventListener(listener);
    if (shown)
        _eventDispatcher->addEventListenerWithSceneGraphPriority(listener, this);
}

void BJLLuziNode::setHistory(const std::string& history)
{
    beads.setHistory(history);
    refreshBeads();
    refreshTexts();
}

void BJLLuziNode::placeBead(char letter, int digit)
{
    beads.placeBead(letter, digit);
    refreshBeads();
}

void BJLLuziNode::addHistoryEntry(const std::string& entry)
{
    // An entry is a letter followed by one digit, so '7' becomes 7. Shorter entries are ignored,
    // as is anything after the second character.
    if (entry.size() >= 2)
        placeBead(entry[0], entry[1] - '0');
}

void BJLLuziNode::refreshBeads()
{
    // The sprites follow the grid cell by cell.
    for (int c = 0; c < BJLRoadMapGrid::kColumns; ++c)
        for (int r = 0; r < BJLRoadMapGrid::kRows; ++r) {
            const BJLRoadMapGrid::Bead& bead = beads.at(c, r);
            // A reference to the slot itself, so creating or removing a node below updates the
            // table.
            BJLPointNode*& node = beadNodes[c][r];
            if (!bead.present) {
                if (node) {
                    node->removeFromParentAndCleanup(true);
                    // The node is gone once its parent lets go of it, so the slot must be cleared
                    // or the next refresh would use a dead pointer.
                    node = nullptr;
                }
                continue;
            }
            if (!node) {
                node = BJLPointNode::create();
                if (!node)
                    continue;
                addChild(node);
            }
            // When the winner is not known the disc is left alone, but the pair marks and the
            // position are still set.
            if (bead.known)
                node->setResultType(bead.type);
            node->setPlayerPair(bead.playerPair);
            node->setBankerPair(bead.bankerPair);
            // Rows run downwards while y grows upwards, so the row offset is subtracted. With
            // cells of 17, column 2 and row 3 lie 34 to the right of the origin and 51 below it.
            node->setPosition(Vec2(origin.x + kCellSize * c, origin.y - kCellSize * r));
        }
}

void BJLLuziNode::setText(const char* name, const std::string& text)
{
    if (auto* label = dynamic_cast<ui::Text*>(findNode(root, name)))
        label->setString(text);
}

// Percentages are written with one decimal, so 33.333 reads as 33.3%. Also called from init, so an
// empty map shows its starting figures instead of the layout's sample text.
void BJLLuziNode::refreshTexts()
{
    BJLRoadMapGrid::Statistics s = beads.statistics();
    char text[32];
    std::snprintf(text, sizeof text, "%.1f%%", static_cast<double>(s.bankerPercent));
    setText("Text_zhuangpercent", text);
    std::snprintf(text, sizeof text, "%.1f%%", static_cast<double>(s.playerPercent));
    setText("Text_xianpercent", text);
    std::snprintf(text, sizeof text, "%.1f%%", static_cast<double>(s.tiePercent));
    setText("Text_pingpercent", text);
    setText("Text_zhuangtw", toString(s.bankerNaturals));
    setText("Text_xiantw", toString(s.playerNaturals));
    setText("Text_zhuangduizi", toString(s.bankerPairs));
    setText("Text_xianduizi", toString(s.playerPairs));
}

// History strip

BJLHistoryCircleNode* BJLHistoryCircleNode::create() { return createInitialised<BJLHistoryCircleNode>(); }

bool BJLHistoryCircleNode::init()
{
    if (!Layer::init())
        return false;
    // Layer::init gives the layer the size of the window; the strip sets its size back to zero.
    setContentSize(Size());
    root = CSLoader::createNode("BaccaratHistoryNode.csb");
    addChild(root);
    dots = findNode(root, "Layout_history");
    // Tag 301 turns back a page and 302 turns forward. Both must be direct children of the root,
    // as the lookup does not go deeper.
    for (int tag : {301, 302})
        if (auto* button = dynamic_cast<ui::Widget*>(root->getChildByTag(tag)))
            button->addTouchEventListener([this](Ref* sender, ui::Widget::TouchEventType type) { onPageButton(sender, type); });
    return true;
}

void BJLHistoryCircleNode::setHistory(const std::string& text)
{
    history.setHistory(text);
    showPage();
    countResults();
}

void BJLHistoryCircleNode::addResult(int winner)
{
    history.addResult(winner);
    showPage();
    countResults();
}

void BJLHistoryCircleNode::showPage()
{
    static const float heights[3] = {95, 60, 26};
    const auto& entries = history.entries();
    int start = history.pages.pageStart();
    int length = history.pages.pageLength();
    // Dots carry tags from 310 by their place on the page: on a page starting at entry 10, the dot
    // tagged 313 shows entry 13. The height tells the winner, with the banker at the top, the
    // player in the middle and the tie at the bottom.
    for (int i = 0; i < length && dots; ++i) {
        size_t index = static_cast<size_t>(start + i);
        Node* dot = dots->getChildByTag(310 + i);
        if (!dot || index >= entries.size())
            continue;
        int type = entries[index];
        dot->setVisible(true);
        if (type >= 0 && type < 3)
            dot->setPositionY(heights[type]);
    }
}

void BJLHistoryCircleNode::countResults()
{
    // Counted over the whole strip by winner code, not just over the page on show.
    setCountTexts(history.count(0), history.count(1), history.count(2));
}

void BJLHistoryCircleNode::setCountTexts(int banker, int player, int tie)
{
    const char* names[] = {"Text_zhuangjushu", "Text_xianjushu", "Text_pingjushu"};
    int values[] = {banker, player, tie};
    for (int i = 0; i < 3; ++i)
        if (auto* text = dynamic_cast<ui::Text*>(findNode(root, names[i])))
            text->setString(toString(values[i]));
}

void BJLHistoryCircleNode::onPageButton(Ref* sender, ui::Widget::TouchEventType type)
{
    auto* node = dynamic_cast<Node*>(sender);
    if (type != ui::Widget::TouchEventType::ENDED || !node)
        return;
    bool logged = false;
    // The call answers twice: its return value says whether to redraw, and the flag it fills in
    // says whether to log the click.
    bool redraw = node->getTag() == 301 ? history.pages.previous(logged) : history.pages.next(logged);
    if (redraw)
        showPage();
    if (logged)
        log(node->getTag() == 301 ? "TAG_BUTTON_BEFORE_PAGE clicked" : "TAG_BUTTON_NEXT_PAGE clicked");
}
