/*
 * Sets up the shared result layer for this table purely through a style; filling and showing the
 * rows is left to the base class.
 */
#include "SH/SHUIResultLayer.h"

#include "common/NodeHelpers.h"

namespace {
CardTableResultLayer::Style resultStyle()
{
    using Column = CardTableResultLayer::Column;
    // Each inner row ties a list view to an item name and the kind of value it shows.
    return {"Action/dz_sh/js_dezhousuoha.csb",
            "Action/dz_sh/js_dezhousuoha.csb",
            "SHResultNode.csb",
            {{"ListView_nickname", "NickName1", Column::Id},
             {"ListView_sheng", "sheng1", Column::WinPicture},
             {"ListView_rank", "rank1", Column::RowNumber},
             {"ListView_win", "win1", Column::Amount}},
            0.8f,
            "Sound/dz_sh/dz_effect_btn_click.mp3"};
}
} // namespace

SHUIResultLayer::SHUIResultLayer() : CardTableResultLayer(resultStyle()) {}

SHUIResultLayer* SHUIResultLayer::create() { return createInitialised<SHUIResultLayer>(); }
