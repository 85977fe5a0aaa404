/*
 * Fills the baccarat versions of the shared panels: banker information, player list, room limits
 * and round result. The shared classes do most of the work, and each panel mainly supplies its
 * layout file. Only the banker panel adds content, namely the remaining bet allowance and the
 * points of recent rounds.
 */
#include "BJL/BJLPanels.h"

#include "common/ToString.h"
#include "ui/ListView.h"
#include "ui/Text.h"

#include <algorithm>

using namespace cocos2d;

namespace {

// Matched to the fields by position. The format strings must keep their number and kind of
// placeholders, since the shared panel supplies the values.
const BettingBankInfoPanel::Style kBaccaratBankStyle = {
    "BaccaratBankInfoNode.csb",
    {"baccarat/baijia_ts_shijian_02.png", "baccarat/baijia_ts_shijian_01.png", "baccarat/baijia_ts_shijian_03.png"},
    "%s             %s",
    "%s             %.02f",
};

} // namespace

BJLBankInfoNode::BJLBankInfoNode() : BettingBankInfoPanel(kBaccaratBankStyle) {}

BJLBankInfoNode* BJLBankInfoNode::create() { return createInitialised<BJLBankInfoNode>(); }

bool BJLBankInfoNode::init() { return initPanel(); }

void BJLBankInfoNode::setBetAllowance(double banker, double player, double tie)
{
    setLabel("Text_zhuangkexiafen", formatCut(128, "%.2f", banker));
    setLabel("Text_xiankexiafen", formatCut(128, "%.2f", player));
    setLabel("Text_pingkexiafen", formatCut(128, "%.2f", tie));
}

void BJLBankInfoNode::setRecentPoints(const std::vector<int>& bankerPoints, const std::vector<int>& playerPoints)
{
    Node* player = findNode(root, "ListView_xian");
    Node* banker = findNode(root, "ListView_zhuang");
    int n = static_cast<int>(playerPoints.size());
    // Shows the last 11 rounds at most, oldest first. With 14 rounds, first is 3, so round index 3
    // goes to tag 5001 and index 13 to 5011; with 11 or fewer it starts at 0.
    int first = std::max(0, n - 11);
    for (int i = first; i < n; ++i) {
        // Both lists use the same row number, so the two scores of a round stay side by side.
        int k = i - first;
        if (auto* text = dynamic_cast<ui::Text*>(findByTag(player, 5001 + k)))
            text->setString(toString(playerPoints[static_cast<size_t>(i)]));
        // The banker list is kept as long as the player list; a shorter one leaves its texts.
        if (i < static_cast<int>(bankerPoints.size()))
            if (auto* text = dynamic_cast<ui::Text*>(findByTag(banker, 6001 + k)))
                text->setString(toString(bankerPoints[static_cast<size_t>(i)]));
    }
}

BJLPlayerListNode* BJLPlayerListNode::create() { return createInitialised<BJLPlayerListNode>(); }
bool BJLPlayerListNode::init() { return initList("BaccaratPlayerListNode.csb"); }

BJLRoomInfoNode* BJLRoomInfoNode::create() { return createInitialised<BJLRoomInfoNode>(); }
bool BJLRoomInfoNode::init() { return initPanel("BaccaratRoomNode.csb"); }

BJLResultLayer* BJLResultLayer::create() { return createInitialised<BJLResultLayer>(); }
bool BJLResultLayer::init() { return initPanel("BaccaratResultLayer.csb", 70); }
