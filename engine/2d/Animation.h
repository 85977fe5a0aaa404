#pragma once
#include "base/Ref.h"
#include "base/Vector.h"
#include <string>
#include <unordered_map>

namespace cocos2d {

class SpriteFrame;

// One frame of a frame animation: a sprite frame shown for a number of delay units.
class AnimationFrame : public Ref {
public:
    static AnimationFrame* create(SpriteFrame* spriteFrame, float delayUnits);
    ~AnimationFrame() override;

    SpriteFrame* getSpriteFrame() const { return _spriteFrame; }
    void setSpriteFrame(SpriteFrame* spriteFrame);
    float getDelayUnits() const { return _delayUnits; }
    void setDelayUnits(float delayUnits) { _delayUnits = delayUnits; }

    // True for a stand-in of missing art (a placeholder or a numbered frame): it has no size of its
    // own, so the sprite that shows it keeps the size it has.
    bool isStandIn() const;
    void setStandIn(bool standIn) { _standIn = standIn; }

    AnimationFrame* clone() const;

protected:
    AnimationFrame() = default;

    SpriteFrame* _spriteFrame = nullptr; // retained
    float _delayUnits = 1.0f;
    bool _standIn = false;
};

// A list of frames with the seconds per delay unit, a loop count and whether the sprite gets its
// original frame back when the animation ends. Played on a sprite by the Animate action.
class Animation : public Ref {
public:
    static Animation* create();
    // Each frame lasts one unit of `delayPerUnit` seconds.
    static Animation* createWithSpriteFrames(const Vector<SpriteFrame*>& frames, float delayPerUnit = 0.0f,
                                             unsigned int loops = 1);
    static Animation* create(const Vector<AnimationFrame*>& frames, float delayPerUnit, unsigned int loops = 1);

    // Appends a frame of one delay unit; a null frame is logged and skipped.
    void addSpriteFrame(SpriteFrame* frame);
    // Appends the whole image of a file as a frame. A file that does not load is logged once and
    // gives a numbered placeholder frame (one colour for the whole animation, the size of its
    // first real frame or 64 x 64), so the animation still takes its time and ends as with art.
    // Animate shows it at the size the sprite already has.
    void addSpriteFrameWithFile(const std::string& filename);
    void addSpriteFrameWithFileName(const std::string& filename) { addSpriteFrameWithFile(filename); }

    const Vector<AnimationFrame*>& getFrames() const { return _frames; }
    void setFrames(const Vector<AnimationFrame*>& frames);

    float getDelayPerUnit() const { return _delayPerUnit; }
    void setDelayPerUnit(float delayPerUnit) { _delayPerUnit = delayPerUnit; }
    float getTotalDelayUnits() const { return _totalDelayUnits; }
    // The seconds of one loop.
    float getDuration() const { return _totalDelayUnits * _delayPerUnit; }

    bool getRestoreOriginalFrame() const { return _restoreOriginalFrame; }
    void setRestoreOriginalFrame(bool restore) { _restoreOriginalFrame = restore; }
    // Unsigned: -1 gives the largest count, which plays practically for ever.
    unsigned int getLoops() const { return _loops; }
    void setLoops(unsigned int loops) { _loops = loops; }

    Animation* clone() const;

protected:
    Animation() = default;
    SpriteFrame* placeholderFrame(const std::string& filename);

    std::string _placeholderColourKey;
    Vector<AnimationFrame*> _frames;
    float _delayPerUnit = 0.0f;
    float _totalDelayUnits = 0.0f;
    unsigned int _loops = 1;
    bool _restoreOriginalFrame = false;
};

// Animations by name, shared by the whole program.
class AnimationCache : public Ref {
public:
    static AnimationCache* getInstance();
    static void destroyInstance();

    void addAnimation(Animation* animation, const std::string& name);
    void removeAnimation(const std::string& name);
    // Null when no animation has that name.
    Animation* getAnimation(const std::string& name) const;

    ~AnimationCache() override;

private:
    AnimationCache() = default;
    std::unordered_map<std::string, Animation*> _animations; // retained
};

} // namespace cocos2d
