/*
 * Redirects the renderer's drawing into an offscreen texture and shows that texture as a node.
 * begin() pushes the texture as the renderer's target and end() pops it; _begun records whether
 * the push succeeded, and clear(), visitNode() and visit() consult it. popTarget() names no
 * target, so pairs on several render textures must nest.
 */
#include "2d/RenderTexture.h"

#include "2d/Sprite.h"
#include "base/Director.h"
#include "base/ccLog.h"
#include "platform/FileUtils.h"
#include "renderer/Renderer.h"
#include "renderer/Texture2D.h"

#include <cmath>
#include <vector>

namespace cocos2d {

RenderTexture* RenderTexture::create(int width, int height)
{
    auto* rt = new (std::nothrow) RenderTexture();
    if (rt && rt->initWithWidthAndHeight(width, height)) {
        rt->autorelease();
        return rt;
    }
    delete rt;
    return nullptr;
}

bool RenderTexture::initWithWidthAndHeight(int width, int height)
{
    if (!Node::init() || width <= 0 || height <= 0 || width > 4096 || height > 4096)
        return false;
    Renderer* renderer = Director::getInstance()->getRenderer();
    _texture = new Texture2D();
    bool ok = renderer && _texture->initAsRenderTarget(renderer, width, height);
    if (!ok) {
        // No renderer: a blank picture of the right size, so callers still get sizes and pixels.
        std::vector<unsigned char> blank(static_cast<size_t>(width) * height * 4, 0);
        _texture->initWithData(blank.data(), static_cast<ssize_t>(blank.size()), Texture2D::PixelFormat::RGBA8888,
                               width, height);
    }
    _sprite = Sprite::createWithTexture(_texture);
    if (!_sprite)
        return false;
    // The factory returns an autoreleased sprite and this node does not add it as a child, so it
    // needs its own reference until the destructor.
    _sprite->retain();
    // The texture's top row is the picture's top row, as for any image.
    _sprite->setAnchorPoint(Vec2::ZERO);
    setContentSize(Size(static_cast<float>(width), static_cast<float>(height)));
    return true;
}

RenderTexture::~RenderTexture()
{
    // An open target is popped while the texture still exists.
    if (_begun)
        end();
    CC_SAFE_RELEASE(_sprite);
    CC_SAFE_RELEASE(_texture);
}

void RenderTexture::begin()
{
    Renderer* renderer = Director::getInstance()->getRenderer();
    if (_begun || !renderer || !_texture->isRenderTarget())
        return;
    _begun = renderer->pushTarget(_texture);
}

void RenderTexture::beginWithClear(float r, float g, float b, float a)
{
    begin();
    clear(r, g, b, a);
}

void RenderTexture::end()
{
    if (!_begun)
        return;
    _begun = false;
    if (Renderer* renderer = Director::getInstance()->getRenderer())
        renderer->popTarget();
}

void RenderTexture::clear(float r, float g, float b, float a)
{
    // Clamps before scaling, so 0.5 gives lround(127.5) = 128, 1.7 gives 255 and NaN gives 0,
    // since fmax returns its other argument.
    auto channel = [](float v) { return static_cast<GLubyte>(std::lround(std::fmin(std::fmax(v, 0.0f), 1.0f) * 255)); };
    Renderer* renderer = Director::getInstance()->getRenderer();
    if (!renderer || !_texture->isRenderTarget())
        return;
    // Outside a begin/end pair the clear opens and closes its own; inside one it leaves the target
    // in place, which beginWithClear() relies on.
    const bool wasBegun = _begun;
    if (!wasBegun)
        begin();
    renderer->clear(Color4B(channel(r), channel(g), channel(b), channel(a)));
    if (!wasBegun)
        end();
}

void RenderTexture::visitNode(Node* node)
{
    Renderer* renderer = Director::getInstance()->getRenderer();
    if (!node || !renderer || !_begun)
        return;
    node->visit(renderer, AffineTransform::IDENTITY, 0);
}

Image RenderTexture::newImage() const
{
    // Drawing still batched in the renderer must reach the texture before its pixels are read.
    if (Renderer* renderer = Director::getInstance()->getRenderer())
        renderer->flush();
    return _texture->getImage();
}

bool RenderTexture::saveToFile(const std::string& path) const
{
    if (path.empty())
        return false;
    std::string full = FileUtils::isAbsolutePath(path) ? path : FileUtils::getInstance()->getWritablePath() + path;
    return newImage().saveToFile(full);
}

void RenderTexture::visit(Renderer* renderer, const AffineTransform& parentTransform, uint32_t parentFlags)
{
    if (!_visible)
        return;
    const AffineTransform transform = AffineTransformConcat(getNodeToParentAffineTransform(), parentTransform);
    // While the texture is the target the sprite is skipped, as it would sample the picture being
    // drawn into. Otherwise it goes first, beneath the node's children, with this node's tint
    // copied on each visit.
    if (renderer && !_begun) {
        _sprite->setOpacity(getDisplayedOpacity());
        _sprite->setColor(getDisplayedColor());
        _sprite->visit(renderer, transform, parentFlags);
    }
    Node::visit(renderer, parentTransform, parentFlags);
}

} // namespace cocos2d
