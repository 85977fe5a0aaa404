/*
 * Builds one seat's cannon from a layout, turns it, and decides when it asks for a shot. A shot
 * leaves here only as a call of fireCallback with the seat number; the bullet itself is made by
 * whoever set that callback. The player's own cannon fires from a repeating timer and has level
 * buttons, while another seat's runs robotTick, which arms its own next run. Layout parts that are
 * not found stay null, so each use of them is guarded.
 */
#include "FISH/FISHRole.h"

#include "2d/Sprite.h"
#include "FISH/FISHGeometry.h"
#include "actions/Actions.h"
#include "base/Random.h"
#include "common/ToString.h"
#include "editor/CSLoader.h"
#include "ui/Button.h"
#include "ui/Helper.h"
#include "ui/TextAtlas.h"

#include <algorithm>
#include <cmath>

using cocos2d::Vec2;

FISHRole* FISHRole::create(bool isSelf, int seat)
{
    auto* role = new FISHRole();
    if (!role->init(isSelf, seat)) {
        delete role;
        return nullptr;
    }
    role->autorelease();
    return role;
}

bool FISHRole::init(bool isSelf, int seatIndex)
{
    if (!Node::init())
        return false;
    root = cocos2d::CSLoader::createNode("FISHRoleNode.csb");
    if (!root)
        return false;
    addChild(root);
    barrel = dynamic_cast<cocos2d::Sprite*>(cocos2d::ui::Helper::seekNodeByName(root, "Sprite_paotou"));
    base = dynamic_cast<cocos2d::Sprite*>(cocos2d::ui::Helper::seekNodeByName(root, "Sprite_paopigu"));
    levelLabel = dynamic_cast<cocos2d::ui::TextAtlas*>(cocos2d::ui::Helper::seekNodeByName(root, "AtlasLabel_level"));
    if (levelLabel) {
        levelLabel->setString("1");
        // The level number is drawn over the barrel and the base, never under them.
        int top = 0;
        // Local z-orders compare siblings only, so a part under another parent is left out of the
        // maximum. With the barrel at 2 and the base at 1 the label goes to 3.
        for (cocos2d::Node* part : {static_cast<cocos2d::Node*>(barrel), static_cast<cocos2d::Node*>(base)})
            if (part && part->getParent() == levelLabel->getParent())
                top = std::max(top, part->getLocalZOrder());
        levelLabel->setLocalZOrder(top + 1);
    }
    for (const char* name : {"Button_downlevel", "Button_uplevel"}) {
        auto* button = dynamic_cast<cocos2d::ui::Button*>(cocos2d::ui::Helper::seekWidgetByName(root, name));
        if (!button)
            continue;
        if (isSelf) {
            button->addTouchEventListener([this](cocos2d::Ref* sender, cocos2d::ui::Widget::TouchEventType type) {
                onLevelButton(sender, type);
            });
            button->setSwallowTouches(true);
        } else {
            button->setVisible(false);
        }
    }
    self = isSelf;
    seat = seatIndex;
    level = 1;
    return true;
}

void FISHRole::setLevel(int value)
{
    level = value;
    showLevel();
}

void FISHRole::showLevel()
{
    if (levelLabel)
        levelLabel->setString(toString(level));
}

// Steps round in a ring: with a maximum of 10, up from 10 gives 1 and down from 1 gives 10. A
// maximum below 1 counts as 1. A level already above the maximum goes to 1 on the way up but drops
// by just one on the way down.
void FISHRole::changeLevel(bool up)
{
    int highest = maxLevel < 1 ? 1 : maxLevel;
    if (up)
        level = level >= highest ? 1 : level + 1;
    else
        level = level <= 1 ? highest : level - 1;
    showLevel();
}

void FISHRole::onLevelButton(cocos2d::Ref* sender, cocos2d::ui::Widget::TouchEventType type)
{
    // One press sends several touch events; acting on the last alone gives one step per press.
    if (type != cocos2d::ui::Widget::TouchEventType::ENDED)
        return;
    auto* node = dynamic_cast<cocos2d::Node*>(sender);
    if (!node)
        return;
    // The direction is read from the tag, which init never sets, so the layout must carry both
    // tags.
    if (node->getTag() == kDownButtonTag)
        changeLevel(false);
    else if (node->getTag() == kUpButtonTag)
        changeLevel(true);
}

float FISHRole::headingTo(const Vec2& from, const Vec2& to) { return fishing::headingBetween(from, to); }

void FISHRole::aimAt(const Vec2& point)
{
    float heading = headingTo(getPosition(), point);
    for (cocos2d::Node* part : {static_cast<cocos2d::Node*>(base), static_cast<cocos2d::Node*>(barrel)})
        if (part)
            part->setRotation(heading);
    keepLevelUpright();
}

// The level number turns with neither the barrel nor a top seat's turned cannon: turned over, a 6
// would read as a 9.
void FISHRole::keepLevelUpright()
{
    if (levelLabel)
        levelLabel->setRotation(-getRotation());
}

void FISHRole::setRotation(float degrees)
{
    // The base call comes first because keepLevelUpright reads the rotation back.
    Node::setRotation(degrees);
    keepLevelUpright();
}

void FISHRole::rotateTo(float angle)
{
    // These seats take a half turn more: an angle of 30 puts their parts at 210. getMuzzlePosition
    // takes the same half turn off again.
    if (seat == 2 || seat == 3)
        angle += 180.0f;
    keepLevelUpright();
    for (cocos2d::Node* part : {static_cast<cocos2d::Node*>(barrel), static_cast<cocos2d::Node*>(base)}) {
        if (!part)
            continue;
        if (self)
            part->setRotation(angle);
        else
            part->runAction(cocos2d::RotateTo::create(0.1f, angle));
    }
}

Vec2 FISHRole::getMuzzlePosition(float angle) const
{
    // Angle 0 points up, hence sine for x and cosine for y: at 90 the muzzle lies 21 units to the
    // right of the cannon's position.
    double theta = fishing::toRadians(seat == 2 || seat == 3 ? angle - 180.0f : angle);
    Vec2 p = getPosition();
    return {p.x + kMuzzleDistance * static_cast<float>(std::sin(theta)),
            p.y + kMuzzleDistance * static_cast<float>(std::cos(theta))};
}

void FISHRole::startRobot(bool on)
{
    if (self) {
        // The key names the timer, and unschedule must use the same string to stop it.
        if (on)
            schedule([this](float dt) { fireTick(dt); }, 1.0f, "fireTick");
        else
            unschedule("fireTick");
        return;
    }
    scheduleRobotTick();
}

void FISHRole::fireTick(float)
{
    if (fireCallback)
        fireCallback(seat);
}

void FISHRole::scheduleRobotTick()
{
    // A one-shot timer with a fresh random delay, so the gap differs from one tick to the next.
    scheduleOnce([this](float) { robotTick(); }, cocos2d::random(0.8f, 2.5f), "robotTick");
}

void FISHRole::robotTick()
{
    // One tick in ten changes the level instead of firing, and two of the three equal draws then
    // go up.
    if (cocos2d::random(1, 10) == 1)
        changeLevel(cocos2d::random(0, 2) != 0);
    else if (fireCallback)
        fireCallback(seat);
    scheduleRobotTick();
}
