/*
 * Owns one retained sprite for a widget's picture and keeps the name, type and natural size that
 * go with it. Loading makes the sprite on first use; an empty name goes through clear, which hides
 * the sprite and keeps the object.
 */
#include "ui/WidgetImage.h"

#include "2d/Sprite.h"

namespace cocos2d {
namespace ui {

WidgetImage::~WidgetImage() { CC_SAFE_RELEASE_NULL(_sprite); }

Sprite* WidgetImage::ensureSprite()
{
    if (!_sprite) {
        _sprite = Sprite::create();
        if (_sprite)
            _sprite->setPictureOfParent(true);
        // create returns an autoreleased sprite, so this retain is what keeps it until the
        // destructor releases it.
        CC_SAFE_RETAIN(_sprite);
    }
    return _sprite;
}

void WidgetImage::load(const std::string& name, Widget::TextureResType type)
{
    _name = name;
    _type = type;
    Sprite* sprite = ensureSprite();
    if (!sprite)
        return;
    if (name.empty()) {
        clear();
        return;
    }
    // Both paths show the renderer's placeholder when the picture cannot be found.
    if (type == Widget::TextureResType::PLIST)
        sprite->setSpriteFrame(name);
    else
        sprite->setTexture(name);
    // Must be read before fit, which overwrites the content size with the stretched one.
    _naturalSize = sprite->getContentSize();
    sprite->setVisible(true);
}

void WidgetImage::clear()
{
    _name.clear();
    _naturalSize = Size::ZERO;
    if (_sprite) {
        _sprite->setTexture(static_cast<Texture2D*>(nullptr));
        _sprite->setTextureRect(Rect::ZERO);
        _sprite->setVisible(false);
    }
}

void WidgetImage::fit(const Size& size)
{
    if (!_sprite)
        return;
    _sprite->setAnchorPoint(Vec2(0.5f, 0.5f));
    _sprite->setContentSize(size);
    _sprite->setPosition(size.width / 2, size.height / 2);
}

} // namespace ui
} // namespace cocos2d
