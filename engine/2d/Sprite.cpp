#include "2d/Sprite.h"

#include "2d/Label.h"
#include "2d/SpriteFrame.h"
#include "2d/SpriteFrameCache.h"
#include "base/Director.h"
#include "base/ccLog.h"
#include "renderer/DrawHelpers.h"
#include "renderer/MissingArt.h"
#include "renderer/Texture2D.h"
#include "renderer/TextureCache.h"

#include <algorithm>
#include <cmath>

namespace cocos2d {

namespace {

// Shared body of the factories: init receives the raw sprite and reports success. A sprite that
// passes is handed to the autorelease pool, so callers must retain it to keep it; one that fails
// is deleted and the caller gets null.
template <class F>
Sprite* make(F&& init)
{
    Sprite* sprite = new (std::nothrow) Sprite();
    if (sprite && init(sprite)) {
        sprite->autorelease();
        return sprite;
    }
    delete sprite;
    return nullptr;
}

// The rectangle is in texture pixels, the unit getQuad() divides by; a null texture gives an empty
// one.
Rect wholeTexture(const Texture2D* texture)
{
    return texture ? Rect(0, 0, static_cast<float>(texture->getPixelsWide()), static_cast<float>(texture->getPixelsHigh()))
                   : Rect::ZERO;
}

} // namespace

Sprite::Sprite() = default;

Sprite::~Sprite()
{
    CC_SAFE_RELEASE(_spriteFrame);
    CC_SAFE_RELEASE(_texture);
}

Sprite* Sprite::create()
{
    return make([](Sprite* s) { return s->init(); });
}

Sprite* Sprite::create(const std::string& filename)
{
    return make([&](Sprite* s) { return s->initWithFile(filename); });
}

Sprite* Sprite::create(const std::string& filename, const Rect& rect)
{
    return make([&](Sprite* s) { return s->initWithFile(filename, rect); });
}

Sprite* Sprite::createWithTexture(Texture2D* texture)
{
    return make([&](Sprite* s) { return s->initWithTexture(texture); });
}

Sprite* Sprite::createWithTexture(Texture2D* texture, const Rect& rect, bool rotated)
{
    return make([&](Sprite* s) { return s->initWithTexture(texture, rect, rotated); });
}

Sprite* Sprite::createWithSpriteFrame(SpriteFrame* frame)
{
    return make([&](Sprite* s) { return s->initWithSpriteFrame(frame); });
}

Sprite* Sprite::createWithSpriteFrameName(const std::string& frameName)
{
    return make([&](Sprite* s) { return s->initWithSpriteFrameName(frameName); });
}

bool Sprite::init()
{
    // The empty rectangle matters: a later setTexture() sees it and adopts the whole texture, so a
    // sprite created without a picture can be given one afterwards.
    return initWithTexture(nullptr, Rect::ZERO, false);
}

bool Sprite::initWithTexture(Texture2D* texture)
{
    return initWithTexture(texture, wholeTexture(texture), false);
}

bool Sprite::initWithTexture(Texture2D* texture, const Rect& rect)
{
    return initWithTexture(texture, rect, false);
}

bool Sprite::initWithTexture(Texture2D* texture, const Rect& rect, bool rotated)
{
    if (!Node::init())
        return false;
    setAnchorPoint(Vec2(0.5f, 0.5f));
    _flippedX = _flippedY = false;
    _placeholder = missingart::isPlaceholder(texture);
    // The texture goes before the rectangle. With an empty _rect, setTexture() first adopts the
    // whole texture, and the next call then replaces that with the region asked for. The
    // rectangle's own size serves as the untrimmed size, so nothing counts as trimmed yet.
    setTexture(texture);
    setTextureRect(rect, rotated, rect.size);
    return true;
}

bool Sprite::initWithFile(const std::string& filename)
{
    if (filename.empty()) {
        log("Sprite: empty image file name");
        return false;
    }
    Texture2D* texture = Director::getInstance()->getTextureCache()->addImage(filename);
    if (!texture) {
        if (!initWithTexture(nullptr, Rect::ZERO, false))
            return false;
        showPlaceholder(filename);
        return true;
    }
    return initWithTexture(texture);
}

bool Sprite::initWithFile(const std::string& filename, const Rect& rect)
{
    if (filename.empty())
        return false;
    Texture2D* texture = Director::getInstance()->getTextureCache()->addImage(filename);
    if (!texture) {
        if (!initWithTexture(nullptr, Rect::ZERO, false))
            return false;
        showPlaceholder(filename);
        return true;
    }
    return initWithTexture(texture, rect, false);
}

bool Sprite::initWithSpriteFrame(SpriteFrame* frame)
{
    if (!frame)
        return false;
    if (!initWithTexture(frame->getTexture(), frame->getRect(), frame->isRotated()))
        return false;
    // The init above knows just the region. This call adds the frame's offset and original size,
    // so a trimmed frame takes up its full untrimmed area, and it keeps a reference to the frame.
    setSpriteFrame(frame);
    return true;
}

bool Sprite::initWithSpriteFrameName(const std::string& frameName)
{
    if (frameName.empty()) {
        log("Sprite: empty frame name");
        return false;
    }
    SpriteFrame* frame = SpriteFrameCache::getInstance()->getSpriteFrameByName(frameName);
    if (frame)
        return initWithSpriteFrame(frame);
    if (!initWithTexture(nullptr, Rect::ZERO, false))
        return false;
    showPlaceholder(frameName);
    return true;
}

void Sprite::showPlaceholder(const std::string& name)
{
    Texture2D* texture = missingart::placeholderTexture(name);
    CC_SAFE_RELEASE_NULL(_spriteFrame);
    setTexture(texture);
    setTextureRect(wholeTexture(texture), false, texture ? texture->getContentSize() : Size::ZERO);
    // Set last because setTexture() recomputes the flag from the texture; this way it holds even
    // if no placeholder texture could be made.
    _placeholder = true;
}

void Sprite::setTexture(const std::string& filename)
{
    if (filename.empty())
        return;
    Texture2D* texture = Director::getInstance()->getTextureCache()->addImage(filename);
    if (!texture) {
        showPlaceholder(filename);
        return;
    }
    // The picture no longer comes from a frame, so the old one must not be reported by
    // getSpriteFrame(). The content size is then reset to the new texture's size.
    CC_SAFE_RELEASE_NULL(_spriteFrame);
    setTexture(texture);
    setTextureRect(wholeTexture(texture));
}

void Sprite::setTexture(Texture2D* texture)
{
    if (texture != _texture) {
        // The new texture is retained before the old one is released, in case the old one holds
        // the last reference to it.
        CC_SAFE_RETAIN(texture);
        CC_SAFE_RELEASE(_texture);
        _texture = texture;
    }
    _placeholder = missingart::isPlaceholder(texture);
    // A rectangle that is already set is kept, so callers switching to a texture with another
    // layout must set the rectangle afterwards, as the callers in this class do.
    if (texture && _rect.size.width <= 0 && _rect.size.height <= 0)
        setTextureRect(wholeTexture(texture));
}

void Sprite::setTextureRect(const Rect& rect)
{
    setTextureRect(rect, false, rect.size);
}

void Sprite::setTextureRect(const Rect& rect, bool rotated, const Size& untrimmedSize)
{
    _rect = rect;
    _rectRotated = rotated;
    _untrimmedSize = untrimmedSize;
    // Setting the content size here follows from the new rectangle and is no request to resize.
    // The flag stops setContentSize() from redrawing a placeholder, which would call back into
    // this method.
    _settingRect = true;
    setContentSize(untrimmedSize);
    _settingRect = false;
    updateOffset();
}

void Sprite::setContentSize(const Size& size)
{
    Node::setContentSize(size);
    // Only sensible sizes are redrawn; anything else (NaN, huge) just stretches the one we have.
    const bool sensible = size.width >= 1 && size.height >= 1 && size.width <= 2048 && size.height <= 2048;
    // For an ordinary picture the new size is simply stored and getQuad() stretches to it. A
    // placeholder goes on to fetch a texture of the new size, unless the current one already
    // matches.
    if (!_placeholder || _settingRect || !_texture || !sensible || size.equals(_texture->getContentSize()))
        return;
    // The current texture's path serves as the placeholder's name. Sizes are rounded to whole
    // pixels, so 100.4 by 50 asks for 100 by 50.
    Texture2D* sized = missingart::placeholderTexture(_texture->getPath(), static_cast<int>(std::lround(size.width)),
                                                      static_cast<int>(std::lround(size.height)));
    if (!sized || sized == _texture)
        return;
    setTexture(sized);
    setTextureRect(wholeTexture(sized), false, size);
}

// Finds the bottom-left corner of the trimmed region inside the untrimmed box. For a 60x40 region
// in a 100x80 box with offset (10, -5), x is 10 + 20 = 30 and y is -5 + 20 = 15. Flipped in x it
// becomes -10 + 20 = 10, which was the margin on the right. It must run again whenever the
// rectangle, the offset or a flip changes.
void Sprite::updateOffset()
{
    Vec2 offset = _unflippedOffsetFromCenter;
    if (_flippedX)
        offset.x = -offset.x;
    if (_flippedY)
        offset.y = -offset.y;
    _offsetPosition.x = offset.x + (_untrimmedSize.width - _rect.size.width) / 2;
    _offsetPosition.y = offset.y + (_untrimmedSize.height - _rect.size.height) / 2;
}

void Sprite::setSpriteFrame(const std::string& frameName)
{
    if (frameName.empty()) {
        // An empty name is reported and the current picture stays.
        missingart::reportMissing(frameName);
        return;
    }
    SpriteFrame* frame = SpriteFrameCache::getInstance()->getSpriteFrameByName(frameName);
    if (frame)
        setSpriteFrame(frame);
    else
        showPlaceholder(frameName);
}

void Sprite::setSpriteFrame(SpriteFrame* frame)
{
    if (!frame)
        return;
    if (frame != _spriteFrame) {
        frame->retain();
        CC_SAFE_RELEASE(_spriteFrame);
        _spriteFrame = frame;
    }
    // Set before the rectangle, because setTextureRect() ends in updateOffset(), which reads it.
    // Passing the frame already held skips the reference swap but still reapplies its texture and
    // rectangle.
    _unflippedOffsetFromCenter = frame->getOffset();
    setTexture(frame->getTexture());
    setTextureRect(frame->getRect(), frame->isRotated(), frame->getOriginalSize());
}

SpriteFrame* Sprite::getSpriteFrame() const
{
    if (_spriteFrame)
        return _spriteFrame;
    if (!_texture)
        return nullptr;
    // Without a stored frame, one is built from the current region on each call and not kept, so
    // two calls may return different objects. Compare with isFrameDisplayed() rather than by
    // pointer.
    SpriteFrame* frame =
        SpriteFrame::createWithTexture(_texture, _rect, _rectRotated, _unflippedOffsetFromCenter, _untrimmedSize);
    if (frame && _placeholder)
        frame->setName(_texture->getPath());
    return frame;
}

bool Sprite::isFrameDisplayed(SpriteFrame* frame) const
{
    if (!frame)
        return false;
    // Matches by texture and rectangle, so a different frame object that covers the same region
    // also counts as displayed.
    return frame->getTexture() == _texture && frame->getRect().equals(_rect);
}

void Sprite::setFlippedX(bool flipped)
{
    if (_flippedX == flipped)
        return;
    _flippedX = flipped;
    updateOffset();
}

void Sprite::setFlippedY(bool flipped)
{
    if (_flippedY == flipped)
        return;
    _flippedY = flipped;
    updateOffset();
}

void Sprite::getQuad(Vec2 corners[4], SDL_FPoint uv[4]) const
{
    // A content size different from the picture's own stretches the picture.
    const float sx = _untrimmedSize.width > 0 ? _contentSize.width / _untrimmedSize.width : 1.0f;
    // The trim offset scales along with the region. A 60-wide region at offset 30 in a 100-wide
    // box, with content width 200, has sx = 2 and runs from x = 60 to 180. An untrimmed size of
    // zero falls back to a scale of 1 to avoid the division.
    const float sy = _untrimmedSize.height > 0 ? _contentSize.height / _untrimmedSize.height : 1.0f;
    const float x1 = _offsetPosition.x * sx, y1 = _offsetPosition.y * sy;
    const float x2 = x1 + _rect.size.width * sx, y2 = y1 + _rect.size.height * sy;
    corners[0] = Vec2(x1, y1);
    corners[1] = Vec2(x2, y1);
    corners[2] = Vec2(x1, y2);
    corners[3] = Vec2(x2, y2);

    const float w = _texture ? static_cast<float>(_texture->getPixelsWide()) : 1.0f;
    const float h = _texture ? static_cast<float>(_texture->getPixelsHigh()) : 1.0f;
    if (!_rectRotated) {
        // Node space has y pointing up while v grows down the texture, so the bottom corners take
        // the larger v. Flipping swaps the texture edges and leaves the corners alone; the
        // mirrored trim margin comes from updateOffset().
        float left = _rect.origin.x / w, right = (_rect.origin.x + _rect.size.width) / w;
        float top = _rect.origin.y / h, bottom = (_rect.origin.y + _rect.size.height) / h;
        if (_flippedX)
            std::swap(left, right);
        if (_flippedY)
            std::swap(top, bottom);
        uv[0] = {left, bottom};
        uv[1] = {right, bottom};
        uv[2] = {left, top};
        uv[3] = {right, top};
    } else {
        // Stored turned 90 degrees clockwise: the picture's left edge runs along the region's top.
        float left = _rect.origin.x / w, right = (_rect.origin.x + _rect.size.height) / w;
        // _rect.size is the upright picture's size, so a 30x50 picture covers 50x30 on the sheet.
        // The picture's x axis runs along v here, which is why a horizontal flip swaps top and
        // bottom.
        float top = _rect.origin.y / h, bottom = (_rect.origin.y + _rect.size.width) / h;
        if (_flippedX)
            std::swap(top, bottom);
        if (_flippedY)
            std::swap(left, right);
        uv[0] = {left, top};
        uv[1] = {left, bottom};
        uv[2] = {right, top};
        uv[3] = {right, bottom};
    }
}

void Sprite::setNineSlice(bool enabled, const Rect& capInsets)
{
    _nineSlice = enabled;
    _capInsets = capInsets;
}

// Cuts the region into a 3x3 grid and draws it over the whole content size. The corners keep their
// picture size as long as they fit; the texture coordinates always use the unscaled borders, so a
// shrunken border shows all of its art, squeezed.
void Sprite::drawNineSlice(Renderer* renderer, const AffineTransform& transform, SDL_Color color)
{
    const float pw = _rect.size.width, ph = _rect.size.height;
    Rect centre = _capInsets;
    if (centre.size.width <= 0 || centre.size.height <= 0)
        centre = Rect(pw / 3, ph / 3, pw / 3, ph / 3);
    // Borders in picture pixels, then as drawn: borders wider than the node shrink together.
    const float capL = std::clamp(centre.origin.x, 0.0f, pw);
    // The right border is limited to what the left one leaves, so the two cannot overlap whatever
    // insets were passed; top and bottom work the same way.
    const float capR = std::clamp(pw - centre.origin.x - centre.size.width, 0.0f, pw - capL);
    const float capT = std::clamp(centre.origin.y, 0.0f, ph);
    const float capB = std::clamp(ph - centre.origin.y - centre.size.height, 0.0f, ph - capT);
    const float w = _contentSize.width, h = _contentSize.height;
    // With a 90-wide picture and the default middle third, both borders are 30. A node 30 wide
    // gives kx = 30 / 60 = 0.5, so the columns lie at 0, 15, 15 and 30 and the empty centre column
    // is skipped below. The axes shrink independently.
    const float kx = capL + capR > w && capL + capR > 0 ? w / (capL + capR) : 1.0f;
    const float ky = capT + capB > h && capT + capB > 0 ? h / (capT + capB) : 1.0f;
    const float left = capL * kx, right = capR * kx, top = capT * ky, bottom = capB * ky;
    const float texW = static_cast<float>(_texture->getPixelsWide());
    const float texH = static_cast<float>(_texture->getPixelsHigh());
    const float xs[4] = {0, left, w - right, w};
    const float ys[4] = {0, bottom, h - top, h}; // upwards
    const float us[4] = {_rect.origin.x / texW, (_rect.origin.x + capL) / texW, (_rect.origin.x + pw - capR) / texW,
                         (_rect.origin.x + pw) / texW};
    // Listed from the bottom edge to the top, so that each entry pairs with the same index in ys,
    // where row 0 is the bottom.
    const float vs[4] = {(_rect.origin.y + ph) / texH, (_rect.origin.y + ph - capB) / texH,
                         (_rect.origin.y + capT) / texH, _rect.origin.y / texH};
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col) {
            if (xs[col + 1] <= xs[col] || ys[row + 1] <= ys[row])
                continue;
            const Vec2 corners[4] = {Vec2(xs[col], ys[row]), Vec2(xs[col + 1], ys[row]), Vec2(xs[col], ys[row + 1]),
                                     Vec2(xs[col + 1], ys[row + 1])};
            const SDL_FPoint uv[4] = {{us[col], vs[row]}, {us[col + 1], vs[row]}, {us[col], vs[row + 1]},
                                      {us[col + 1], vs[row + 1]}};
            draw::quad(renderer, _texture, transform, corners, uv, color, _blendFunc);
        }
}

missingart::Lettering Sprite::placeholderLettering() const
{
    if (!_placeholder || !_texture || _contentSize.width <= 0 || _contentSize.height <= 0)
        return missingart::Lettering::Whole;
    // A widget's title and its value texts lie one to three levels below it (a room face's texts).
    constexpr int kDepth = 4;
    // As a parent's picture the sprite starts the search at the parent, so labels that are its
    // siblings are found too.
    const Node* carrier = _pictureOfParent && _parent ? _parent : this;
    std::vector<missingart::TextOver> texts;
    AffineTransform toPicture;
    bool haveTransform = false;
    const float sx = static_cast<float>(_texture->getPixelsWide()) / _contentSize.width;
    const float sy = static_cast<float>(_texture->getPixelsHigh()) / _contentSize.height;
    carrier->forEachShownLabel(
        [&](const Label& label) {
            if (label.getString().empty() || label.getDisplayedOpacity() == 0)
                return;
            if (!haveTransform) {
                toPicture = getWorldToNodeAffineTransform();
                haveTransform = true;
            }
            const Size& size = label.getContentSize();
            // Goes from label to world to sprite space, then scales to texture pixels. With a
            // 200x100 texture on a 100x50 sprite both factors are 2, so a 40x10 box at (10, 5)
            // becomes 80x20 at (20, 10).
            const Rect box = RectApplyAffineTransform(
                Rect(0, 0, size.width, size.height),
                AffineTransformConcat(label.getNodeToWorldAffineTransform(), toPicture));
            texts.push_back({label.getString(), Rect(box.origin.x * sx, box.origin.y * sy, box.size.width * sx,
                                                     box.size.height * sy)});
        },
        kDepth);
    return missingart::letteringUnder(_texture->getPath(), _texture->getPixelsWide(), _texture->getPixelsHigh(),
                                      texts);
}

void Sprite::draw(Renderer* renderer, const AffineTransform& transform, uint32_t)
{
    // A wholly transparent sprite (an effect's light before it fades in) shows nothing: it costs no
    // drawing and does not split the batch around it.
    if (!renderer || !_texture || _rect.size.width <= 0 || _rect.size.height <= 0 || getDisplayedOpacity() == 0)
        return;
    const SDL_Color color = draw::vertexColor(getDisplayedColor(), getDisplayedOpacity());
    // Rotated frames and placeholders (redrawn at their size) are stretched as a whole.
    if (_nineSlice && !_rectRotated && !_placeholder) {
        drawNineSlice(renderer, transform, color);
        return;
    }
    Vec2 corners[4];
    SDL_FPoint uv[4];
    getQuad(corners, uv);
    // A stand-in's caption is text: it stays readable on a sprite that turns or mirrors.
    Texture2D* texture = _texture;
    if (_placeholder && !_rectRotated) {
        missingart::keepUpright(getNodeToWorldAffineTransform(), corners, uv);
        texture = missingart::letteredAs(_texture, placeholderLettering());
    }
    draw::quad(renderer, texture, transform, corners, uv, color, _blendFunc);
}

} // namespace cocos2d
