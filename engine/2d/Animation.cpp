/*
 * Holds frame animations as lists of timed sprite frames and keeps named ones in a shared cache.
 * Building an animation leads to addSpriteFrame or setFrames, which skip entries without a sprite
 * frame and keep the sum of delay units in step with the list. An image file that gives no frame
 * is replaced by a drawn, numbered one, so the timing holds. Objects are reference counted: create
 * and clone return autoreleased ones, while the cache holds a reference to each animation until it
 * is replaced, removed or the cache is destroyed.
 */
#include "2d/Animation.h"

#include <algorithm>
#include <cmath>
#include "2d/SpriteFrame.h"
#include "base/Director.h"
#include "base/ccLog.h"
#include "renderer/Texture2D.h"
#include "renderer/MissingArt.h"
#include "renderer/TextureCache.h"

namespace cocos2d {

// ---- AnimationFrame

AnimationFrame* AnimationFrame::create(SpriteFrame* spriteFrame, float delayUnits)
{
    // The new object's first reference is handed to autorelease, so a caller that keeps the frame
    // must retain it.
    auto* frame = new AnimationFrame();
    frame->setSpriteFrame(spriteFrame);
    frame->_delayUnits = delayUnits;
    frame->autorelease();
    return frame;
}

AnimationFrame::~AnimationFrame()
{
    if (_spriteFrame)
        _spriteFrame->release();
}

void AnimationFrame::setSpriteFrame(SpriteFrame* spriteFrame)
{
    // Retaining the new frame before releasing the old one keeps it alive when both are the same
    // object.
    if (spriteFrame)
        spriteFrame->retain();
    if (_spriteFrame)
        _spriteFrame->release();
    _spriteFrame = spriteFrame;
}

bool AnimationFrame::isStandIn() const
{
    return _standIn || (_spriteFrame && missingart::isPlaceholder(_spriteFrame->getTexture()));
}

AnimationFrame* AnimationFrame::clone() const
{
    AnimationFrame* copy = AnimationFrame::create(_spriteFrame, _delayUnits);
    copy->_standIn = _standIn;
    return copy;
}

// ---- Animation

Animation* Animation::create()
{
    auto* animation = new Animation();
    animation->autorelease();
    return animation;
}

Animation* Animation::createWithSpriteFrames(const Vector<SpriteFrame*>& frames, float delayPerUnit,
                                             unsigned int loops)
{
    Animation* animation = create();
    // Null entries add no delay units: three entries with one null give an animation of two units.
    for (SpriteFrame* frame : frames)
        animation->addSpriteFrame(frame);
    animation->_delayPerUnit = delayPerUnit;
    animation->_loops = loops;
    return animation;
}

Animation* Animation::create(const Vector<AnimationFrame*>& frames, float delayPerUnit, unsigned int loops)
{
    Animation* animation = create();
    animation->setFrames(frames);
    animation->_delayPerUnit = delayPerUnit;
    animation->_loops = loops;
    return animation;
}

void Animation::addSpriteFrame(SpriteFrame* frame)
{
    if (!frame) {
        log("Animation::addSpriteFrame: no sprite frame; skipped");
        return;
    }
    _frames.pushBack(AnimationFrame::create(frame, 1.0f));
    _totalDelayUnits += 1.0f;
}

void Animation::addSpriteFrameWithFile(const std::string& filename)
{
    Texture2D* texture = Director::getInstance()->getTextureCache()->addImage(filename);
    SpriteFrame* frame = nullptr;
    if (texture) {
        const Size& size = texture->getContentSize();
        frame = SpriteFrame::createWithTexture(texture, Rect(0.0f, 0.0f, size.width, size.height));
    }
    if (frame) {
        addSpriteFrame(frame);
        return;
    }
    // Made before it is appended, because its number comes from the current frame count.
    frame = placeholderFrame(filename);
    addSpriteFrame(frame);
    // If even the placeholder failed, nothing was appended, and back() would mark an older frame
    // or reach into an empty list.
    if (frame)
        _frames.back()->setStandIn(true);
}

// A missing file still gives a frame, so the animation plays, lasts and ends as it would with art:
// numbered, in one colour for the whole animation, at the size of its first real frame.
SpriteFrame* Animation::placeholderFrame(const std::string& filename)
{
    missingart::reportMissing(filename);
    // The first missing file's name becomes the key; later missing files leave it as it is.
    if (_placeholderColourKey.empty())
        _placeholderColourKey = filename;
    int width = missingart::kDefaultSize, height = missingart::kDefaultSize;
    for (AnimationFrame* existing : _frames) {
        SpriteFrame* real = existing->getSpriteFrame();
        Texture2D* texture = real ? real->getTexture() : nullptr;
        if (texture && !missingart::isPlaceholder(texture) && !texture->getPath().empty()) {
            const Size size = real->getOriginalSize();
            // Rounded, then held to at least 4 pixels a side: a frame of 120.6 by 2 gives 121 by
            // 4.
            width = std::max(4, static_cast<int>(std::lround(size.width)));
            height = std::max(4, static_cast<int>(std::lround(size.height)));
            break;
        }
    }
    auto* texture = new Texture2D();
    // Real and missing frames are counted together, so after two frames of either kind the
    // placeholder is number 3.
    const int number = static_cast<int>(_frames.size()) + 1;
    if (!texture->initWithImage(missingart::drawNumberedFrame(_placeholderColourKey, number, width, height))) {
        texture->release();
        return nullptr;
    }
    SpriteFrame* frame = SpriteFrame::createWithTexture(
        texture, Rect(0.0f, 0.0f, static_cast<float>(width), static_cast<float>(height)));
    texture->release(); // the frame holds it
    return frame;
}

void Animation::setFrames(const Vector<AnimationFrame*>& frames)
{
    // The list and its unit sum restart together, since getDuration relies on the sum matching the
    // frames.
    _frames.clear();
    _totalDelayUnits = 0.0f;
    for (AnimationFrame* frame : frames) {
        if (!frame || !frame->getSpriteFrame()) {
            log("Animation::setFrames: a frame without a sprite frame; skipped");
            continue;
        }
        _frames.pushBack(frame);
        // Frames of 1, 2 and 0.5 units sum to 3.5, which at 0.1 seconds per unit makes a loop of
        // 0.35 seconds. The sum is taken here, so set a frame's units before passing it in.
        _totalDelayUnits += frame->getDelayUnits();
    }
}

Animation* Animation::clone() const
{
    Animation* copy = create();
    Vector<AnimationFrame*> frames;
    // Each frame is cloned, so changing the delay of a copied frame leaves this animation alone;
    // setFrames then works out the unit sum again.
    for (AnimationFrame* frame : _frames)
        frames.pushBack(frame->clone());
    copy->setFrames(frames);
    copy->_delayPerUnit = _delayPerUnit;
    copy->_loops = _loops;
    copy->_restoreOriginalFrame = _restoreOriginalFrame;
    return copy;
}

// ---- AnimationCache

namespace {
AnimationCache* s_animationCache = nullptr;
} // namespace

AnimationCache* AnimationCache::getInstance()
{
    // Outlives destroyInstance, so a cache created again after a reset does not register a second
    // hook.
    static bool hooked = false;
    if (!hooked) {
        hooked = true;
        Director::addResetHook([] { AnimationCache::destroyInstance(); });
    }
    if (!s_animationCache)
        s_animationCache = new AnimationCache();
    return s_animationCache;
}

void AnimationCache::destroyInstance()
{
    if (s_animationCache)
        s_animationCache->release();
    s_animationCache = nullptr;
}

AnimationCache::~AnimationCache()
{
    for (auto& entry : _animations)
        entry.second->release();
}

void AnimationCache::addAnimation(Animation* animation, const std::string& name)
{
    if (!animation) {
        log("AnimationCache::addAnimation: no animation for \"%s\"", name.c_str());
        return;
    }
    // Retained before the old entry is released, so adding the same animation again under its name
    // cannot free it.
    animation->retain();
    auto it = _animations.find(name);
    if (it != _animations.end()) {
        it->second->release();
        it->second = animation;
    } else {
        _animations.emplace(name, animation);
    }
}

void AnimationCache::removeAnimation(const std::string& name)
{
    auto it = _animations.find(name);
    if (it == _animations.end())
        return;
    // The entry leaves the map before the release, so the map does not hold a pointer to a freed
    // animation.
    Animation* animation = it->second;
    _animations.erase(it);
    animation->release();
}

Animation* AnimationCache::getAnimation(const std::string& name) const
{
    // Looks up with find, so an unknown name adds no empty entry. The pointer comes back without
    // an extra reference.
    auto it = _animations.find(name);
    return it == _animations.end() ? nullptr : it->second;
}

} // namespace cocos2d
