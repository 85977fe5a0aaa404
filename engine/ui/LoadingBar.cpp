/*
 * Shows a picture as a progress bar by revealing part of it. The picture is fitted to the whole
 * content size whatever the percentage; visitRenderers then clips the drawing to the filled share,
 * so setPercent only has to store a number.
 */
#include "ui/LoadingBar.h"

#include <algorithm>

#include "2d/Sprite.h"
#include "renderer/Renderer.h"

namespace cocos2d {
namespace ui {

LoadingBar* LoadingBar::create()
{
    LoadingBar* bar = new LoadingBar();
    if (bar->init()) {
        bar->autorelease();
        return bar;
    }
    delete bar;
    return nullptr;
}

LoadingBar* LoadingBar::create(const std::string& textureName, float percentage)
{
    return create(textureName, TextureResType::LOCAL, percentage);
}

LoadingBar* LoadingBar::create(const std::string& textureName, TextureResType texType, float percentage)
{
    LoadingBar* bar = create();
    if (bar) {
        bar->loadTexture(textureName, texType);
        bar->setPercent(percentage);
    }
    return bar;
}

bool LoadingBar::init()
{
    if (!Widget::init())
        return false;
    if (!addImageRenderer(_image, -1))
        return false;
    return true;
}

void LoadingBar::loadTexture(const std::string& texture, TextureResType texType)
{
    _image.load(texture, texType);
    updateContentSizeFromRenderer();
    // Fits the newly loaded picture even if the content size stayed the same.
    onSizeChanged();
}

void LoadingBar::setPercent(float percent)
{
    // Written as a negated test because comparisons with NaN are false. The stored value thus
    // stays within 0 to 100: -5 becomes 0 and 150 becomes 100.
    if (!(percent >= 0.0f)) // also NaN
        percent = 0.0f;
    _percent = std::min(percent, 100.0f);
}

Size LoadingBar::getVirtualRendererSize() const { return _image.getNaturalSize(); }

Node* LoadingBar::getVirtualRenderer() { return _image.getSprite(); }

void LoadingBar::onSizeChanged()
{
    if (_image.isLoaded())
        _image.fit(_contentSize);
}

void LoadingBar::visitRenderers(Renderer* renderer, const AffineTransform& transform, uint32_t flags)
{
    // A full bar needs no clip and is drawn like an ordinary widget.
    if (!renderer || _percent >= 100.0f) {
        Widget::visitRenderers(renderer, transform, flags);
        return;
    }
    if (_percent <= 0.0f)
        return;
    // Only the filled part of the picture shows.
    const float w = _contentSize.width * _percent / 100.0f;
    // LEFT fills from the left edge, otherwise the filled part ends at the right edge. At 25
    // percent of a width of 200, w is 50 and x is 0 or 150.
    const float x = _direction == Direction::LEFT ? 0.0f : _contentSize.width - w;
    renderer->pushClipRect(RectApplyAffineTransform(Rect(x, 0.0f, w, _contentSize.height), transform));
    Widget::visitRenderers(renderer, transform, flags);
    // Ends the clip before anything drawn after the bar's renderers, which would otherwise be cut
    // as well.
    renderer->popClipRect();
}

Widget* LoadingBar::createCloneInstance() { return LoadingBar::create(); }

void LoadingBar::copySpecialProperties(Widget* widget)
{
    LoadingBar* model = dynamic_cast<LoadingBar*>(widget);
    if (!model)
        return;
    _scale9Enabled = model->_scale9Enabled;
    _capInsets = model->_capInsets;
    _direction = model->_direction;
    // Copied without setPercent, since the model's value has already been limited to the range.
    _percent = model->_percent;
    loadTexture(model->_image.getName(), model->_image.getType());
}

} // namespace ui
} // namespace cocos2d
