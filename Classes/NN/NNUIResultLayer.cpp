#include "NN/NNUIResultLayer.h"

#include "NN/NNHandTypes.h"
#include "common/NodeHelpers.h"

namespace {
std::string typeName(int type) { return niuTypeName(type); }
// A row that did not win shows the lost mark (the null flag is the banker column's "not banker").
const GrabResultLayer::Style kStyle = {"NNResultNode.csb", "Public/gy_jiesuan_xs_shibai.png",
                                       "Sound/niuniu/nn_btn_click.mp3", &typeName};
} // namespace

NNUIResultLayer::NNUIResultLayer() : GrabResultLayer(kStyle) {}

NNUIResultLayer* NNUIResultLayer::create() { return createInitialised<NNUIResultLayer>(); }
