/*
 * Supplies the shared result layer with this game's layouts, columns, delay and sound, and adds no
 * behaviour of its own.
 */
#include "JH/JHUIResultLayer.h"

#include "common/NodeHelpers.h"

namespace {
CardTableResultLayer::Style resultStyle()
{
    using Column = CardTableResultLayer::Column;
    // Filled by position, so the order must follow the fields of Style.
    return {"Action/jinhua/js_jinhua.csb",
            "Action/niuniu/nn_jiesuan.csb",
            "JinhuaResultNode.csb",
            {{"ListView_nickname", "Text_nickname", Column::Id},
             {"ListView_win", "ImageView_win", Column::WinPicture},
             {"ListView_coin", "Text_coin", Column::Amount}},
            0.6f,
            "Sound/Jinhua/jinhua_btn_click.mp3"};
}
} // namespace

JHUIResultLayer::JHUIResultLayer() : CardTableResultLayer(resultStyle()) {}

JHUIResultLayer* JHUIResultLayer::create() { return createInitialised<JHUIResultLayer>(); }
