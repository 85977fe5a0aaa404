/*
 * Tests a point against a sprite's opaque pixels by turning it into a texel of the sprite's frame
 * and reading its alpha.
 */
#include "common/Wheel/PixelHit.h"

#include "2d/Sprite.h"
#include "renderer/Texture2D.h"

namespace wheel {

bool isPixelHit(const cocos2d::Sprite* sprite, const cocos2d::Vec2& point)
{
    if (!sprite)
        return false;
    cocos2d::Rect box = sprite->getBoundingBox();
    if (!box.containsPoint(point))
        return false;
    cocos2d::Texture2D* texture = sprite->getTexture();
    const cocos2d::Rect& frame = sprite->getTextureRect();
    if (!texture || frame.size.width < 1 || frame.size.height < 1)
        return false;
    int x = static_cast<int>(point.x - box.getMinX());
    int y = static_cast<int>(point.y - box.getMinY());
    // With a frame 10 high, a point at the bottom (y 0) reads row 9.
    y = static_cast<int>(frame.size.height - 1 - static_cast<float>(y)); // texture rows run from the top
    // The box test accepts its far edges, where x would equal the frame width.
    if (x < 0 || y < 0 || static_cast<float>(x) >= frame.size.width || static_cast<float>(y) >= frame.size.height)
        return false;
    // The frame may sit anywhere in a shared texture, so its origin is added last.
    x = static_cast<int>(static_cast<float>(x) + frame.origin.x);
    y = static_cast<int>(static_cast<float>(y) + frame.origin.y);
    cocos2d::GLubyte alpha = 0;
    return texture->getAlphaAt(x, y, &alpha) && alpha != 0;
}

} // namespace wheel
