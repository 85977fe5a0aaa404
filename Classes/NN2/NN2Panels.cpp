/*
 * Builds the hundred-player Niu Niu panels from the shared betting panels, supplying only layouts,
 * pictures and text formats. The bank panel receives its layout through the style given to its
 * base constructor, while the others pass theirs in init().
 */
#include "NN2/NN2Panels.h"

namespace {

// The second text format prints its number with two decimals, so its argument must be a
// floating-point value.
const BettingBankInfoPanel::Style kNiuniuBankStyle = {
    "NN2BankInfoNode.csb",
    {"Niuniu2/baibian_ts_shijian_02.png", "Niuniu2/baibian_ts_shijian_01.png", "Niuniu2/baibian_ts_shijian_03.png"},
    "%s             %s",
    "%s               %.02f",
};

} // namespace

NN2BankInfoNode::NN2BankInfoNode() : BettingBankInfoPanel(kNiuniuBankStyle) {}

NN2BankInfoNode* NN2BankInfoNode::create() { return createInitialised<NN2BankInfoNode>(); }
bool NN2BankInfoNode::init() { return initPanel(); }

void NN2BankInfoNode::setBetAllowance(double amount)
{
    // Two decimals are kept, so an allowance of 12.5 reads 12.50.
    setLabel("Text_kexiafen", formatCut(128, "%.2f", amount));
}

NN2PlayerListNode* NN2PlayerListNode::create() { return createInitialised<NN2PlayerListNode>(); }
bool NN2PlayerListNode::init() { return initList("NN2PlayerListNode.csb"); }

NN2RoomInfoNode* NN2RoomInfoNode::create() { return createInitialised<NN2RoomInfoNode>(); }
bool NN2RoomInfoNode::init() { return initPanel("NN2RoomNode.csb"); }

NN2ResultLayer* NN2ResultLayer::create() { return createInitialised<NN2ResultLayer>(); }
bool NN2ResultLayer::init() { return initPanel("NN2ResultLayer.csb", 100); }
