/*
 * Shows past roulette numbers as rows of six labels and keeps a count of them against a limit. A
 * number goes from addNumber through classifyNumber to addLine, which gets its texts from
 * historyLineFields and puts a clone of one template label in each column. init must find the
 * list, the template and the column positions before a row can be built. label and lines read the
 * texts back from the widgets, since no separate copy of the records is kept.
 */
#include "UP/UPHistoryNode.h"

#include "common/Betting/BettingPanels.h"
#include "UP/UPHistoryLine.h"
#include "base/ccLog.h"
#include "editor/CSLoader.h"
#include "ui/Layout.h"
#include "ui/ListView.h"
#include "ui/Text.h"

using namespace cocos2d;

namespace {
constexpr float kLineHeight = 24.0f;
constexpr float kColumnStep = 88.0f; // header spacing, for a layout without headers
std::string columnName(int column) { return "Text_column" + std::to_string(column); }
} // namespace

UPHistoryNode* UPHistoryNode::create() { return createInitialised<UPHistoryNode>(); }

bool UPHistoryNode::init()
{
    if (!Node::init())
        return false;
    Node* root = CSLoader::createNode("UUpanHistoryNode.csb");
    addChild(root);
    lineList = dynamic_cast<ui::ListView*>(root->getChildByName("ListView_his"));
    // Taken before clearAll empties the list at the end of init. The node holds a reference to the
    // template for its whole life, which the destructor releases.
    lineTemplate = takeLineTemplate(lineList, "Text_value");
    // Words of a proportional font do not line up by padding: each column has its own label,
    // centred under the column's header.
    for (int column = 0; column < 6; ++column) {
        Node* header = root->getChildByName("Text_head" + std::to_string(column));
        const float listX = lineList ? lineList->getPositionX() : 0.0f;
        // Taking off the list's x turns the header's position into one inside a row: a header at
        // 300 over a list at 40 gives 260. Without a header, column 2 falls at 88 x 2 + 20 = 196.
        columnX[column] = header ? header->getPositionX() - listX : kColumnStep * static_cast<float>(column) + 20.0f;
    }
    // These lists are looked up only so that clearAll can empty them; a name absent from the
    // layout is skipped.
    for (const char* name : {"ListView_shuzi", "ListView_yanse", "ListView_daxiao", "ListView_danshuang", "ListView_pai", "ListView_lie"})
        if (auto* list = dynamic_cast<ui::ListView*>(root->getChildByName(name)))
            otherLists.push_back(list);
    clearAll();
    return true;
}

UPHistoryNode::~UPHistoryNode()
{
    if (lineTemplate)
        lineTemplate->release();
}

void UPHistoryNode::addNumber(int number)
{
    UPNumberClasses classes;
    if (!classifyNumber(number, classes)) {
        log("roulette history: number %d is outside 0 to 36, not added", number);
        return;
    }
    addLine(classes);
}

void UPHistoryNode::addLine(const UPHistoryRecord& record)
{
    // At the limit the oldest row goes and count stays: with a limit of 10, the eleventh number
    // drops the first one and count remains 10.
    if (count >= limit)
        removeLastLine();
    else
        ++count;
    // count has already been updated, so it goes on following the added numbers even when the
    // layout has no list or template.
    if (!lineList || !lineTemplate)
        return;
    auto* line = ui::Layout::create();
    line->setContentSize(Size(lineList->getContentSize().width, kLineHeight));
    const std::array<std::string, 6> fields = historyLineFields(record);
    for (int column = 0; column < 6; ++column) {
        auto* text = dynamic_cast<ui::Text*>(lineTemplate->clone());
        if (!text)
            continue;
        text->setString(fields[static_cast<size_t>(column)]);
        text->setAnchorPoint(Vec2(0.5f, 0.5f));
        text->setPosition(Vec2(columnX[column], kLineHeight / 2));
        // label finds a field by this name, so both must build it with columnName.
        text->setName(columnName(column));
        line->addChild(text);
    }
    // Index 0 is the top row, which leaves the oldest at the end, where removeLastLine takes it.
    lineList->insertCustomItem(line, 0);
}

ui::Text* UPHistoryNode::label(int line, int column) const
{
    // The bound is the number of rows in the list, not the count member.
    if (!lineList || line < 0 || line >= static_cast<int>(lineList->getItems().size()))
        return nullptr;
    return dynamic_cast<ui::Text*>(lineList->getItems().at(static_cast<size_t>(line))->getChildByName(columnName(column)));
}

void UPHistoryNode::removeLastLine()
{
    if (lineList && !lineList->getItems().empty())
        lineList->removeLastItem();
}

void UPHistoryNode::clearAll()
{
    if (lineList)
        lineList->removeAllItems();
    for (ui::ListView* list : otherLists)
        list->removeAllItems();
    count = 0;
}

std::vector<std::string> UPHistoryNode::lines() const
{
    std::vector<std::string> shown;
    if (!lineList)
        return shown;
    // This local count hides the member: it is the number of rows really in the list, 0 after
    // clearAll.
    const int count = static_cast<int>(lineList->getItems().size());
    for (int line = 0; line < count; ++line) {
        std::string text;
        for (int column = 0; column < 6; ++column)
            if (ui::Text* field = label(line, column))
                text += (column ? " " : "") + field->getString();
        shown.push_back(text);
    }
    return shown;
}
