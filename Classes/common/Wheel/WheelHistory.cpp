/*
 * Keeps a list of results with a visible window over it and draws that window as rows of pictures.
 * The model does the index arithmetic and turns the window into rows of cells; the panel passes
 * each change to the model and then refreshes. A refresh compares the new picture names with those
 * shown last and touches only the cells that differ. Results added or drawn always bring the
 * window back to the newest entry.
 */
#include "common/Wheel/WheelHistory.h"

#include "2d/SpriteFrameCache.h"
#include "base/Random.h"
#include "base/ccLog.h"
#include "common/NodeHelpers.h"
#include "common/ServerValues.h"
#include "editor/CSLoader.h"
#include "ui/ImageView.h"
#include "ui/ListView.h"

#include <algorithm>
#include <cstdlib>

namespace wheel {

void HistoryModel::addResult(int value)
{
    results.push_back(value);
    // One result comes in and at most one, the oldest, goes out.
    if (static_cast<int>(results.size()) > limit)
        results.erase(results.begin());
    showNewest();
}

// Takes each weight off r in turn until it falls below 0. With weights 50, 40 and 35, a draw of 60
// leaves 10 and then -30, so it selects value 2. A draw beyond the sum of the weights gives the
// last value.
int HistoryModel::drawnValue(int r) const
{
    for (int v = 0; v < style.drawValues; ++v) {
        r -= style.drawWeights[v];
        if (r < 0)
            return v + 1;
    }
    return style.drawValues;
}

void HistoryModel::seedRandom(int count)
{
    // Bounded before use, because the count sets both the limit and the number of draws.
    count = boundedCount(count, kMostSeededResults, "history count");
    limit = count;
    cocos2d::seedCRand();
    for (int i = 0; i < count; ++i)
        results.push_back(drawnValue(std::rand() % 125));
    showNewest();
}

void HistoryModel::showNewest()
{
    // With 30 results and a window of 10 this shows 20 to 29. With no results last is -1, so the
    // window is empty.
    last = static_cast<int>(results.size()) - 1;
    first = std::max(0, last - (style.window - 1));
}

void HistoryModel::showPreviousPage()
{
    const int size = static_cast<int>(results.size());
    // Less than a full page is left before the window, so it snaps to the oldest entries: from 5
    // to 14 it goes to 0 to 9, not to a short page.
    if (first - style.window < 0) {
        first = 0;
        last = size < style.window ? size - 1 : style.window - 1;
    } else {
        // last is taken from the old first, so it must be set before first moves: 20 to 29 becomes
        // 10 to 19.
        last = first - 1;
        first -= style.window;
    }
}

void HistoryModel::showNextPage()
{
    const int size = static_cast<int>(results.size());
    // With 25 results and a window of 10, 0 to 9 moves on to 10 to 19; the next step would pass
    // the end, so the window becomes 15 to 24, full but overlapping.
    if (last + style.window < size) {
        first += style.window;
        last += style.window;
    } else {
        last = size - 1;
        first = std::max(0, size - style.window);
    }
}

HistoryModel::Rows HistoryModel::rows() const
{
    Rows out;
    out.cells.resize(static_cast<size_t>(style.rows));
    out.newestIn.assign(static_cast<size_t>(style.rows), false);
    const int newest = static_cast<int>(results.size()) - 1;
    // The size check matters before anything is added, when last is still 0 but there is no entry
    // to read.
    for (int i = std::max(0, first); i <= last && i < static_cast<int>(results.size()); ++i) {
        const int value = results[static_cast<size_t>(i)];
        const int row = style.rowOf(value);
        if (row < 0 || row >= style.rows)
            continue;
        const bool pictured = !style.picture(value, false).empty();
        // Every row gets a cell for this result, its value in its own row and 0 elsewhere, so the
        // columns stay aligned across the rows. A value without a picture still takes a column, of
        // empty cells.
        for (int r = 0; r < style.rows; ++r)
            out.cells[static_cast<size_t>(r)].push_back(r == row && pictured ? value : 0);
        // The newest result is the last one the loop can reach, so its cell is the last in its
        // row.
        if (i == newest && style.highlightNewest)
            out.newestIn[static_cast<size_t>(row)] = true;
    }
    return out;
}

HistoryPanel* HistoryPanel::create(const HistoryStyle& style, const char* layout, const std::vector<const char*>& listNames)
{
    auto* panel = new HistoryPanel(style);
    if (panel->init() && panel->initPanel(layout, listNames)) {
        panel->autorelease();
        return panel;
    }
    delete panel;
    return nullptr;
}

HistoryPanel::~HistoryPanel()
{
    // Balances the retain that initPanel made on each template.
    for (cocos2d::ui::Widget* item : templates)
        if (item)
            item->release();
}

bool HistoryPanel::initPanel(const char* layout, const std::vector<const char*>& listNames)
{
    cocos2d::Node* root = cocos2d::CSLoader::createNode(layout);
    addChild(root);
    cocos2d::Node* strip = findNode(root, "Node_history");
    const char* buttons[2] = {"Button_pre", "Button_next"};
    for (int tag = 0; tag < 2; ++tag)
        if (auto* button = dynamic_cast<cocos2d::ui::Widget*>(findNode(strip, buttons[tag]))) {
            // onPageButton tells the buttons apart by this tag: 0 pages back, 1 pages forward.
            button->setTag(tag);
            button->addTouchEventListener(
                [this](cocos2d::Ref* sender, cocos2d::ui::Widget::TouchEventType type) { onPageButton(sender, type); });
        }
    for (const char* name : listNames) {
        auto* list = dynamic_cast<cocos2d::ui::ListView*>(findNode(strip, name));
        auto* item = dynamic_cast<cocos2d::ui::Widget*>(findNode(list, "Panel_item"));
        // The template is an item of the list that refresh empties, so it needs a reference of its
        // own to survive as the source of clones.
        if (item)
            item->retain();
        // Pushed even when null, so that an index means the same row in lists, templates and
        // shown.
        lists.push_back(list);
        templates.push_back(item);
    }
    shown.resize(listNames.size());
    return true;
}

void HistoryPanel::addResult(int value)
{
    model.addResult(value);
    refresh();
}

void HistoryPanel::seedRandom(int count)
{
    model.seedRandom(count);
    refresh();
}

void HistoryPanel::showPreviousPage()
{
    model.showPreviousPage();
    refresh();
}

void HistoryPanel::showNextPage()
{
    model.showNextPage();
    refresh();
}

std::vector<std::string> HistoryPanel::rowPictures(int row) const
{
    return row >= 0 && row < static_cast<int>(shown.size()) ? shown[static_cast<size_t>(row)] : std::vector<std::string>();
}

void HistoryPanel::refresh()
{
    HistoryModel::Rows rows = model.rows();
    for (size_t r = 0; r < lists.size() && r < rows.cells.size(); ++r) {
        const std::vector<int>& cells = rows.cells[r];
        std::vector<std::string> names;
        for (size_t p = 0; p < cells.size(); ++p) {
            // Only the last cell of the flagged row takes the highlighted picture.
            const bool highlighted = rows.newestIn[r] && p + 1 == cells.size();
            names.push_back(cells[p] ? style.picture(cells[p], highlighted) : std::string());
        }
        cocos2d::ui::ListView* list = lists[r];
        if (list && templates[r]) {
            // The items are clones of the template: as many as the row has cells, kept between
            // refreshes; only the pictures that change are loaded again.
            auto count = [list] { return static_cast<size_t>(list->getItems().size()); };
            // The remembered names are trusted only while their number matches the list's items.
            // On the first refresh the list still holds the layout's own item and no names are
            // remembered, so it is emptied and filled with clones.
            std::vector<std::string> before = count() == shown[r].size() ? shown[r] : std::vector<std::string>();
            if (before.empty() && count() > 0)
                list->removeAllItems();
            while (count() > names.size())
                list->removeLastItem();
            while (count() < names.size()) {
                cocos2d::ui::Widget* item = templates[r]->clone();
                // Without this exit a failed clone would keep the loop running forever, as the
                // count would not grow.
                if (!item)
                    break;
                list->pushBackCustomItem(item);
            }
            for (size_t p = 0; p < names.size() && p < count(); ++p) {
                // Cells beyond the remembered names are new clones and always get their picture
                // set.
                if (p < before.size() && before[p] == names[p])
                    continue;
                auto* icon = dynamic_cast<cocos2d::ui::ImageView*>(findNode(list->getItems().at(static_cast<ssize_t>(p)), "Image_icon"));
                if (!icon)
                    continue;
                // An empty cell keeps its item and only hides the icon, so it still holds its
                // column.
                icon->setVisible(!names[p].empty());
                if (!names[p].empty())
                    icon->loadTexture(names[p], cocos2d::ui::Widget::TextureResType::PLIST);
            }
        }
        // Stored even for a row without a list, so rowPictures reports it too; the next refresh
        // compares against it.
        shown[r] = std::move(names);
    }
}

void HistoryPanel::onPageButton(cocos2d::Ref* sender, cocos2d::ui::Widget::TouchEventType type)
{
    auto* node = dynamic_cast<cocos2d::Node*>(sender);
    // Pages once per completed tap, ignoring the other touch phases.
    if (type != cocos2d::ui::Widget::TouchEventType::ENDED || !node)
        return;
    if (node->getTag() == 1)
        showNextPage();
    else
        showPreviousPage();
    refresh();
}

} // namespace wheel
