/*
 * Draws a panel's background and clips what the panel holds. The background picture is a protected
 * child sprite fitted to the content size, while a colour or gradient is drawn directly in
 * visitRenderers, ahead of the widget's own renderers. visit wraps the whole drawing of the panel
 * in a clip rectangle when clipping is on. getClippingRect works out the matching area in world
 * coordinates by following the parent chain.
 */
#include "ui/Layout.h"

#include <cmath>

#include "2d/Sprite.h"
#include "renderer/DrawHelpers.h"
#include "renderer/Renderer.h"

namespace cocos2d {
namespace ui {

Layout* Layout::create()
{
    Layout* layout = new Layout();
    if (layout->init()) {
        layout->autorelease();
        return layout;
    }
    delete layout;
    return nullptr;
}

bool Layout::init()
{
    if (!Widget::init())
        return false;
    // A panel has the size it is given, not the size of a picture.
    _ignoreSize = false;
    return true;
}

void Layout::setBackGroundColor(const Color3B& color) { _color = color; }

void Layout::setBackGroundColor(const Color3B& startColor, const Color3B& endColor)
{
    _startColor = startColor;
    _endColor = endColor;
}

void Layout::setBackGroundImage(const std::string& fileName, TextureResType texType)
{
    // An empty name means removal, so the picture can be cleared through the same call that sets
    // it.
    if (fileName.empty()) {
        removeBackGroundImage();
        return;
    }
    Sprite* sprite = _backGroundImage.ensureSprite();
    if (!sprite)
        return;
    // A panel's background lies under everything the panel holds; it carries none of it.
    sprite->setPictureOfParent(false);
    // The sprite can be left over from an earlier call, so it is added only when it is not yet a
    // child. The order -2 puts it below renderers added at -1.
    if (!getProtectedChildren().contains(sprite))
        addProtectedChild(sprite, -2);
    _backGroundImage.load(fileName, texType);
    onSizeChanged();
}

void Layout::removeBackGroundImage()
{
    _backGroundImage.clear();
    if (Sprite* sprite = _backGroundImage.getSprite())
        removeProtectedChild(sprite);
}

void Layout::setBackGroundImageColor(const Color3B& color)
{
    // The colour goes straight to the sprite and is not remembered here. With no sprite the call
    // does nothing, so it belongs after setBackGroundImage; the opacity setter works the same way.
    if (Sprite* sprite = _backGroundImage.getSprite())
        sprite->setColor(color);
}

void Layout::setBackGroundImageOpacity(GLubyte opacity)
{
    if (Sprite* sprite = _backGroundImage.getSprite())
        sprite->setOpacity(opacity);
}

void Layout::onSizeChanged()
{
    if (_backGroundImage.isLoaded())
        _backGroundImage.fit(_contentSize);
}

// Takes the panel's rectangle to world space, then cuts it down by the nearest clipping ancestor.
// That ancestor's call does the same in turn, so the recursion covers the whole chain of clipping
// layouts.
Rect Layout::getClippingRect() const
{
    Rect rect(0.0f, 0.0f, _contentSize.width, _contentSize.height);
    rect = RectApplyAffineTransform(rect, getNodeToWorldAffineTransform());
    for (const Node* p = _parent; p; p = p->getParent()) {
        const Layout* outer = dynamic_cast<const Layout*>(p);
        if (outer && outer->isClippingEnabled()) {
            const Rect o = outer->getClippingRect();
            const float x0 = std::fmax(rect.getMinX(), o.getMinX()), y0 = std::fmax(rect.getMinY(), o.getMinY());
            const float x1 = std::fmin(rect.getMaxX(), o.getMaxX()), y1 = std::fmin(rect.getMaxY(), o.getMaxY());
            // Clamping keeps the size from going negative when the two do not meet: spans 0 to 40
            // and 50 to 200 give x0 = 50 and x1 = 40, so the width becomes 0 rather than -10.
            rect = Rect(x0, y0, std::fmax(0.0f, x1 - x0), std::fmax(0.0f, y1 - y0));
            break; // the outer one already includes its own ancestors
        }
    }
    return rect;
}

void Layout::visit(Renderer* renderer, const AffineTransform& parentTransform, uint32_t parentFlags)
{
    if (!_visible)
        return;
    if (!_clippingEnabled || !renderer) {
        Widget::visit(renderer, parentTransform, parentFlags);
        return;
    }
    // Widget::visit is given the parent's transform, so the panel's own one is worked out here
    // just for the clip rectangle. The transformed rectangle is axis-aligned, so a rotated panel
    // clips to its bounding box.
    const AffineTransform transform = AffineTransformConcat(getNodeToParentAffineTransform(), parentTransform);
    // The renderer intersects nested clip rectangles itself.
    renderer->pushClipRect(RectApplyAffineTransform(Rect(0.0f, 0.0f, _contentSize.width, _contentSize.height), transform));
    Widget::visit(renderer, parentTransform, parentFlags);
    // Must pair with the push above, or the clip would stay in force for whatever is drawn after
    // this panel.
    renderer->popClipRect();
}

void Layout::visitRenderers(Renderer* renderer, const AffineTransform& transform, uint32_t flags)
{
    if (renderer && _colorType != BackGroundColorType::NONE && _contentSize.width > 0 && _contentSize.height > 0) {
        // Scales the colour's own opacity by the displayed one: 128 and 128 give 16384 / 255, cut
        // to 64.
        const GLubyte opacity = static_cast<GLubyte>(_colorOpacity * _displayedOpacity / 255);
        const float w = _contentSize.width, h = _contentSize.height;
        if (_colorType == BackGroundColorType::SOLID) {
            draw::solidRect(renderer, transform, 0.0f, 0.0f, w, h, draw::vertexColor(_color, opacity));
        } else {
            // Corners take the start or end colour by their position along the vector.
            Vec2 v = _colorVector;
            // A zero vector has no direction and would give all corners the same projection, so it
            // falls back to straight down.
            const float len = std::sqrt(v.x * v.x + v.y * v.y);
            if (len > 0.0f)
                v = Vec2(v.x / len, v.y / len);
            else
                v = Vec2(0.0f, -1.0f);
            const float cx[4] = {0, w, 0, w}, cy[4] = {0, 0, h, h};
            float proj[4], lo = 0, hi = 0;
            for (int i = 0; i < 4; ++i) {
                // Projects each corner, measured from the centre, onto the direction. For a 100 by
                // 50 panel and the vector (0, -1) the bottom corners give 25 and the top ones -25,
                // so t below is 1 at the bottom (end colour) and 0 at the top (start colour).
                proj[i] = (cx[i] - w / 2) * v.x + (cy[i] - h / 2) * v.y;
                lo = i ? std::fmin(lo, proj[i]) : proj[i];
                hi = i ? std::fmax(hi, proj[i]) : proj[i];
            }
            SDL_Vertex vertices[4];
            for (int i = 0; i < 4; ++i) {
                const float t = hi > lo ? (proj[i] - lo) / (hi - lo) : 0.0f;
                const Color3B c(static_cast<GLubyte>(_startColor.r + (_endColor.r - _startColor.r) * t),
                                static_cast<GLubyte>(_startColor.g + (_endColor.g - _startColor.g) * t),
                                static_cast<GLubyte>(_startColor.b + (_endColor.b - _startColor.b) * t));
                vertices[i] = draw::vertex(transform, cx[i], cy[i], draw::vertexColor(c, opacity));
            }
            // The corners run bottom left, bottom right, top left, top right; the two triangles
            // share the edge between corners 1 and 2.
            const int indices[6] = {0, 1, 2, 2, 1, 3};
            renderer->drawTriangles(nullptr, vertices, 4, indices, 6, BlendFunc::ALPHA_NON_PREMULTIPLIED);
        }
    }
    Widget::visitRenderers(renderer, transform, flags);
}

Widget* Layout::createCloneInstance() { return Layout::create(); }

void Layout::copySpecialProperties(Widget* widget)
{
    Layout* model = dynamic_cast<Layout*>(widget);
    if (!model)
        return;
    _clippingEnabled = model->_clippingEnabled;
    _clippingType = model->_clippingType;
    _layoutType = model->_layoutType;
    _colorType = model->_colorType;
    _color = model->_color;
    _startColor = model->_startColor;
    _endColor = model->_endColor;
    _colorOpacity = model->_colorOpacity;
    _colorVector = model->_colorVector;
    _backGroundScale9 = model->_backGroundScale9;
    _backGroundCapInsets = model->_backGroundCapInsets;
    // A model without a loaded picture leaves this panel's background picture as it is.
    if (model->_backGroundImage.isLoaded()) {
        setBackGroundImage(model->_backGroundImage.getName(), model->_backGroundImage.getType());
        if (Sprite* mine = _backGroundImage.getSprite())
            if (Sprite* theirs = model->_backGroundImage.getSprite()) {
                // Tint and opacity live on the sprite, not in the layout's fields, so they are
                // copied separately, once setBackGroundImage has had the chance to create the
                // sprite.
                mine->setColor(theirs->getColor());
                mine->setOpacity(theirs->getOpacity());
            }
    }
}

} // namespace ui
} // namespace cocos2d
