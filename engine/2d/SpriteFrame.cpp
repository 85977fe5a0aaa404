/*
 * Builds reference-counted descriptions of a rectangle in a texture. The create calls load the
 * texture through the director's texture cache, and they and the short overloads end in the full
 * createWithTexture, which hands back an autoreleased frame or null. A frame holds one reference
 * to its texture, from setTexture until the texture is changed or the frame is destroyed.
 */
#include "2d/SpriteFrame.h"

#include "base/Director.h"
#include "renderer/Texture2D.h"
#include "renderer/TextureCache.h"

namespace cocos2d {

SpriteFrame* SpriteFrame::create(const std::string& filename, const Rect& rect)
{
    return create(filename, rect, false, Vec2::ZERO, rect.size);
}

SpriteFrame* SpriteFrame::create(const std::string& filename, const Rect& rect, bool rotated, const Vec2& offset,
                                 const Size& originalSize)
{
    Texture2D* texture = Director::getInstance()->getTextureCache()->addImage(filename);
    if (!texture)
        return nullptr;
    return createWithTexture(texture, rect, rotated, offset, originalSize);
}

SpriteFrame* SpriteFrame::createWithTexture(Texture2D* texture, const Rect& rect)
{
    // Without trimming data the frame counts as unrotated and untrimmed: zero offset, original
    // size equal to the rectangle's.
    return createWithTexture(texture, rect, false, Vec2::ZERO, rect.size);
}

SpriteFrame* SpriteFrame::createWithTexture(Texture2D* texture, const Rect& rect, bool rotated, const Vec2& offset,
                                            const Size& originalSize)
{
    auto* frame = new SpriteFrame();
    if (!frame->initWithTexture(texture, rect, rotated, offset, originalSize)) {
        delete frame;
        return nullptr;
    }
    frame->autorelease();
    return frame;
}

SpriteFrame::~SpriteFrame()
{
    if (_texture)
        _texture->release();
}

bool SpriteFrame::initWithTexture(Texture2D* texture, const Rect& rect, bool rotated, const Vec2& offset,
                                  const Size& originalSize)
{
    if (!texture)
        return false;
    setTexture(texture);
    _rect = rect;
    _rotated = rotated;
    _offset = offset;
    _originalSize = originalSize;
    return true;
}

void SpriteFrame::setTexture(Texture2D* texture)
{
    if (texture == _texture)
        return;
    // A null texture is accepted here, unlike in initWithTexture, and leaves the frame without
    // one.
    if (texture)
        texture->retain();
    if (_texture)
        _texture->release();
    _texture = texture;
}

SpriteFrame* SpriteFrame::clone() const
{
    // The copy shares the texture. Its name is set separately because createWithTexture takes
    // none, and a frame without a texture yields null.
    SpriteFrame* copy = createWithTexture(_texture, _rect, _rotated, _offset, _originalSize);
    if (copy)
        copy->setName(_name);
    return copy;
}

} // namespace cocos2d
