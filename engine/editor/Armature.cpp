/*
 * Plays timed picture sequences on a sprite that is a child of the armature node. Armature::init
 * fetches the shared description, sizes the node and schedules updates; each update then passes
 * its time step to ArmatureAnimation, which uses it up frame by frame and swaps the sprite's
 * picture. The animation being played is a raw pointer into the description, which stays valid
 * because the armature holds that description for its whole life, even after its name is
 * unregistered.
 */
#include "editor/Armature.h"

#include "2d/Sprite.h"
#include "base/ccLog.h"
#include "editor/ArmatureDataManager.h"
#include "editor/ImageSource.h"

namespace cocostudio {

int ArmatureAnimation::getMovementCount() const
{
    const auto* data = _armature->getArmatureData();
    return data ? static_cast<int>(data->animations.size()) : 0;
}

// The first animation of that name wins when names repeat. An unknown name leaves whatever is
// playing untouched.
void ArmatureAnimation::play(const std::string& animationName, int, int loop)
{
    const auto* data = _armature->getArmatureData();
    if (data) {
        for (size_t i = 0; i < data->animations.size(); ++i) {
            if (data->animations[i].name == animationName) {
                start(static_cast<int>(i), loop);
                return;
            }
        }
    }
    cocos2d::log("Armature: \"%s\" has no animation \"%s\"", _armature->getName().c_str(), animationName.c_str());
}

void ArmatureAnimation::playWithIndex(int animationIndex, int, int loop)
{
    // start() indexes the description without checking, so this test must come first. Without a
    // description the count is 0 and every index is refused.
    if (animationIndex < 0 || animationIndex >= getMovementCount()) {
        cocos2d::log("Armature: \"%s\" has no animation %d", _armature->getName().c_str(), animationIndex);
        return;
    }
    start(animationIndex, loop);
}

void ArmatureAnimation::start(int index, int loop)
{
    _current = &_armature->getArmatureData()->animations[static_cast<size_t>(index)];
    _movement = _current->name;
    _loop = loop < 0 ? _current->loop : loop > 0;
    _frame = 0;
    _time = 0.0f;
    _playing = true;
    _complete = false;
    show();
    // Sent last, so a listener sees the new state and may itself start another animation.
    if (_movementEvent)
        _movementEvent(_armature, START, _movement);
}

void ArmatureAnimation::stop()
{
    _playing = false;
}

void ArmatureAnimation::pause() { _playing = false; }

// Continues from the kept frame and time, after stop() as well as pause(). A completed animation
// needs a new play.
void ArmatureAnimation::resume()
{
    if (_current && !_complete)
        _playing = true;
}

void ArmatureAnimation::show()
{
    if (_current && _armature->_display)
        cocos2d::editor::showImage(_armature->_display, _current->frames[static_cast<size_t>(_frame)].image);
}

void ArmatureAnimation::update(float dt)
{
    if (!_playing || !_current || !(dt > 0.0f))
        return;
    _time += dt * _speedScale;
    // Bound to the animation current at entry, so the loop must not go on once a listener has
    // switched to another.
    const auto& frames = _current->frames;
    // Bounded so that one long stall cannot spin through thousands of loops.
    for (size_t guard = 0; _playing && guard < 10000; ++guard) {
        float duration = frames[static_cast<size_t>(_frame)].duration;
        if (_time < duration)
            break;
        // The remainder carries over, so long steps skip ahead correctly: with frames of 0.1 s, a
        // step of 0.25 from frame 0 ends on frame 2 with 0.05 left.
        _time -= duration;
        if (static_cast<size_t>(_frame) + 1 < frames.size()) {
            ++_frame;
            show();
            continue;
        }
        if (_loop) {
            _frame = 0;
            show();
            if (_movementEvent) {
                // A copy, because a listener that calls play() overwrites _movement while the name
                // is still in use.
                const std::string movement = _movement;
                auto* current = _current;
                _movementEvent(_armature, LOOP_COMPLETE, movement);
                if (current != _current || !_playing)
                    return;
            }
            continue;
        }
        // The state is settled before the event, so a listener can play again at once. The last
        // picture stays on show.
        _playing = false;
        _complete = true;
        _time = 0.0f;
        if (_movementEvent)
            _movementEvent(_armature, COMPLETE, _movement);
        return;
    }
}

Armature* Armature::create()
{
    auto* armature = new Armature();
    if (armature->init()) {
        armature->autorelease();
        return armature;
    }
    delete armature;
    return nullptr;
}

Armature* Armature::create(const std::string& name)
{
    auto* armature = new Armature();
    if (armature->init(name)) {
        armature->autorelease();
        return armature;
    }
    delete armature;
    return nullptr;
}

Armature::~Armature()
{
    if (_animation)
        _animation->release();
}

bool Armature::init() { return init(std::string()); }

bool Armature::init(const std::string& name)
{
    if (!Node::init())
        return false;
    _animation = new ArmatureAnimation(this);
    setAnchorPoint(cocos2d::Vec2(0.5f, 0.5f));
    setName(name);
    scheduleUpdate();
    if (name.empty())
        return true;
    _data = ArmatureDataManager::getInstance()->getArmatureData(name);
    // Still a success: the node exists without a display, and show() then does nothing.
    if (!_data) {
        cocos2d::log("Armature: no armature named \"%s\"", name.c_str());
        return true;
    }
    _display = cocos2d::Sprite::create();
    if (!_display)
        return true;
    // The picture is set before the size is read, since an armature without its own size takes the
    // sprite's. The parser refuses animations without frames, so front() has an element.
    if (!_data->animations.empty())
        cocos2d::editor::showImage(_display, _data->animations.front().frames.front().image);
    cocos2d::Size size = _data->size ? *_data->size : _display->getContentSize();
    setContentSize(size);
    _display->setPosition(size.width / 2.0f, size.height / 2.0f);
    addChild(_display);
    return true;
}

void Armature::update(float dt)
{
    if (_animation)
        _animation->update(dt);
}

} // namespace cocostudio
