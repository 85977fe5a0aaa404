#include "UP/UPHistoryNode.h"

#include "common/Betting/BettingPanels.h"
#include "UP/UPHistoryLine.h"
#include "base/ccLog.h"
#include "editor/CSLoader.h"
#include "ui/ListView.h"
#include "ui/Text.h"

using namespace cocos2d;

UPHistoryNode* UPHistoryNode::create() { return createInitialised<UPHistoryNode>(); }

bool UPHistoryNode::init()
{
    if (!Node::init())
        return false;
    Node* root = CSLoader::createNode("UUpanHistoryNode.csb");
    addChild(root);
    lineList = dynamic_cast<ui::ListView*>(root->getChildByName("ListView_his"));
    lineTemplate = takeLineTemplate(lineList, "Text_value");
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
    if (count >= limit)
        removeLastLine();
    else
        ++count;
    ::addLine(lineList, lineTemplate, historyLineText(record), true);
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

std::vector<std::string> UPHistoryNode::lines() const { return listLines(lineList); }
