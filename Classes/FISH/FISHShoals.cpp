// The seven shoal formations that follow each background change.
#include "FISH/FISHFishesLayer.h"

#include "FISH/FISHFishes.h"
#include "FISH/FISHGeometry.h"
#include "FISH/FISHPathActions.h"
#include "actions/Actions.h"
#include "base/Random.h"
#include "base/ccLog.h"

#include <algorithm>
#include <cmath>

using cocos2d::Vec2;

namespace {
constexpr double kTwoPi = 6.283185;

// Runs `move` on the fish and then takes it off the sea.
void moveThenRemove(FISHFishes* fish, cocos2d::FiniteTimeAction* move, FISHFishesLayer* layer)
{
    // The removal is the last step of the sequence, so the fish stays on the sea until its move
    // has ended. The action runs on the fish itself, but the layer is held as a bare pointer and
    // must outlive it.
    fish->runAction(cocos2d::Sequence::create(move, cocos2d::CallFunc::create([layer, fish] { layer->removeFish(fish); }),
                                              nullptr));
}
} // namespace

// An index of 0 means that no shoal has run yet: the first is drawn at random, and later ones
// follow in order, going back to 1 after the last. The result is the formation's running time in
// seconds.
float FISHFishesLayer::nextShoal()
{
    if (shoalIndex == 0)
        shoalIndex = cocos2d::random(1, kFormations);
    else
        shoalIndex = shoalIndex >= kFormations ? 1 : shoalIndex + 1;
    return startShoal(shoalIndex);
}

float FISHFishesLayer::startShoal(int number)
{
    switch (number) {
    case 1: return shoalTwoRings();
    case 2: return shoalEscortedGiant();
    case 3: return shoalPartingRows();
    case 4: return shoalThreeBands();
    case 5: return shoalGiantWaves();
    case 6: return shoalWhirlpoolRings();
    default: return shoalSpiralBursts();
    }
}

float FISHFishesLayer::shoalTwoRings()
{
    cocos2d::Size window = fishing::windowSize();
    float w = window.width, h = window.height;
    float ox = 0.4f * w, r = 0.32f * h;
    // Takes the rearmost fish of a ring from -ox - r to 20 units past the far edge. In a window of
    // 1000 by 600, ox is 400 and r is 192, so the way is 1612 units and lasts 80.6 seconds at 20
    // units a second.
    float distance = w + ox + r + 20.0f;
    float duration = distance / 20.0f;
    Vec2 a(-ox, h / 2.0f), b(w + ox, h / 2.0f);
    auto place = [&](int kind, const Vec2& at, bool leftwards) {
        FISHFishes* fish = addFish(kind);
        if (!fish)
            return;
        fish->setPosition(at);
        if (leftwards)
            fish->setRotation(180.0f);
        moveThenRemove(fish, cocos2d::MoveBy::create(duration, Vec2(leftwards ? -distance : distance, 0.0f)), this);
    };
    place(16, a, false);
    place(15, b, true);
    // Integer division gives 7 degrees, so the 51 fish stand from 0 to 350 degrees and the last
    // does not land on the first.
    const int step = 360 / 50;
    for (int i = 0; i <= 50; ++i) {
        double degrees = fishing::toRadians(step * i);
        Vec2 offset(r * static_cast<float>(std::cos(degrees)), r * static_cast<float>(std::sin(degrees)));
        place(1, a + offset, false);
    }
    for (int i = 0; i <= 50; ++i) {
        double degrees = fishing::toRadians(step * i);
        Vec2 offset(r * static_cast<float>(std::cos(degrees)), r * static_cast<float>(std::sin(degrees)));
        place(2, b + offset, true);
    }
    return duration;
}

float FISHFishesLayer::shoalEscortedGiant()
{
    cocos2d::Size window = fishing::windowSize();
    float h = window.height;
    std::vector<FISHFishes*> giants;
    for (int i = 0; i < 5; ++i)
        giants.push_back(addFish(14));
    giants.push_back(addFish(17));
    // The first fish's width is the unit for the whole formation. A fish that could not be made
    // stays in the list as null, so that the indices still match the places.
    float w = giants.front() ? giants.front()->getContentSize().width : 0.0f;
    const Vec2 places[6] = {{-w / 2.0f, h / 2.0f}, {-1.5f * w, 0.3f * h}, {-1.5f * w, 0.7f * h},
                            {-2.5f * w, 0.1f * h}, {-2.5f * w, 0.9f * h}, {-2.0f * w, h / 2.0f}};
    // The hindmost small fish starts at -5w and so ends with its centre on the right edge. With w
    // at 200 and a window 1000 wide the way is 2000 units, about 57 seconds. Every fish gets the
    // same distance and time, which keeps the formation's shape.
    float distance = 5.0f * w + window.width;
    float duration = distance / 35.0f;
    for (size_t i = 0; i < giants.size(); ++i) {
        if (!giants[i])
            continue;
        giants[i]->setPosition(places[i]);
        moveThenRemove(giants[i], cocos2d::MoveBy::create(duration, Vec2(distance, 0.0f)), this);
    }
    for (int i = 0; i < 100; ++i) {
        FISHFishes* fish = addFish(1);
        if (!fish)
            continue;
        // Three to five widths back puts the small fish behind the places of the big ones.
        float r1 = cocos2d::random(3.0f * w, 5.0f * w);
        float r2 = cocos2d::random(0.1f * h, 0.9f * h);
        fish->setPosition(Vec2(-r1, r2));
        moveThenRemove(fish, cocos2d::MoveBy::create(duration, Vec2(distance, 0.0f)), this);
    }
    return duration;
}

float FISHFishesLayer::shoalPartingRows()
{
    cocos2d::Size window = fishing::windowSize();
    float w = window.width, h = window.height;
    float reach = 0.35f * h;
    float legTime = reach / 20.0f;
    for (int i = 0; i < 35; ++i) {
        Vec2 at(static_cast<float>(i) * w / 35.0f, h / 2.0f);
        // Two fish start on the same point of the middle line, one turned down and one up.
        for (int down = 1; down >= 0; --down) {
            FISHFishes* fish = addFish(1);
            if (!fish)
                continue;
            fish->setPosition(at);
            fish->setRotation(down ? 90.0f : -90.0f);
            float away = down ? -reach : reach;
            // Each fish swims out, waits 30 seconds, turns about at once, and swims two legs back,
            // crossing the middle line to end as far out on the other side. In a window 600 high a
            // leg is 210 units and 10.5 seconds, so the whole takes 61.5 seconds.
            moveThenRemove(fish,
                           cocos2d::Sequence::create(cocos2d::MoveBy::create(legTime, Vec2(0.0f, away)),
                                                     cocos2d::DelayTime::create(30.0f), cocos2d::RotateBy::create(0.0f, 180.0f),
                                                     cocos2d::MoveBy::create(legTime, Vec2(0.0f, -away)),
                                                     cocos2d::MoveBy::create(legTime, Vec2(0.0f, -away)), nullptr),
                           this);
        }
    }
    // A parade: each fish on the first one's height, beside the one before by that fish's width
    // times its factor.
    auto parade = [&](const int (&kinds)[5], const float (&factors)[4], float startX, bool leftwards,
                      std::vector<FISHFishes*>& row) {
        float y = 0.0f, x = startX;
        for (int i = 0; i < 5; ++i) {
            FISHFishes* fish = addFish(kinds[i]);
            row.push_back(fish);
            if (!fish)
                continue;
            if (i == 0) {
                // Half the leading fish's height moves the rightward row above the middle line and
                // the leftward row below it, so the two rows pass each other.
                float half = fish->getContentSize().height / 2.0f;
                y = leftwards ? h / 2.0f - half : h / 2.0f + half;
            } else if (FISHFishes* before = row[static_cast<size_t>(i - 1)]) {
                // The gap runs backwards from the swimming direction: behind a fish 300 wide at x
                // = -100, a factor of 0.6 puts the next at -280.
                float gap = before->getContentSize().width * factors[i - 1];
                x = leftwards ? before->getPositionX() + gap : before->getPositionX() - gap;
            }
            fish->setPosition(Vec2(x, y));
            if (leftwards)
                fish->setRotation(180.0f);
        }
    };
    std::vector<FISHFishes*> left, right;
    parade({15, 11, 9, 7, 5}, {0.6f, 0.8f, 1.2f, 1.1f}, -0.1f * w, false, left);
    parade({16, 10, 8, 6, 4}, {0.8f, 1.2f, 1.2f, 1.2f}, 1.1f * w, true, right);
    FISHFishes* lastLeft = left.back();
    FISHFishes* lastRight = right.back();
    // The last fish has the longest way, so it sets the distance for its row. At x = -900 and 100
    // wide, in a window of 1000, it moves 1950 units and ends at 1050, its tail just on the right
    // edge.
    float d1 = lastLeft ? w - lastLeft->getPositionX() + lastLeft->getContentSize().width / 2.0f : w;
    float t1 = d1 / 20.0f;
    float d2 = lastRight ? lastRight->getPositionX() + lastRight->getContentSize().width / 2.0f : w;
    for (FISHFishes* fish : left)
        if (fish)
            moveThenRemove(fish, cocos2d::MoveBy::create(t1, Vec2(d1, 0.0f)), this);
    for (FISHFishes* fish : right)
        if (fish)
            moveThenRemove(fish, cocos2d::MoveBy::create(t1, Vec2(-d2, 0.0f)), this);
    return std::max(t1, d2 / 20.0f);
}

float FISHFishesLayer::shoalThreeBands()
{
    cocos2d::Size window = fishing::windowSize();
    float w = window.width, h = window.height;
    float distance = 2.5f * w;
    float duration = distance / 30.0f;
    // Shares of the window's width by which each band lies left of the screen; kind 1 comes first
    // and kind 3 last. The hindmost fish starts at -w and ends at 1.5w after the move of 2.5w.
    const float bands[3][2] = {{0.1f, 0.4f}, {0.4f, 0.7f}, {0.7f, 1.0f}};
    for (int band = 0; band < 3; ++band)
        for (int i = 0; i < 50; ++i) {
            FISHFishes* fish = addFish(band + 1);
            if (!fish)
                continue;
            float r = cocos2d::random(bands[band][0] * w, bands[band][1] * w);
            float s = cocos2d::random(0.3f * h, 0.7f * h);
            fish->setPosition(Vec2(-r, s));
            moveThenRemove(fish, cocos2d::MoveBy::create(duration, Vec2(distance, 0.0f)), this);
        }
    if (FISHFishes* giant = addFish(17)) {
        // Starts with its front edge at -w, so it follows behind all three bands.
        giant->setPosition(Vec2(-(w + giant->getContentSize().width / 2.0f), h / 2.0f));
        moveThenRemove(giant, cocos2d::MoveBy::create(duration, Vec2(distance, 0.0f)), this);
    }
    return duration;
}

float FISHFishesLayer::shoalGiantWaves()
{
    for (int i = 0; i < 8; ++i)
        for (int kind : {15, 16, 17}) {
            FISHFishes* fish = addFish(kind);
            if (!fish)
                continue;
            // A wave of three sets off every 3 seconds, from 0 to 21. The delay runs on the fish,
            // and choosePath takes over when it ends.
            fish->runAction(cocos2d::Sequence::create(cocos2d::DelayTime::create(static_cast<float>(i) * 3.0f),
                                                      cocos2d::CallFunc::create([fish] { fish->choosePath(); }), nullptr));
        }
    // 54 seconds, which leaves the last wave 33 seconds for its paths.
    return 8 * 3 + 30;
}

float FISHFishesLayer::shoalWhirlpoolRings()
{
    cocos2d::Size window = fishing::windowSize();
    Vec2 centre(window.width / 2.0f, window.height / 2.0f);
    const int kinds[5] = {1, 1, 2, 4, 7};
    const int counts[5] = {60, 50, 40, 30, 15};
    const float radii[5] = {220, 180, 150, 100, 50};
    for (int ring = 0; ring < 5; ++ring)
        for (int i = 0; i < counts[ring]; ++i) {
            FISHFishes* fish = addFish(kinds[ring]);
            if (!fish)
                continue;
            // The fish circle from the start but stay unseen until their ring fades in.
            fish->setOpacity(0);
            // Spaces the fish evenly round the ring: 60 fish stand 6 degrees apart, 15 fish 24
            // degrees.
            float start = static_cast<float>(i * kTwoPi / counts[ring]);
            auto* circle = whirlpoolAction::create(100.0f, 10.0f, centre, radii[ring], start, true, 0.0f);
            // Ring 0 is gone after 0 + 2 + 15 + 2 = 19 seconds, and ring 4 after 16 + 2 + 75 + 2 =
            // 95. The circle lasts 100 seconds, so the removal here is what ends it.
            auto* life = cocos2d::Sequence::create(
                cocos2d::DelayTime::create(4.0f * ring), cocos2d::FadeIn::create(2.0f),
                cocos2d::DelayTime::create(15.0f * (ring + 1)), cocos2d::FadeOut::create(2.0f),
                cocos2d::CallFunc::create([this, fish] { removeFish(fish); }), nullptr);
            fish->runAction(cocos2d::Spawn::create(circle, life, nullptr));
        }
    return 100.0f;
}

float FISHFishesLayer::shoalSpiralBursts()
{
    // Both counters keep their end values after a run, and with those emitSpiral would send
    // nothing, so they must be reset before the first call.
    spiralCount = 0;
    spiralWave = 0;
    emitSpiral();
    // The five waves hold 210 fish, one every 0.2 seconds, so the last sets off at about 42
    // seconds and is removed at about 62.
    return 67.0f;
}

void FISHFishesLayer::emitSpiral()
{
    static const int kinds[5] = {1, 4, 6, 7, 10};
    static const int counts[5] = {50, 50, 40, 40, 30};
    constexpr float kRadius = 400.0f;
    if (spiralCount < counts[spiralWave]) {
        cocos2d::Size window = fishing::windowSize();
        Vec2 centre(window.width / 2.0f, window.height / 2.0f);
        // Ten directions 36 degrees apart, starting from the right: fish 0 gets p 400 units to the
        // right of the centre, and fish 10 the same again.
        double a = spiralCount * kTwoPi / 10.0 + kTwoPi * 0.25;
        Vec2 p(centre.x + kRadius * static_cast<float>(std::sin(a)), centre.y + kRadius * static_cast<float>(std::cos(a)));
        // The start angle looks from p back to the window's centre, so the circle round p begins
        // exactly where the fish is placed. Half a turn later the fish is on p's far side, 800
        // units from the centre.
        float s = static_cast<float>(fishing::toRadians(fishing::headingBetween(p, centre)));
        if (FISHFishes* fish = addFish(kinds[spiralWave])) {
            fish->setPosition(centre);
            fish->setVisible(false);
            fish->runAction(cocos2d::Sequence::create(
                cocos2d::DelayTime::create(0.2f), cocos2d::Show::create(),
                whirlpoolAction::create(20.0f, 0.5f, p, kRadius, s, true, 0.0f),
                cocos2d::CallFunc::create([this, fish] { removeFish(fish); }), nullptr));
        }
        // The layer runs this timer, not the fish, so the chain goes on even when a fish could not
        // be made.
        runAction(cocos2d::Sequence::create(cocos2d::DelayTime::create(0.2f),
                                            cocos2d::CallFunc::create([this] { emitSpiral(); }), nullptr));
        ++spiralCount;
    } else if (spiralWave != 4) {
        ++spiralWave;
        spiralCount = 0;
        emitSpiral();
    }
}
