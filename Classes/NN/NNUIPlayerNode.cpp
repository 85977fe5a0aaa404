/*
 * Gives the shared grab-table seat its Niu Niu layout, images and clock sound; everything else
 * comes from GrabSeatNode.
 */
#include "NN/NNUIPlayerNode.h"

#include "common/NodeHelpers.h"

namespace {
const GrabSeatNode::Style kStyle = {
    "NNPlayerNode.csb",          "Niuniu/niuniu_ts_qiangzhuang.png", "Niuniu/niuniu_ts_buqiang.png",
    "Niuniu/niuniu_ts_diaoxian.png", "Sound/niuniu/nn_clock.mp3",
};
} // namespace

NNUIPlayerNode::NNUIPlayerNode() : GrabSeatNode(kStyle) {}

NNUIPlayerNode* NNUIPlayerNode::create() { return createInitialised<NNUIPlayerNode>(); }
