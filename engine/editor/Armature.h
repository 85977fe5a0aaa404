#pragma once
#include "2d/Node.h"
#include "editor/ArmatureData.h"

#include <functional>
#include <memory>
#include <string>

namespace cocos2d {
class Sprite;
}

namespace cocostudio {

class Armature;

enum MovementEventType { START, COMPLETE, LOOP_COMPLETE };

// Plays the named animations of one armature. `loop` is -1 for the animation's own setting,
// 0 for once and above 0 for looping; the bool forms say it directly. `durationTo` (a blend time
// between animations) is accepted and not used: animations switch at once.
class ArmatureAnimation : public cocos2d::Ref {
public:
    using MovementEventCallFunc = std::function<void(Armature*, MovementEventType, const std::string&)>;

    void play(const std::string& animationName, int durationTo = -1, int loop = -1);
    void play(const std::string& animationName, bool loop) { play(animationName, -1, loop ? 1 : 0); }
    void playWithIndex(int animationIndex, int durationTo = -1, int loop = -1);
    void playWithIndex(int animationIndex, bool loop) { playWithIndex(animationIndex, -1, loop ? 1 : 0); }
    void stop();
    void pause();
    void resume();

    bool isPlaying() const { return _playing; }
    bool isComplete() const { return _complete; }
    // The name of the animation played last ("" before any).
    const std::string& getCurrentMovementID() const { return _movement; }
    int getCurrentFrameIndex() const { return _frame; }
    int getMovementCount() const;
    void setSpeedScale(float scale) { _speedScale = scale < 0.0f ? 0.0f : scale; }
    float getSpeedScale() const { return _speedScale; }

    void setMovementEventCallFunc(MovementEventCallFunc listener) { _movementEvent = std::move(listener); }

    // Advances by dt seconds (the armature calls it every frame).
    void update(float dt);

private:
    friend class Armature;
    explicit ArmatureAnimation(Armature* armature) : _armature(armature) {}
    void start(int index, int loop);
    void show();

    Armature* _armature; // the owner
    const cocos2d::editor::ArmatureAnimationDesc* _current = nullptr;
    std::string _movement;
    int _frame = 0;
    float _time = 0.0f;
    float _speedScale = 1.0f;
    bool _loop = false;
    bool _playing = false;
    bool _complete = false;
    MovementEventCallFunc _movementEvent;
};

// A node that shows the frame animations of a registered armature (ArmatureDataManager). Its
// content size is the armature's size, else its first picture's; the anchor is the centre.
class Armature : public cocos2d::Node {
public:
    // An armature of a registered name; an unknown name is logged and gives an empty armature.
    static Armature* create(const std::string& name);
    static Armature* create();

    bool init() override;
    virtual bool init(const std::string& name);

    ArmatureAnimation* getAnimation() const { return _animation; }
    const cocos2d::editor::ArmatureDesc* getArmatureData() const { return _data.get(); }
    cocos2d::Sprite* getDisplay() const { return _display; }

    void update(float dt) override;

    ~Armature() override;

protected:
    Armature() = default;

private:
    friend class ArmatureAnimation;
    std::shared_ptr<const cocos2d::editor::ArmatureDesc> _data;
    ArmatureAnimation* _animation = nullptr;
    cocos2d::Sprite* _display = nullptr;
};

} // namespace cocostudio
