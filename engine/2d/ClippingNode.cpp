/*
 * Draws child nodes cut to the shape of a stencil node. visit picks the cheapest way that fits:
 * plain drawing without a stencil, nothing when no child is visible, a clip rectangle when the
 * stencil is an upright box, or else a mask. The mask way draws content and stencil into two
 * textures of the target's size, combines their pixels on the CPU and draws the result over the
 * whole target. The stencil is retained and has this node as parent without being in the child
 * list, so entering, leaving and detaching it are handled here.
 */
#include "2d/ClippingNode.h"

#include "2d/DrawNode.h"
#include "2d/Sprite.h"
#include "renderer/DrawHelpers.h"
#include "renderer/Renderer.h"
#include "renderer/Texture2D.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace cocos2d {

ClippingNode* ClippingNode::create()
{
    return create(nullptr);
}

ClippingNode* ClippingNode::create(Node* stencil)
{
    auto* node = new (std::nothrow) ClippingNode();
    if (node && node->init(stencil)) {
        node->autorelease();
        return node;
    }
    // Deleted directly, because a node whose init failed has not been given to autorelease.
    delete node;
    return nullptr;
}

bool ClippingNode::init()
{
    return init(nullptr);
}

bool ClippingNode::init(Node* stencil)
{
    if (!Node::init())
        return false;
    setStencil(stencil);
    return true;
}

ClippingNode::~ClippingNode()
{
    if (_stencil) {
        // The stencil may live on through other references, so its pointer to this dying node is
        // cleared first.
        _stencil->setParent(nullptr);
        _stencil->release();
    }
    CC_SAFE_RELEASE(_contentTarget);
    CC_SAFE_RELEASE(_maskTarget);
    CC_SAFE_RELEASE(_composite);
}

void ClippingNode::setStencil(Node* stencil)
{
    // Setting the same stencil again must not send it through onExit and onEnter.
    if (stencil == _stencil)
        return;
    CC_SAFE_RETAIN(stencil);
    if (_stencil) {
        // The old stencil leaves while its parent is still set, and before the release that may
        // destroy it.
        if (_stencil->isRunning())
            _stencil->onExit();
        _stencil->setParent(nullptr);
        _stencil->release();
    }
    _stencil = stencil;
    if (_stencil) {
        // The stencil is placed in this node's space (its transform chain passes through here)
        // but is not one of the children.
        _stencil->setParent(this);
        // When this node is already running its onEnter has passed, so a new stencil has to be
        // entered here.
        if (isRunning())
            _stencil->onEnter();
    }
}

void ClippingNode::onEnter()
{
    Node::onEnter();
    // The stencil enters after this node and, in onExit, leaves before it. The running checks keep
    // it from entering or leaving twice.
    if (_stencil && !_stencil->isRunning())
        _stencil->onEnter();
}

void ClippingNode::onExit()
{
    if (_stencil && _stencil->isRunning())
        _stencil->onExit();
    Node::onExit();
}

bool ClippingNode::stencilRectangle(const AffineTransform& transform, Rect* rect) const
{
    const AffineTransform t = AffineTransformConcat(_stencil->getNodeToParentAffineTransform(), transform);
    // b and c carry rotation and skew. Even a quarter turn, which would still give an upright box,
    // fails this test and goes to the mask.
    if (std::fabs(t.b) > 1e-6f || std::fabs(t.c) > 1e-6f)
        return false;
    Rect local;
    if (auto* shape = dynamic_cast<DrawNode*>(_stencil)) {
        // Children of the stencil could draw outside its rectangle, so a stencil with children
        // needs the mask.
        if (!shape->isSingleRectangle(&local) || !_stencil->getChildren().empty())
            return false;
    } else if (auto* sprite = dynamic_cast<Sprite*>(_stencil)) {
        // Below a threshold of 1 the sprite's own pixels decide what shows; at 1 its whole quad is
        // taken as the rectangle.
        if (_alphaThreshold < 1.0f || !_stencil->getChildren().empty())
            return false;
        Vec2 corners[4];
        SDL_FPoint uv[4];
        sprite->getQuad(corners, uv);
        // Corners 0 and 3 lie diagonally opposite, so their difference gives width and height.
        local = Rect(corners[0].x, corners[0].y, corners[3].x - corners[0].x, corners[3].y - corners[0].y);
    } else {
        return false;
    }
    *rect = RectApplyAffineTransform(local, t);
    return true;
}

void ClippingNode::visitChildren(Renderer* renderer, const AffineTransform& transform, uint32_t flags)
{
    sortAllChildren();
    for (ssize_t i = 0; i < _children.size(); ++i)
        _children.at(i)->visit(renderer, transform, flags);
}

Texture2D* ClippingNode::targetTexture(Texture2D*& slot, Renderer* renderer, int w, int h)
{
    // slot refers to one of the member pointers, so a texture that still fits is reused from frame
    // to frame. A changed target size or a lost SDL texture leads to a new one; on failure the
    // slot stays null.
    if (slot && slot->isRenderTarget() && slot->getPixelsWide() == w && slot->getPixelsHigh() == h &&
        slot->getSDLTexture(renderer))
        return slot;
    CC_SAFE_RELEASE_NULL(slot);
    auto* texture = new Texture2D();
    if (!texture->initAsRenderTarget(renderer, w, h)) {
        texture->release();
        return nullptr;
    }
    slot = texture;
    return slot;
}

void ClippingNode::visitMasked(Renderer* renderer, const AffineTransform& transform, uint32_t flags)
{
    const int w = renderer->getTargetWidth(), h = renderer->getTargetHeight();
    Texture2D* content = targetTexture(_contentTarget, renderer, w, h);
    Texture2D* mask = targetTexture(_maskTarget, renderer, w, h);
    if (!content || !mask)
        return;
    if (!renderer->pushTarget(content))
        return;
    // The texture is reused, so the last frame's pixels must go; transparent black marks where
    // nothing is drawn.
    renderer->clear(Color4B(0, 0, 0, 0));
    visitChildren(renderer, transform, flags);
    // The content target is taken off before the mask is pushed, so each pass draws into its own
    // texture.
    renderer->popTarget();
    if (!renderer->pushTarget(mask))
        return;
    renderer->clear(Color4B(0, 0, 0, 0));
    _stencil->visit(renderer, transform, flags);
    renderer->popTarget();
    if (renderer->isFingerprinting())
        return; // the content and the stencil say all the composite would show

    Image out = content->getImage();
    const Image& m = mask->getImage();
    // The loop below uses one index for both buffers, so their sizes must match.
    if (out.isEmpty() || m.getWidth() != out.getWidth() || m.getHeight() != out.getHeight())
        return;
    // A threshold of 0.5 becomes 128, so alpha must be 129 or more to count. At 1 the limit is 0
    // and any pixel with some alpha counts.
    const int threshold = _alphaThreshold >= 1.0f ? 0 : static_cast<int>(std::lround(_alphaThreshold * 255));
    unsigned char* p = out.getData();
    const unsigned char* q = m.getData();
    for (size_t i = 0, n = out.getDataLen(); i < n; i += 4) {
        bool inside = q[i + 3] > threshold;
        if (_inverted)
            inside = !inside;
        const unsigned a = p[i + 3];
        // Zero alpha is handled here and so never reaches the division below. There, a stored 100
        // at alpha 128 becomes 100 * 255 / 128 = 199; the cap catches results such as 256 from a
        // stored 129.
        if (!inside || a == 0) {
            p[i] = p[i + 1] = p[i + 2] = p[i + 3] = 0;
        } else if (a < 255) {
            // Drawn over transparency the colour came out multiplied by alpha; undo that.
            for (int k = 0; k < 3; ++k)
                p[i + k] = static_cast<unsigned char>(std::min(255u, p[i + k] * 255u / a));
        }
    }
    if (!_composite)
        _composite = new Texture2D();
    if (!_composite->initWithImage(std::move(out)))
        return;
    const Vec2 corners[4] = {Vec2(0, 0), Vec2(static_cast<float>(w), 0), Vec2(0, static_cast<float>(h)),
                             Vec2(static_cast<float>(w), static_cast<float>(h))};
    // v runs against y, so the image's first row lands at the top of the target.
    const SDL_FPoint uv[4] = {{0, 1}, {1, 1}, {0, 0}, {1, 0}};
    // The identity transform is used because both passes already applied the node's transform;
    // applying it again would move the picture twice.
    draw::quad(renderer, _composite, AffineTransform::IDENTITY, corners, uv, SDL_Color{255, 255, 255, 255},
               BlendFunc::ALPHA_NON_PREMULTIPLIED);
}

void ClippingNode::visit(Renderer* renderer, const AffineTransform& parentTransform, uint32_t parentFlags)
{
    if (!_visible)
        return;
    if (!renderer || !_stencil) {
        Node::visit(renderer, parentTransform, parentFlags);
        return;
    }
    // Content that is all hidden shows nothing, through any mask: a masked pass (two whole-frame
    // targets read back and combined pixel by pixel) would be spent on an empty picture, every
    // frame the node is on screen.
    if (std::none_of(getChildren().begin(), getChildren().end(), [](const Node* child) { return child->isVisible(); }))
        return;
    const AffineTransform transform = AffineTransformConcat(getNodeToParentAffineTransform(), parentTransform);
    Rect rect;
    // An inverted stencil shows what lies outside the shape, which a single clip rectangle cannot
    // express.
    if (!_inverted && stencilRectangle(transform, &rect)) {
        renderer->pushClipRect(rect);
        visitChildren(renderer, transform, parentFlags);
        renderer->popClipRect();
        return;
    }
    visitMasked(renderer, transform, parentFlags);
}

} // namespace cocos2d
