/*
 * Shows past rounds as a grid of four areas by ten cells, one page at a time. setHistory and
 * addResult change the stored strip and then call showPage, which decodes each entry of the
 * current page and marks the same column in the four areas as won or lost. The page buttons move
 * through the strip and redraw when the page changes.
 */
#include "NN2/NN2HistoryCircleNode.h"

#include "common/Betting/BettingProtocol.h"
#include "common/Betting/BettingPanels.h"
#include "2d/Sprite.h"
#include "base/ccLog.h"
#include "editor/CSLoader.h"

using namespace cocos2d;

NN2HistoryCircleNode* NN2HistoryCircleNode::create() { return createInitialised<NN2HistoryCircleNode>(); }

bool NN2HistoryCircleNode::init()
{
    if (!Layer::init())
        return false;
    setContentSize(Size());
    root = CSLoader::createNode("NN2HistoryNode.csb");
    addChild(root);
    const char* names[4] = {"Layout_tian", "Layout_di", "Layout_xuan", "Layout_huang"};
    for (int area = 0; area < 4; ++area)
        areas[area] = findNode(root, names[area]);
    for (int tag : {301, 302})
        if (auto* button = dynamic_cast<ui::Widget*>(root->getChildByTag(tag)))
            button->addTouchEventListener([this](Ref* sender, ui::Widget::TouchEventType type) { onPageButton(sender, type); });
    // Measured before setCell swaps any frame, because a new frame can change the sprite's content
    // size. The scale is included, so this is the size seen on screen.
    if (Node* first = areas[0] ? findNode(areas[0], "Sprite_1") : nullptr)
        cellSize = first->getContentSize() * first->getScale();
    for (int area = 0; area < 4; ++area)
        for (int column = 0; column < HistoryPages::kPageSize; ++column)
            setCell(area, column, false, false);
    return true;
}

void NN2HistoryCircleNode::setHistory(const std::string& text)
{
    history.setHistory(text);
    showPage();
}

void NN2HistoryCircleNode::addResult(char entry)
{
    history.addResult(entry);
    showPage();
}

void NN2HistoryCircleNode::setCell(int area, int column, bool visible, bool win)
{
    if (area < 0 || area >= 4 || !areas[area])
        return;
    // Columns count from 0 but the sprites from 1, so column 0 is Sprite_1 and column 9 is
    // Sprite_10.
    auto* cell = dynamic_cast<Sprite*>(findNode(areas[area], "Sprite_" + std::to_string(column + 1)));
    if (!cell)
        return;
    cell->setVisible(visible);
    if (!visible)
        return;
    cell->setSpriteFrame(win ? "Niuniu2/baibian_xs_luzidui.png" : "Niuniu2/baibian_xs_luzichuo.png");
    // A stand-in shrunk to a cell would shrink its word (赢, 输) past reading: it is drawn at the
    // cell's size instead.
    if (cell->isPlaceholder() && cellSize.width >= 1 && cellSize.height >= 1) {
        // cellSize already contains the layout's scale, so the scale returns to 1. A 40-wide cell
        // at scale 0.5 has a cellSize of 20 and would shrink to 10 if the scale stayed.
        cell->setScale(1);
        cell->setContentSize(cellSize);
    }
}

void NN2HistoryCircleNode::showPage()
{
    const std::string& text = history.text();
    int start = history.pages.pageStart();
    int length = history.pages.pageLength();
    for (int i = 0; i < length; ++i) {
        // Cell i holds entry start + i: on a page starting at 10, cell 3 shows entry 13.
        size_t index = static_cast<size_t>(start + i);
        int value = index < text.size() ? betting::niuniu2EntryValue(text[index]) : -1;
        if (value < 0)
            continue;
        for (int area = 0; area < 4; ++area)
            setCell(area, i, true, betting::niuniu2AreaWon(value, area));
    }
}

void NN2HistoryCircleNode::onPageButton(Ref* sender, ui::Widget::TouchEventType type)
{
    auto* node = dynamic_cast<Node*>(sender);
    // A press also sends begin and move events; acting on the release alone turns one page per
    // click.
    if (type != ui::Widget::TouchEventType::ENDED || !node)
        return;
    bool logged = false;
    bool redraw = node->getTag() == 301 ? history.pages.previous(logged) : history.pages.next(logged);
    if (redraw)
        showPage();
    if (logged)
        log(node->getTag() == 301 ? "TAG_BUTTON_BEFORE_PAGE clicked" : "TAG_BUTTON_NEXT_PAGE clicked");
}
