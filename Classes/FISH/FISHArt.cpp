/*
 * Fills gaps in the shared sprite-frame cache with placeholder frames cut from a single texture
 * and remembers which fish kinds got them. A kind's first picture, swim and death frames go in as
 * one set. The anchor chosen later depends on that record, so ensureFishFrames has to run before
 * anchorFishPicture.
 */
#include "FISH/FISHArt.h"

#include "2d/Node.h"
#include "2d/SpriteFrame.h"
#include "2d/SpriteFrameCache.h"
#include "FISH/FISHKinds.h"
#include "renderer/MissingArt.h"
#include "renderer/Texture2D.h"

#include <cmath>

namespace fishing {

namespace {
// Kinds whose frames this process made as placeholders.
bool placeholderKinds[kKindCount] = {};
} // namespace

bool ensureFrames(const std::vector<std::string>& names, const std::string& label, const cocos2d::Size& size)
{
    if (names.empty())
        return false;
    cocos2d::SpriteFrameCache* cache = cocos2d::SpriteFrameCache::getInstance();
    if (cache->getSpriteFrameByName(names.front()))
        return false;
    int width = std::max(1, static_cast<int>(std::lround(size.width)));
    int height = std::max(1, static_cast<int>(std::lround(size.height)));
    cocos2d::Texture2D* texture = cocos2d::missingart::placeholderTexture(label, width, height);
    if (!texture)
        return false;
    cocos2d::Rect rect(0, 0, static_cast<float>(width), static_cast<float>(height));
    // All names share this one texture and its full rectangle, so playing the set shows no change
    // of picture.
    for (const std::string& name : names) {
        if (cocos2d::SpriteFrame* frame = cocos2d::SpriteFrame::createWithTexture(texture, rect)) {
            frame->setName(name);
            cache->addSpriteFrame(frame, name);
        }
    }
    return true;
}

void ensureFishFrames(int kind)
{
    if (!isFishKind(kind))
        return;
    std::vector<std::string> names{firstFrameName(kind)};
    for (const std::string& name : swimFrameNames(kind))
        names.push_back(name);
    for (const std::string& name : deathFrameNames(kind))
        names.push_back(name);
    // A repeat call finds the first frame cached and gets false, so the flag is raised here but
    // not lowered; lowering it would centre placeholders that still need their own anchor.
    if (ensureFrames(names, "fish " + std::to_string(kind), placeholderSize(kind)))
        placeholderKinds[kind] = true;
}

void anchorFishPicture(cocos2d::Node* sprite, int kind)
{
    if (sprite && isFishKind(kind))
        sprite->setAnchorPoint(placeholderKinds[kind] ? placeholderAnchor(kind) : cocos2d::Vec2(0.5f, 0.5f));
}

} // namespace fishing
