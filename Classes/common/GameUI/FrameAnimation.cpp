#include "common/GameUI/FrameAnimation.h"

#include "2d/Animation.h"
#include "2d/SpriteFrameCache.h"

#include <cctype>
#include <cstdio>
#include <string>

using namespace cocos2d;

namespace {

// "Animal/yanzi%04d.png" -> "Animal/yanzi.png", "fx_%02d.png" -> "fx.png": the animation's name,
// without its frame number.
std::string animationName(const char* format)
{
    std::string name = format;
    const size_t percent = name.find('%');
    if (percent == std::string::npos)
        return name;
    size_t end = percent + 1;
    while (end < name.size() && std::isdigit(static_cast<unsigned char>(name[end])))
        ++end;
    if (end < name.size())
        ++end; // the conversion letter
    size_t begin = percent;
    while (begin > 0 && (name[begin - 1] == '_' || name[begin - 1] == '-'))
        --begin;
    return name.erase(begin, end - begin);
}

} // namespace

Animation* createFrameAnimation(const char* format, int first, int last, bool restore, float seconds, int loops)
{
    Animation* animation = Animation::create();
    if (!format || last < first)
        return animation;
    SpriteFrameCache* cache = SpriteFrameCache::getInstance();
    // Missing frames all show one stand-in named after the animation (its caption says what plays),
    // not a different file name on every frame.
    SpriteFrame* standIn = nullptr;
    for (int i = first; i <= last; ++i) {
        char name[128];
        std::snprintf(name, sizeof(name), format, i);
        SpriteFrame* frame = cache->getSpriteFrameByName(name);
        if (!frame) {
            if (!standIn)
                standIn = cache->getSpriteFrameOrPlaceholder(animationName(format));
            frame = standIn;
        }
        if (frame)
            animation->addSpriteFrame(frame);
    }
    animation->setDelayPerUnit(seconds / static_cast<float>(last - first + 1));
    animation->setRestoreOriginalFrame(restore);
    animation->setLoops(static_cast<unsigned int>(loops));
    return animation;
}
