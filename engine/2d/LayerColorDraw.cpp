/*
 * Fills the area from the layer's origin to its content size with its displayed colour and
 * opacity.
 */
#include "2d/Layer.h"
#include "renderer/DrawHelpers.h"

namespace cocos2d {

void LayerColor::draw(Renderer* renderer, const AffineTransform& transform, uint32_t)
{
    draw::solidRect(renderer, transform, 0, 0, _contentSize.width, _contentSize.height,
                    draw::vertexColor(getDisplayedColor(), getDisplayedOpacity()));
}

} // namespace cocos2d
