#pragma once
// The roulette's list of past numbers with their classes, newest on top, at most `limit` lines.
#include "UP/UPNumbers.h"
#include "2d/Node.h"

#include <string>
#include <vector>

namespace cocos2d {
namespace ui {
class ListView;
class Text;
} // namespace ui
} // namespace cocos2d

using UPHistoryRecord = UPNumberClasses;

class UPHistoryNode : public cocos2d::Node {
public:
    static UPHistoryNode* create();
    bool init() override;
    ~UPHistoryNode() override;

    void setLimit(int limit) { this->limit = limit; }
    int getLimit() const { return limit; }
    int getCount() const { return count; }
    // A number outside 0 to 36 is logged and not added.
    void addNumber(int number);
    void addLine(const UPHistoryRecord& record);
    void removeLastLine();
    void clearAll();
    // The lines shown, top first: each line's six labels joined by one space.
    std::vector<std::string> lines() const;
    // The label of `column` (0 to 5) in line `line` (0 the top one); null when there is none.
    cocos2d::ui::Text* label(int line, int column) const;

private:
    cocos2d::ui::ListView* lineList = nullptr;
    cocos2d::ui::Text* lineTemplate = nullptr;
    float columnX[6] = {}; // each column's centre in a line, under its header
    std::vector<cocos2d::ui::ListView*> otherLists;
    int count = 0;
    int limit = 10;
};
