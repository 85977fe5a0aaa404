#include "YE/YEUIPlayerNode.h"

#include "common/NodeHelpers.h"

namespace {
// The offline mark's frame is named with two extensions in the San Gong sheet.
const GrabSeatNode::Style kStyle = {
    "YEPlayerNode.csb",          "Yeyeye/sangong_ts_qiangzhuang.png", "Yeyeye/sangong_ts_buqiang.png",
    "Yeyeye/sangong_ts_diaoxian.png.png", "Sound/yeyeye/ye_clock.mp3",
};
} // namespace

YEUIPlayerNode::YEUIPlayerNode() : GrabSeatNode(kStyle) {}

YEUIPlayerNode* YEUIPlayerNode::create() { return createInitialised<YEUIPlayerNode>(); }
