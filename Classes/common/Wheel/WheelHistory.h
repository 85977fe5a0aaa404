#pragma once
// The strip of past results of the betting wheels: results oldest first under a limit, a window of
// the newest entries paged back and forth, seeding with weighted draws, and rows by value. Each
// wheel's style gives the window, limit, weights, rows and pictures.
#include "2d/Node.h"
#include "ui/Widget.h"

#include <string>
#include <vector>

namespace cocos2d {
namespace ui {
class ListView;
class Layout;
} // namespace ui
} // namespace cocos2d

namespace wheel {

struct HistoryStyle {
    int window;                       // entries shown at once
    int startLimit;                   // results kept before the first seeding
    const int* drawWeights;           // weight of values 1, 2, ... out of 125
    int drawValues;                   // how many values have a weight
    int rows;                         // rows of the strip
    // The row of a value, or -1 when it takes no column.
    int (*rowOf)(int value);
    // The picture of a value (empty when it has none); `newest` for the highlighted newest entry.
    std::string (*picture)(int value, bool newest);
    bool highlightNewest;
};

// Most results a room state may ask to draw: a larger count is cut, with a log line.
constexpr int kMostSeededResults = 1000;

class HistoryModel {
public:
    explicit HistoryModel(const HistoryStyle& style) : style(style), limit(style.startLimit) {}

    void addResult(int value);
    // The limit becomes count (bounded to 0..kMostSeededResults); count drawn results are appended.
    void seedRandom(int count);
    int lastResult() const { return results.empty() ? 0 : results.back(); }
    void showPreviousPage();
    void showNextPage();

    // The window's rows: cells[row] in column order, 0 an empty cell; newestIn[row] when the
    // row's last cell is the newest result.
    struct Rows {
        std::vector<std::vector<int>> cells;
        std::vector<bool> newestIn;
    };
    Rows rows() const;
    // The value that a draw r (0..124) selects.
    int drawnValue(int r) const;

    const std::vector<int>& getResults() const { return results; }
    int firstVisible() const { return first; }
    int lastVisible() const { return last; }
    int getLimit() const { return limit; }

private:
    void showNewest();

    HistoryStyle style;
    int limit;
    int first = 0;
    int last = 0;
    std::vector<int> results;
};

// The strip as a node: the layout's lists, filled from clones of their "Panel_item" templates.
class HistoryPanel : public cocos2d::Node {
public:
    static HistoryPanel* create(const HistoryStyle& style, const char* layout, const std::vector<const char*>& listNames);
    ~HistoryPanel() override;

    void addResult(int value);
    void seedRandom(int count);
    int getLastResult() const { return model.lastResult(); }
    void showPreviousPage();
    void showNextPage();
    const HistoryModel& getModel() const { return model; }
    // The picture names shown by one row (empty for an empty cell).
    std::vector<std::string> rowPictures(int row) const;

private:
    explicit HistoryPanel(const HistoryStyle& style) : model(style), style(style) {}
    bool initPanel(const char* layout, const std::vector<const char*>& listNames);
    void refresh();
    void onPageButton(cocos2d::Ref* sender, cocos2d::ui::Widget::TouchEventType type);

    HistoryModel model;
    HistoryStyle style;
    std::vector<cocos2d::ui::ListView*> lists;
    std::vector<cocos2d::ui::Widget*> templates;
    std::vector<std::vector<std::string>> shown;
};

} // namespace wheel
