/*
 * Shows one picture as a widget and stretches it to the widget's content size. Creation, reloading
 * and copying all end in loadTexture, which loads the picture, lets the widget take its size, then
 * fits and flips the sprite.
 */
#include "ui/ImageView.h"

#include "2d/Sprite.h"

namespace cocos2d {
namespace ui {

ImageView* ImageView::create()
{
    ImageView* view = new ImageView();
    // The object joins the autorelease pool only once init succeeds; a failed one is in no pool,
    // so it is deleted directly.
    if (view->init()) {
        view->autorelease();
        return view;
    }
    delete view;
    return nullptr;
}

ImageView* ImageView::create(const std::string& imageFileName, TextureResType texType)
{
    ImageView* view = new ImageView();
    if (view->init(imageFileName, texType)) {
        view->autorelease();
        return view;
    }
    delete view;
    return nullptr;
}

bool ImageView::init() { return init("", TextureResType::LOCAL); }

bool ImageView::init(const std::string& imageFileName, TextureResType texType)
{
    if (!Widget::init())
        return false;
    if (!addImageRenderer(_image, -1))
        return false;
    loadTexture(imageFileName, texType);
    return true;
}

void ImageView::loadTexture(const std::string& fileName, TextureResType texType)
{
    _image.load(fileName, texType);
    updateContentSizeFromRenderer();
    // Fits the new picture even when the content size did not change, which is the case where a
    // size-change notice could not be relied on.
    onSizeChanged();
    onFlipChanged();
}

Size ImageView::getVirtualRendererSize() const { return _image.getNaturalSize(); }

Node* ImageView::getVirtualRenderer() { return _image.getSprite(); }

void ImageView::onSizeChanged()
{
    if (_image.isLoaded())
        _image.fit(_contentSize);
}

void ImageView::onFlipChanged()
{
    if (Sprite* sprite = _image.getSprite()) {
        sprite->setFlippedX(_flippedX);
        sprite->setFlippedY(_flippedY);
    }
}

Widget* ImageView::createCloneInstance() { return ImageView::create(); }

void ImageView::copySpecialProperties(Widget* widget)
{
    ImageView* model = dynamic_cast<ImageView*>(widget);
    if (!model)
        return;
    _scale9Enabled = model->_scale9Enabled;
    _capInsets = model->_capInsets;
    // Comes after the plain fields and goes through the normal load path, so the copy's own sprite
    // is sized and flipped.
    loadTexture(model->_image.getName(), model->_image.getType());
}

} // namespace ui
} // namespace cocos2d
