#pragma once
#include "actions/Action.h"
#include "editor/LayoutDescription.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace cocos2d {
class Node;
}

namespace cocostudio {
namespace timeline {

// A named frame range of a timeline, both ends included.
struct AnimationInfo {
    AnimationInfo() = default;
    AnimationInfo(const std::string& otherName, int otherStart, int otherEnd)
        : name(otherName), startIndex(otherStart), endIndex(otherEnd)
    {
    }
    std::string name;
    int startIndex = 0;
    int endIndex = 0;
};

// A keyframe as handed to frame-event callbacks.
class Frame {
public:
    virtual ~Frame() = default;
    int getFrameIndex() const { return _frameIndex; }
    cocos2d::Node* getNode() const { return _node; }
    bool isTween() const { return _tween; }

protected:
    int _frameIndex = 0;
    cocos2d::Node* _node = nullptr;
    bool _tween = false;
    friend class ActionTimeline;
};

// The keyframe of an event track; getEvent is the text the layout gives it.
class EventFrame : public Frame {
public:
    const std::string& getEvent() const { return _event; }

private:
    std::string _event;
    friend class ActionTimeline;
};

// Plays the keyframes of a layout's timeline on the node it runs on (and that node's named
// descendants). Nothing changes until a clip or frame range is played; the playhead then moves
// at the timeline's frame rate and sets every keyframed property at every frame it reaches.
// It never finishes by itself: it stays on its node until stopped (stopAllActions), so it can
// be played again. Callbacks may play, pause or stop it.
class ActionTimeline : public cocos2d::Action {
public:
    using FrameEventCallFunc = std::function<void(Frame*)>;

    static ActionTimeline* create();
    // A timeline over the given keyframes (shared, never changed) with the file's own clips.
    static ActionTimeline* create(std::shared_ptr<const cocos2d::editor::TimelineDesc> data);

    // Named clips: the file's own, and those added here (a name added again replaces its range).
    void addAnimationInfo(const AnimationInfo& info);
    void addAnimationInfo(const std::string& name, int startIndex, int endIndex)
    {
        addAnimationInfo(AnimationInfo(name, startIndex, endIndex));
    }
    void removeAnimationInfo(const std::string& name);
    bool IsAnimationInfoExists(const std::string& name) const;
    bool isAnimationInfoExists(const std::string& name) const { return IsAnimationInfoExists(name); }
    // The clip of that name; an empty info (name "") when there is none.
    AnimationInfo getAnimationInfo(const std::string& name) const;

    // Plays the named clip once or looping; an unknown name is logged and changes nothing.
    void play(const std::string& name, bool loop);

    // Plays from startIndex to the last frame of the timeline, looping.
    void gotoFrameAndPlay(int startIndex);
    void gotoFrameAndPlay(int startIndex, bool loop);
    void gotoFrameAndPlay(int startIndex, int endIndex, bool loop);
    // Plays startIndex..endIndex beginning at currentFrameIndex.
    void gotoFrameAndPlay(int startIndex, int endIndex, int currentFrameIndex, bool loop);
    // Shows that frame and holds it.
    void gotoFrameAndPause(int startIndex);

    void pause();
    void resume();
    bool isPlaying() const { return _playing; }

    void setCurrentFrame(int frameIndex);
    int getCurrentFrame() const { return _currentFrame; }
    int getStartFrame() const { return _startFrame; }
    int getEndFrame() const { return _endFrame; }
    // The last frame of the timeline.
    int getDuration() const { return _duration; }
    void setDuration(int duration) { _duration = duration < 0 ? 0 : duration; }
    float getFrameRate() const { return _fps; }
    void setFrameRate(float fps);
    void setTimeSpeed(float speed) { _timeSpeed = speed < 0.0f ? 0.0f : speed; }
    float getTimeSpeed() const { return _timeSpeed; }

    // Called each time the playhead reaches the end of the range it plays.
    void setLastFrameCallFunc(std::function<void()> listener) { _lastFrameCallFunc = std::move(listener); }
    void clearLastFrameCallFunc() { _lastFrameCallFunc = nullptr; }
    // Called for every event keyframe the playhead reaches.
    void setFrameEventCallFunc(FrameEventCallFunc listener) { _frameEventCallFunc = std::move(listener); }
    void clearFrameEventCallFunc() { _frameEventCallFunc = nullptr; }
    // Called when the named clip, played by name, reaches its last frame.
    void setAnimationEndCallFunc(const std::string& name, std::function<void()> listener);

    // Action.
    ActionTimeline* clone() const override;
    ActionTimeline* reverse() const override;
    bool isDone() const override { return false; }
    void startWithTarget(cocos2d::Node* target) override;
    void stop() override;
    void step(float dt) override;

    ~ActionTimeline() override;

protected:
    ActionTimeline();

private:
    void resolveTargets();
    void releaseTargets();
    void applyFrame(int frame);
    void fireEvents(int frame);
    void reachFrame(int frame);
    void advance();
    void startRange(int start, int end, int current, bool loop, const std::string& clip);

    std::shared_ptr<const cocos2d::editor::TimelineDesc> _data;
    std::map<std::string, AnimationInfo> _clips;
    std::map<std::string, std::function<void()>> _clipEndCallFuncs;
    std::vector<cocos2d::Node*> _trackNodes; // one per track, retained; null when not found
    float _fps = 60.0f;
    int _duration = 0;
    int _startFrame = 0;
    int _endFrame = 0;
    int _currentFrame = 0;
    bool _loop = false;
    bool _playing = false;
    double _time = 0.0;
    float _timeSpeed = 1.0f;
    unsigned _generation = 0; // changes whenever a new range starts or playing stops
    std::string _playingClip;
    std::function<void()> _lastFrameCallFunc;
    FrameEventCallFunc _frameEventCallFunc;
    EventFrame _eventFrame;
};

} // namespace timeline
} // namespace cocostudio
