/*
 * Plays keyframe tracks from a shared, read-only description onto the nodes below a target node.
 * step() turns elapsed time into whole frames, advance() moves the playhead by one, and
 * reachFrame() applies the tracks, fires the events and, at the end of the range, calls the end
 * listeners. The resolved nodes sit in _trackNodes, one retained entry per track in track order,
 * and are looked up again whenever a range starts or the playhead is set. Listeners may restart or
 * stop the timeline from inside a call, so those operations bump _generation, and the loops that
 * call listeners give up when it has changed.
 */
#include "editor/ActionTimeline.h"

#include "2d/Node.h"
#include "base/ccLog.h"
#include "editor/ImageSource.h"

#include <algorithm>
#include <cmath>

namespace cocostudio {
namespace timeline {

using cocos2d::GLubyte;
using cocos2d::Node;
using cocos2d::editor::KeyFrameDesc;
using cocos2d::editor::TrackDesc;
using cocos2d::editor::TrackProperty;

namespace {

// A step longer than this many frames drops the rest of its time, so a stalled frame cannot
// keep the main thread spinning through a looping clip.
constexpr int kMaxFramesPerStep = 10000;

Node* findByPath(Node* root, const std::string& path);

// Checks the direct children first, then searches each child's whole subtree in turn. If neither
// child A nor B matches, a match deep under A is returned before a shallower one under B.
Node* findDescendant(Node* node, const std::string& name)
{
    for (Node* child : node->getChildren()) {
        if (child->getName() == name)
            return child;
    }
    for (Node* child : node->getChildren()) {
        if (Node* found = findDescendant(child, name))
            return found;
    }
    return nullptr;
}

// Each '/'-separated name is looked for among the descendants of the node found so far (nearest
// first), so a target may name a node at any depth below the timeline's node.
Node* findByPath(Node* root, const std::string& path)
{
    Node* node = root;
    size_t begin = 0;
    while (node && begin <= path.size()) {
        size_t end = path.find('/', begin);
        if (end == std::string::npos)
            end = path.size();
        std::string name = path.substr(begin, end - begin);
        // Empty parts are skipped, so an empty path yields the root itself and "a//b" equals
        // "a/b". A name that is not found makes node null and ends the loop.
        if (!name.empty())
            node = findDescendant(node, name);
        begin = end + 1;
    }
    return node;
}

float lerp(float a, float b, float t) { return a + (b - a) * t; }

// The keyframe in effect at `frame` and the fraction towards the next one (0 without tweening).
const KeyFrameDesc* frameAt(const TrackDesc& track, int frame, const KeyFrameDesc*& next, float& t)
{
    next = nullptr;
    t = 0.0f;
    const auto& frames = track.frames;
    if (frames.empty())
        return nullptr;
    // Needs the keyframes sorted by frame. With keys at 10 and 20, frame 15 finds the key at 20,
    // so the one at 10 is current and t is 0.5. Frame 5 holds the first key, frame 25 the last,
    // and of several keys on one frame the last one wins.
    auto after = std::upper_bound(frames.begin(), frames.end(), frame,
                                  [](int f, const KeyFrameDesc& k) { return f < k.frame; });
    if (after == frames.begin())
        return &frames.front();
    const KeyFrameDesc* current = &*(after - 1);
    if (after != frames.end() && current->tween && after->frame > current->frame) {
        next = &*after;
        t = static_cast<float>(frame - current->frame) / static_cast<float>(after->frame - current->frame);
    }
    return current;
}

} // namespace

ActionTimeline::ActionTimeline() = default;

ActionTimeline::~ActionTimeline() { releaseTargets(); }

ActionTimeline* ActionTimeline::create()
{
    return create(std::make_shared<cocos2d::editor::TimelineDesc>());
}

// The result is autoreleased, so a caller that keeps it must retain it. Null data becomes an empty
// description, and a rate that is not positive becomes 60. Clips are copied into the timeline's
// own map, so later edits leave the shared description alone; for duplicate names the last clip
// wins.
ActionTimeline* ActionTimeline::create(std::shared_ptr<const cocos2d::editor::TimelineDesc> data)
{
    auto* timeline = new ActionTimeline();
    if (!data)
        data = std::make_shared<cocos2d::editor::TimelineDesc>();
    timeline->_data = data;
    timeline->_fps = data->fps > 0.0f ? data->fps : 60.0f;
    timeline->_duration = data->duration;
    timeline->_endFrame = data->duration;
    for (const auto& clip : data->clips)
        timeline->_clips[clip.name] = AnimationInfo(clip.name, clip.start, clip.end);
    timeline->autorelease();
    return timeline;
}

ActionTimeline* ActionTimeline::clone() const
{
    ActionTimeline* copy = create(_data);
    // Replaces the clips that create() took from the description, so clips added or removed at run
    // time carry over. The target, the listeners and the playback position are not copied.
    copy->_clips = _clips;
    copy->_fps = _fps;
    copy->_duration = _duration;
    copy->_endFrame = _duration;
    copy->_timeSpeed = _timeSpeed;
    return copy;
}

ActionTimeline* ActionTimeline::reverse() const
{
    cocos2d::log("ActionTimeline: a timeline cannot be reversed");
    return nullptr;
}

void ActionTimeline::setFrameRate(float fps)
{
    // step() divides by the rate, so zero, negative, infinite and NaN values leave the old one in
    // place.
    if (fps > 0.0f && std::isfinite(fps))
        _fps = fps;
}

void ActionTimeline::addAnimationInfo(const AnimationInfo& info)
{
    if (info.name.empty() || info.startIndex < 0 || info.endIndex < info.startIndex) {
        cocos2d::log("ActionTimeline: ignored the clip \"%s\" (%d to %d)", info.name.c_str(), info.startIndex,
                     info.endIndex);
        return;
    }
    // A clip of the same name is replaced. If it is playing, it keeps its old range, because
    // startRange() copied the numbers.
    _clips[info.name] = info;
}

void ActionTimeline::removeAnimationInfo(const std::string& name) { _clips.erase(name); }

bool ActionTimeline::IsAnimationInfoExists(const std::string& name) const { return _clips.count(name) > 0; }

AnimationInfo ActionTimeline::getAnimationInfo(const std::string& name) const
{
    auto it = _clips.find(name);
    return it == _clips.end() ? AnimationInfo() : it->second;
}

// Listeners are stored by name without checking that the clip exists, so one may be set before its
// clip is added. Removing a clip leaves its listener registered.
void ActionTimeline::setAnimationEndCallFunc(const std::string& name, std::function<void()> listener)
{
    if (listener)
        _clipEndCallFuncs[name] = std::move(listener);
    else
        _clipEndCallFuncs.erase(name);
}

void ActionTimeline::play(const std::string& name, bool loop)
{
    auto it = _clips.find(name);
    if (it == _clips.end()) {
        cocos2d::log("ActionTimeline: no clip named \"%s\"", name.c_str());
        return;
    }
    startRange(it->second.startIndex, it->second.endIndex, it->second.startIndex, loop, name);
}

void ActionTimeline::gotoFrameAndPlay(int startIndex) { gotoFrameAndPlay(startIndex, true); }

void ActionTimeline::gotoFrameAndPlay(int startIndex, bool loop)
{
    // A start beyond the duration gives a range of one frame: with a duration of 60, starting at
    // 20 plays 20 to 60 and starting at 80 plays 80 to 80.
    gotoFrameAndPlay(startIndex, std::max(startIndex, _duration), loop);
}

void ActionTimeline::gotoFrameAndPlay(int startIndex, int endIndex, bool loop)
{
    gotoFrameAndPlay(startIndex, endIndex, startIndex, loop);
}

void ActionTimeline::gotoFrameAndPlay(int startIndex, int endIndex, int currentFrameIndex, bool loop)
{
    // The empty clip name means that no clip end listener is called for a plain frame range.
    startRange(startIndex, endIndex, currentFrameIndex, loop, std::string());
}

void ActionTimeline::startRange(int start, int end, int current, bool loop, const std::string& clip)
{
    // The start is raised to 0 before the comparison, so -5 to -2 counts as a reversed range and
    // becomes 0 to 0.
    start = std::max(start, 0);
    if (end < start) {
        cocos2d::log("ActionTimeline: frame range %d to %d ends before it starts", start, end);
        end = start;
    }
    _startFrame = start;
    _endFrame = end;
    _currentFrame = std::clamp(current, start, end);
    _loop = loop;
    _playing = true;
    _time = 0.0;
    _playingClip = clip;
    // Must precede reachFrame(), so that an outer listener loop which led here sees the change and
    // stops. With a target, the first frame's events fire during this call, and for a one-frame
    // range the end listeners do too. Without a target the range is only recorded.
    ++_generation;
    if (_target) {
        resolveTargets();
        reachFrame(_currentFrame);
    }
}

// Shows the frame without firing events and keeps the previous range, which resume() then checks
// against.
void ActionTimeline::gotoFrameAndPause(int startIndex)
{
    _playing = false;
    ++_generation;
    _currentFrame = std::max(startIndex, 0);
    _time = 0.0;
    if (_target) {
        resolveTargets();
        applyFrame(_currentFrame);
    }
}

// Leaves _generation alone: when a listener pauses, the remaining listeners of the current frame
// are still called, and step() stops after that. The playhead and the leftover time are kept for
// resume().
void ActionTimeline::pause() { _playing = false; }

void ActionTimeline::resume()
{
    // A playhead outside the range stays paused. After a finished run without looping the playhead
    // is on the last frame, so playing resumes but ends at the next advance().
    if (_currentFrame >= _startFrame && _currentFrame <= _endFrame)
        _playing = true;
}

void ActionTimeline::setCurrentFrame(int frameIndex)
{
    // Neither the playing state nor the range changes, so a running timeline carries on from here.
    // Events on the new frame are not fired.
    _currentFrame = std::max(frameIndex, 0);
    _time = 0.0;
    if (_target) {
        resolveTargets();
        applyFrame(_currentFrame);
    }
}

void ActionTimeline::startWithTarget(Node* target)
{
    releaseTargets();
    Action::startWithTarget(target);
    resolveTargets();
    // Shows the frame of a range that was started before there was a target. Only the tracks are
    // applied, without events or end listeners.
    if (_playing)
        applyFrame(_currentFrame);
}

void ActionTimeline::stop()
{
    releaseTargets();
    _playing = false;
    ++_generation;
    Action::stop();
}

// Gives back the references taken in resolveTargets(); entries are null for tracks whose node was
// not found.
void ActionTimeline::releaseTargets()
{
    for (Node* node : _trackNodes)
        if (node)
            node->release();
    _trackNodes.clear();
}

void ActionTimeline::resolveTargets()
{
    releaseTargets();
    if (!_target || !_data)
        return;
    _trackNodes.reserve(_data->tracks.size());
    for (const TrackDesc& track : _data->tracks) {
        Node* node = findByPath(_target, track.target);
        if (node)
            node->retain();
        // A missing node is stored as null so that index i still refers to track i. The retain
        // keeps a node alive even if it leaves the tree before the next lookup.
        _trackNodes.push_back(node);
    }
}

void ActionTimeline::applyFrame(int frame)
{
    if (!_data)
        return;
    const size_t count = std::min(_trackNodes.size(), _data->tracks.size());
    for (size_t i = 0; i < count; ++i) {
        Node* node = _trackNodes[i];
        const TrackDesc& track = _data->tracks[i];
        if (!node || track.property == TrackProperty::Event)
            continue;
        const KeyFrameDesc* next = nullptr;
        float t = 0.0f;
        const KeyFrameDesc* key = frameAt(track, frame, next, t);
        if (!key)
            continue;
        // Without a next keyframe the key is blended with itself, which leaves its values
        // unchanged. Visible and SpriteFrame do not blend and hold the current key until the next
        // one is reached.
        const KeyFrameDesc& to = next ? *next : *key;
        float a = lerp(key->a, to.a, t), b = lerp(key->b, to.b, t), c = lerp(key->c, to.c, t);
        switch (track.property) {
        case TrackProperty::Position:
            node->setPosition(a, b);
            break;
        case TrackProperty::Scale:
            node->setScaleX(a);
            node->setScaleY(b);
            break;
        case TrackProperty::Rotation:
            node->setRotation(a);
            break;
        case TrackProperty::Opacity:
            // Rounded and clamped before narrowing, because a value such as 260 would otherwise
            // wrap to 4. Halfway from 0 to 255 is 127.5, which gives 128.
            node->setOpacity(static_cast<GLubyte>(std::clamp(std::lround(a), 0L, 255L)));
            break;
        case TrackProperty::Visible:
            node->setVisible(key->flag);
            break;
        case TrackProperty::SpriteFrame:
            cocos2d::editor::showImage(node, key->image);
            break;
        case TrackProperty::Color:
            node->setColor(cocos2d::Color3B(static_cast<GLubyte>(std::clamp(std::lround(a), 0L, 255L)),
                                            static_cast<GLubyte>(std::clamp(std::lround(b), 0L, 255L)),
                                            static_cast<GLubyte>(std::clamp(std::lround(c), 0L, 255L))));
            break;
        case TrackProperty::Event:
            break;
        }
    }
}

void ActionTimeline::fireEvents(int frame)
{
    if (!_frameEventCallFunc || !_data)
        return;
    const unsigned generation = _generation;
    const size_t count = std::min(_trackNodes.size(), _data->tracks.size());
    // The generation check also protects the index: a listener that calls stop() empties
    // _trackNodes while this loop is running.
    for (size_t i = 0; i < count && generation == _generation; ++i) {
        const TrackDesc& track = _data->tracks[i];
        if (track.property != TrackProperty::Event)
            continue;
        for (const KeyFrameDesc& key : track.frames) {
            if (key.frame != frame)
                continue;
            // One member object is reused for all events, so a listener must not keep the pointer
            // after it returns. The node is null when the track's target was not found.
            _eventFrame._frameIndex = key.frame;
            _eventFrame._node = _trackNodes[i];
            _eventFrame._tween = false;
            _eventFrame._event = key.event;
            FrameEventCallFunc callback = _frameEventCallFunc; // the listener may replace itself
            callback(&_eventFrame);
            if (generation != _generation || !_frameEventCallFunc)
                return;
        }
    }
}

// Shows the frame the playhead has just reached, with its events and, at the end of the range,
// the end callbacks. A callback that starts another range or stops the timeline ends this.
void ActionTimeline::reachFrame(int frame)
{
    const unsigned generation = _generation;
    applyFrame(frame);
    fireEvents(frame);
    if (generation != _generation || frame < _endFrame)
        return;
    // The timeline counts as finished before the listeners run, so one of them can start a new
    // range without having it cancelled here. When looping, the listeners are called on each pass.
    if (!_loop) {
        _playing = false;
        ++_generation;
    }
    const unsigned afterEnd = _generation;
    if (_lastFrameCallFunc) {
        auto callback = _lastFrameCallFunc;
        callback();
        // If the listener started something else, _playingClip may already name another clip,
        // whose end listener must not be called now.
        if (afterEnd != _generation)
            return;
    }
    if (!_playingClip.empty()) {
        auto it = _clipEndCallFuncs.find(_playingClip);
        if (it != _clipEndCallFuncs.end()) {
            // Called through a copy, since the listener may replace or erase its own entry in the
            // map.
            auto callback = it->second;
            callback();
        }
    }
}

void ActionTimeline::advance()
{
    // The end frame stays up for a full frame time before wrapping: a looping range of 0 to 3
    // shows 0, 1, 2, 3, 0 and repeats every four frames. Moving one frame at a time keeps
    // fireEvents(), which needs an exact match, from missing a key.
    if (_currentFrame >= _endFrame) {
        if (!_loop) {
            _playing = false;
            return;
        }
        _currentFrame = _startFrame;
    } else {
        ++_currentFrame;
    }
    reachFrame(_currentFrame);
}

void ActionTimeline::step(float dt)
{
    // Written as a negation so that a NaN dt is rejected as well.
    if (!_playing || !_target || !(dt > 0.0f))
        return;
    _time += static_cast<double>(dt) * _timeSpeed;
    // Fixed for the whole call, so a rate changed by a listener applies from the next step. At 60
    // frames per second a dt of 0.05 advances three frames, and any remainder stays in _time.
    const double frameTime = 1.0 / _fps;
    int frames = 0;
    // A little slack so that steps of exactly one frame time never fall behind through rounding.
    while (_playing && _target && _time + 1e-6 >= frameTime) {
        _time -= frameTime;
        advance();
        if (++frames >= kMaxFramesPerStep) {
            _time = 0.0;
            break;
        }
    }
    // The slack can leave a tiny negative remainder, which is dropped here. A negative speed also
    // ends up at zero, so the playhead stands still instead of running backwards.
    if (_time < 0.0)
        _time = 0.0;
}

} // namespace timeline
} // namespace cocostudio
