#include "NN/NNUIResultLayer.h"

#include "NN/NNHandTypes.h"
#include "common/NodeHelpers.h"

namespace {
std::string typeName(int type) { return niuTypeName(type); }
const GrabResultLayer::Style kStyle = {"NNResultNode.csb", "Public/gy_nullflag.png", "Sound/niuniu/nn_btn_click.mp3",
                                       &typeName};
} // namespace

NNUIResultLayer::NNUIResultLayer() : GrabResultLayer(kStyle) {}

NNUIResultLayer* NNUIResultLayer::create() { return createInitialised<NNUIResultLayer>(); }
