/*
 * Declares a cannon node that joins three things: a level that wraps between 1 and a maximum, an
 * aim given as a point or an angle, and timers that ask for shots. Set the maximum level and the
 * fire callback after create and before startRobot, since the timers use both.
 */
#pragma once
// The cannon of one seat: barrel, base and level label from a layout, level buttons on the
// player's own cannon, and on a robot seat its own decisions to fire or change level.
#include "2d/Node.h"
#include "math/Vec2.h"
#include "ui/Widget.h"

#include <functional>

namespace cocos2d {
class Sprite;
namespace ui {
class TextAtlas;
}
} // namespace cocos2d

class FISHRole : public cocos2d::Node {
public:
    static constexpr int kDownButtonTag = 100;
    static constexpr int kUpButtonTag = 101;
    static constexpr float kMuzzleDistance = 21.0f;

    static FISHRole* create(bool isSelf, int seat);
    using Node::init;
    // This overload would hide the base class's init, which the using line keeps visible.
    virtual bool init(bool isSelf, int seat);
    virtual int getLevel() const { return level; }
    virtual void setLevel(int value);
    virtual int getMaxLevel() const { return maxLevel; }
    // Sets the bound for later steps of changeLevel; the current level is not pulled down to it.
    virtual void setMaxLevel(int value) { maxLevel = value; }

    void setFireCallback(std::function<void(int)> callback) { fireCallback = std::move(callback); }

    void changeLevel(bool up);
    void onLevelButton(cocos2d::Ref* sender, cocos2d::ui::Widget::TouchEventType type);
    void aimAt(const cocos2d::Vec2& point);
    void rotateTo(float angle);
    void setRotation(float degrees) override;
    cocos2d::Vec2 getMuzzlePosition(float angle) const;
    void startRobot(bool on);
    void fireTick(float dt);
    void robotTick();
    static float headingTo(const cocos2d::Vec2& from, const cocos2d::Vec2& to);

    bool isSelf() const { return self; }
    int getSeat() const { return seat; }
    cocos2d::Sprite* getBarrel() const { return barrel; }
    cocos2d::Node* getRoot() const { return root; }

private:
    void keepLevelUpright();
    void scheduleRobotTick();
    void showLevel();

    std::function<void(int)> fireCallback;
    int level = 1;
    int maxLevel = 10;
    // These four are borrowed pointers into the node tree, which owns the parts. After a
    // successful init root is set, but the others may be null.
    cocos2d::Node* root = nullptr;
    cocos2d::Sprite* barrel = nullptr;
    cocos2d::Sprite* base = nullptr;
    cocos2d::ui::TextAtlas* levelLabel = nullptr;
    bool self = false;
    int seat = 0;
};
