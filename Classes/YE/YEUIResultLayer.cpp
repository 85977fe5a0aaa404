/*
 * Sets up the shared result panel for San Gong, handing it typeName to turn a hand type into its
 * displayed name.
 */
#include "YE/YEUIResultLayer.h"

#include "YE/YEHandTypes.h"
#include "common/NodeHelpers.h"
#include "common/TextTable.h"

namespace {
std::string typeName(int type)
{
    const char* key = yeHandTypeKey(type);
    // Type 0 and unknown types have an empty key and give an empty name without a table lookup.
    return *key ? TextTable::getInstance()->getString(key) : std::string();
}
const GrabResultLayer::Style kStyle = {"YEResultNode.csb", "Public/gy_jiesuan_xs_shibai.png",
                                       "Sound/yeyeye/ye_btn_click.mp3", &typeName};
} // namespace

YEUIResultLayer::YEUIResultLayer() : GrabResultLayer(kStyle) {}

YEUIResultLayer* YEUIResultLayer::create() { return createInitialised<YEUIResultLayer>(); }
