#include "common/GameUI/FrameAnimation.h"

#include "2d/Animation.h"
#include "2d/SpriteFrameCache.h"

#include <cstdio>

using namespace cocos2d;

Animation* createFrameAnimation(const char* format, int first, int last, bool restore, float seconds, int loops)
{
    Animation* animation = Animation::create();
    if (!format || last < first)
        return animation;
    SpriteFrameCache* cache = SpriteFrameCache::getInstance();
    for (int i = first; i <= last; ++i) {
        char name[128];
        std::snprintf(name, sizeof(name), format, i);
        if (SpriteFrame* frame = cache->getSpriteFrameOrPlaceholder(name))
            animation->addSpriteFrame(frame);
    }
    animation->setDelayPerUnit(seconds / static_cast<float>(last - first + 1));
    animation->setRestoreOriginalFrame(restore);
    animation->setLoops(static_cast<unsigned int>(loops));
    return animation;
}
