/*
 * Spawns the sea's fish, keeps them in one list and takes them out again. A repeating timer makes
 * a weighted draw that yields a single fish or one of two groups, and each fish passes through
 * addFish, which numbers it, hangs it under the layer and lists it. The layer owns the fish as
 * child nodes while the list holds bare pointers, so both ways of removal take a fish off the list
 * before its node goes. A path or group action that ends leads back to removeFish.
 */
#include "FISH/FISHFishesLayer.h"

#include "FISH/FISHEffects.h"
#include "FISH/FISHFishes.h"
#include "FISH/FISHGeometry.h"
#include "FISH/FISHKinds.h"
#include "actions/Actions.h"
#include "base/Random.h"
#include "base/ccLog.h"
#include "editor/ArmatureDataManager.h"

#include <algorithm>
#include <cstdio>

using cocos2d::Vec2;

namespace {
constexpr float kGroupSpeed = 50.0f;
} // namespace

FISHFishesLayer* FISHFishesLayer::create()
{
    auto* layer = new FISHFishesLayer();
    if (!layer->init()) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

bool FISHFishesLayer::init()
{
    if (!Layer::init())
        return false;
    totalWeight = fishing::totalFishWeight();
    nextId = 1;
    dieLayer = FISHDieFishLayer::create();
    if (dieLayer)
        addChild(dieLayer);
    for (int kind = 1; kind <= 17; ++kind) {
        char path[64];
        std::snprintf(path, sizeof path, "fishing/fish/fish_scare%d/fish_scare%d.ExportJson", kind, kind);
        cocostudio::ArmatureDataManager::getInstance()->addArmatureFileInfo(path);
    }
    return true;
}

void FISHFishesLayer::startSpawn()
{
    // The key is the timer's only handle: stopSpawn cancels by the same string, so the two must
    // stay equal.
    schedule([this](float dt) { spawnFish(dt); }, kSpawnInterval, "spawnFish");
}

void FISHFishesLayer::stopSpawn() { unschedule("spawnFish"); }

void FISHFishesLayer::spawnFish(float)
{
    // The result is either a kind or one of two group marks, so the marks are tested before the
    // value may be used as a kind.
    int draw = fishing::randomFishKind();
    if (draw == fishing::kLineGroupDraw) {
        spawnLineGroup();
    } else if (draw == fishing::kFanGroupDraw) {
        spawnFanGroup();
    } else if (FISHFishes* fish = addFish(draw)) {
        fish->choosePath();
    }
}

FISHFishes* FISHFishesLayer::addFish(int kind)
{
    FISHFishes* fish = FISHFishes::create(kind, nextId);
    if (!fish)
        return nullptr;
    addChild(fish, 0, FISHFishes::kTag);
    // The id moves on only once a fish exists, so a failed creation uses up no number.
    ++nextId;
    fishes.push_back(fish);
    // Without this callback a fish would remove itself at its path's end and leave a dangling
    // pointer in the list.
    fish->setRemovalCallback([this](FISHFishes* done) { removeFish(done); });
    return fish;
}

FISHFishes* FISHFishesLayer::findFish(int id) const
{
    for (FISHFishes* fish : fishes)
        if (fish->getId() == id)
            return fish;
    return nullptr;
}

bool FISHFishesLayer::getRandomFishPos(Vec2& position) const
{
    // Robots aim only at fish the player can see.
    std::vector<const FISHFishes*> seen;
    seen.reserve(fishes.size());
    for (const FISHFishes* fish : fishes)
        if (fish->isSeen())
            seen.push_back(fish);
    // An empty list must return before the draw, whose range would otherwise be 0 to -1; position
    // is then left untouched.
    if (seen.empty())
        return false;
    int index = cocos2d::random(0, static_cast<int>(seen.size()) - 1);
    position = seen[static_cast<size_t>(index)]->getPosition();
    return true;
}

void FISHFishesLayer::forget(FISHFishes* fish)
{
    auto it = std::find(fishes.begin(), fishes.end(), fish);
    if (it != fishes.end())
        fishes.erase(it);
}

void FISHFishesLayer::removeBeCatchedFish(FISHFishes* fish)
{
    if (!fish)
        return;
    // Kind, position and rotation are read while the fish still exists; removing it from its
    // parent may free it, so that step comes last.
    if (dieLayer)
        dieLayer->showDeath(fish->getKind(), fish->getPosition(), fish->getRotation());
    fish->setRemoved(1);
    forget(fish);
    fish->removeFromParentAndCleanup(true);
}

void FISHFishesLayer::removeFish(FISHFishes* fish)
{
    if (!fish)
        return;
    fish->setRemoved(1);
    forget(fish);
    fish->removeFromParentAndCleanup(true);
}

void FISHFishesLayer::removeAllFishes()
{
    // Each removeFish shortens the list, which would invalidate the iterators of a range loop;
    // taking the last one until none is left avoids that.
    while (!fishes.empty())
        removeFish(fishes.back());
}

cocos2d::FiniteTimeAction* FISHFishesLayer::removalOf(FISHFishes* fish)
{
    return cocos2d::CallFunc::create([this, fish] { removeFish(fish); });
}

// ---- Group spawns

void FISHFishesLayer::spawnLineGroup()
{
    cocos2d::Size window = fishing::windowSize();
    int kind = cocos2d::random(1, 5);
    int count = cocos2d::random(3, 6);
    int side = cocos2d::random(1, 4);
    // Sides count from 1, so entry 0 is filler. The table pairs 1 with 2 and 3 with 4: a group
    // starting on side 3 ends on side 4.
    static const int kOpposite[5] = {0, 2, 1, 4, 3};
    Vec2 start = fishing::edgePoint(side, window);
    Vec2 end = fishing::edgePoint(kOpposite[side], window);
    float duration = start.distance(end) / kGroupSpeed;
    float rotation = fishing::headingBetween(start, end) - 90.0f;
    for (int i = 0; i < count; ++i) {
        FISHFishes* fish = addFish(kind);
        if (!fish)
            continue;
        fish->setPosition(start);
        fish->setRotation(rotation);
        // Each fish waits for the one ahead to swim 1.12 of its widths. At a width of 100 the gap
        // is 112 / 50 = 2.24 s, so the third fish starts after 4.48 s.
        float gap = fish->getContentSize().width * 1.12f / kGroupSpeed;
        fish->runAction(cocos2d::Sequence::create(cocos2d::DelayTime::create(static_cast<float>(i) * gap),
                                                  cocos2d::MoveTo::create(duration, end), removalOf(fish), nullptr));
    }
}

void FISHFishesLayer::spawnFanGroup()
{
    cocos2d::Size window = fishing::windowSize();
    int count = cocos2d::random(7, 12);
    int side = cocos2d::random(1, 4);
    Vec2 start = fishing::edgePoint(side, window);
    Vec2 mid = fishing::innerPoint(window);
    // Unlike the line group, 5 - side pairs 1 with 4 and 2 with 3.
    Vec2 end = fishing::edgePoint(5 - side, window);
    for (int i = 0; i < count; ++i) {
        int u = 0, v = 0;
        switch (side) {
        case 1: u = cocos2d::random(-40, 40); v = cocos2d::random(10, 150); break;
        case 2: u = cocos2d::random(-40, 40); v = cocos2d::random(-150, -10); break;
        case 3: u = cocos2d::random(-150, -10); v = cocos2d::random(-40, 40); break;
        default: u = cocos2d::random(10, 150); v = cocos2d::random(-40, 40); break;
        }
        Vec2 p1 = start + Vec2(static_cast<float>(u), static_cast<float>(v));
        // The offsets swap axes at the middle point: u = 20 and v = 100 shift start and end by
        // (20, 100) but mid by (100, 20).
        Vec2 p2 = mid + Vec2(static_cast<float>(v), static_cast<float>(u));
        Vec2 p3 = end + Vec2(static_cast<float>(u), static_cast<float>(v));
        FISHFishes* fish = addFish(1);
        if (!fish)
            continue;
        fish->setPosition(p1);
        fish->setRotation(fishing::headingBetween(p1, p2) - 90.0f);
        float turn = cocos2d::random(0.2f, 0.7f);
        // Dividing each leg by the speed keeps the pace equal on both: 300 points take 6 s, 150
        // take 3 s.
        fish->runAction(cocos2d::Sequence::create(
            cocos2d::MoveTo::create(p1.distance(p2) / kGroupSpeed, p2),
            cocos2d::RotateTo::create(turn, fishing::headingBetween(p2, p3) - 90.0f),
            cocos2d::MoveTo::create(p2.distance(p3) / kGroupSpeed, p3), removalOf(fish), nullptr));
    }
}
