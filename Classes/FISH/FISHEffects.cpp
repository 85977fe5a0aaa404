/*
 * Runs the visual layers around the fish: coin flights, death animations, a looping water picture
 * and a sliding sea floor. The coin and death layers add short-lived nodes whose action sequences
 * end by removing them, so the layers keep no pointers to them. The sea floor does keep state: the
 * current node, the incoming one and the index, with the handover made when the slide ends. The
 * layers come from one shared create step that yields null when init fails.
 */
#include "FISH/FISHEffects.h"

#include "2d/Animation.h"
#include "2d/Sprite.h"
#include "2d/SpriteFrameCache.h"
#include "FISH/FISHArt.h"
#include "FISH/FISHGeometry.h"
#include "FISH/FISHKinds.h"
#include "actions/Actions.h"
#include "base/Random.h"
#include "base/ccLog.h"
#include "common/SoundPlayer.h"
#include "editor/Armature.h"
#include "editor/CSLoader.h"
#include "platform/FileUtils.h"
#include "ui/TextAtlas.h"

#include <algorithm>
#include <cstdio>

using cocos2d::Vec2;

namespace {
template <class T> T* createLayer()
{
    auto* layer = new T();
    if (!layer->init()) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}
} // namespace

// ---- FISHCoin

FISHCoin* FISHCoin::create() { return createLayer<FISHCoin>(); }
bool FISHCoin::init() { return Layer::init(); }

// A count of 37 gives 7 units and 3 tens, ten armatures in all. A negative count gives none.
FISHCoin::CoinSplit FISHCoin::splitCount(int count)
{
    if (count < 0)
        count = 0;
    return {count % 10, count / 10};
}

// For 5 coins of width 40 the middle is coin 2, so the offsets run from 92 down to -92. With an
// even number the integer middle lies off centre: 4 coins run from 46 to -92.
float FISHCoin::coinOffset(int i, int n, float width)
{
    int middle = (n - 1) / 2;
    return -static_cast<float>(i - middle) * width * 1.15f;
}

void FISHCoin::showCoins(const Vec2& from, const Vec2& to, int count)
{
    // The time follows the distance, 600 points taking 3 seconds, and all coins share it, so the
    // row closes up on its way and arrives together.
    float duration = from.distance(to) / kCoinSpeed;
    char text[16];
    std::snprintf(text, sizeof text, "%d", count);
    auto* label = cocos2d::ui::TextAtlas::create(text, "fishing/tools/COIN_COUNT.png", 25, 34, "-");
    if (label) {
        label->setPosition(Vec2(from.x - 60.0f, from.y));
        addChild(label);
        label->runAction(cocos2d::Sequence::create(cocos2d::ScaleTo::create(0.7f, 1.2f), cocos2d::RemoveSelf::create(), nullptr));
    }
    // Coins without their pictures are drawn at a coin's size (the armature files name these frames).
    fishing::ensureFrames({"coin1_01.png", "coin1_02.png", "coin1_03.png", "coin1_04.png"}, "coin", cocos2d::Size(30, 30));
    fishing::ensureFrames({"coin10_01.png", "coin10_02.png", "coin10_03.png", "coin10_04.png"}, "coin 10",
                          cocos2d::Size(36, 36));
    CoinSplit split = splitCount(count);
    int n = split.units + split.tens;
    int flown = std::min(n, kMostCoinsFlown);
    if (flown < n)
        cocos2d::log("coin flight of %d coins shows the first %d", n, flown);
    // Units come first, so the cap drops tens: 1009 splits into 9 units and 100 tens, and 9 of the
    // tens are not flown.
    for (int i = 0; i < flown; ++i) {
        auto* coin = cocostudio::Armature::create(i < split.units ? "coin1" : "coin10");
        if (!coin)
            continue;
        coin->getAnimation()->playWithIndex(0, -1, 1);
        coin->setPosition(Vec2(from.x + coinOffset(i, n, coin->getContentSize().width), from.y));
        addChild(coin);
        coin->runAction(cocos2d::Sequence::create(cocos2d::MoveTo::create(duration, to), cocos2d::RemoveSelf::create(), nullptr));
    }
}

// ---- FISHDieFishLayer

FISHDieFishLayer* FISHDieFishLayer::create() { return createLayer<FISHDieFishLayer>(); }
bool FISHDieFishLayer::init() { return Layer::init(); }

void FISHDieFishLayer::showDeath(int kind, const Vec2& position, float rotation)
{
    std::vector<std::string> frames = fishing::deathFrameNames(kind);
    if (frames.empty())
        return; // a kind without death frames shows none
    // Must precede the sprite's creation, which looks the frame up by name, and the anchoring,
    // which depends on whether placeholders were made.
    fishing::ensureFishFrames(kind);
    cocos2d::Sprite* sprite = cocos2d::Sprite::createWithSpriteFrameName(fishing::firstFrameName(kind));
    if (!sprite)
        return;
    fishing::anchorFishPicture(sprite, kind);
    sprite->setPosition(position);
    sprite->setRotation(rotation);
    addChild(sprite);
    auto* animation = cocos2d::Animation::create();
    // The delay table is indexed directly and relies on kind having got past the empty-frames
    // return above.
    animation->setDelayPerUnit(fishing::FISH_DIE_FRAME_DELAY[kind]);
    cocos2d::SpriteFrameCache* cache = cocos2d::SpriteFrameCache::getInstance();
    for (const std::string& name : frames)
        if (cocos2d::SpriteFrame* frame = cache->getSpriteFrameOrPlaceholder(name))
            animation->addSpriteFrame(frame);
    sprite->runAction(cocos2d::Sequence::create(cocos2d::Animate::create(animation), cocos2d::RemoveSelf::create(), nullptr));
    playDeathSound(kind);
}

void FISHDieFishLayer::playDeathSound(int kind)
{
    for (const std::string& sound : fishing::deathSounds(kind))
        SoundPlayer::getInstance()->playEffect(sound.c_str(), false, 1.0f);
}

// ---- FISHWave

FISHWave* FISHWave::create() { return createLayer<FISHWave>(); }

// The 0 is a fixed character, not padding: 7 gives water_07.png and 12 gives water_012.png.
std::string FISHWave::frameFile(int index)
{
    char name[48];
    std::snprintf(name, sizeof name, "fishing/wave/water_0%d.png", index);
    return name;
}

bool FISHWave::init()
{
    if (!Layer::init())
        return false;
    // The water only shimmers over the sea floor; without its pictures it is left out, since a
    // stand-in in the middle of the sea would hide the floor's own name.
    if (!cocos2d::FileUtils::getInstance()->isFileExist(frameFile(1)))
        return true;
    cocos2d::Sprite* water = cocos2d::Sprite::create(frameFile(1));
    if (!water)
        return true;
    cocos2d::Size window = fishing::windowSize();
    water->setPosition(Vec2(window.width / 2.0f, window.height / 2.0f));
    addChild(water);
    auto* animation = cocos2d::Animation::create();
    animation->setDelayPerUnit(kFrameDelay);
    // One round lasts 36 times 0.15, or 5.4 seconds.
    for (int i = 1; i <= kFrames; ++i)
        animation->addSpriteFrameWithFile(frameFile(i));
    water->runAction(cocos2d::RepeatForever::create(cocos2d::Animate::create(animation)));
    return true;
}

// ---- FISHBackGround

FISHBackGround* FISHBackGround::create() { return createLayer<FISHBackGround>(); }

std::string FISHBackGround::layoutName(int number)
{
    char name[40];
    std::snprintf(name, sizeof name, "FISHBackGround%dNode.csb", number);
    return name;
}

bool FISHBackGround::init()
{
    if (!Layer::init())
        return false;
    index = cocos2d::random(1, kBackgrounds);
    current = cocos2d::CSLoader::createNode(layoutName(index));
    if (current) {
        current->setPosition(Vec2::ZERO);
        addChild(current);
    }
    return true;
}

void FISHBackGround::changeBackground()
{
    if (incoming)
        return; // a change is already sliding in
    // The index wraps from 6 to 1 and moves on before the load, so after a failed load the next
    // call tries the floor after that one.
    index = index >= kBackgrounds ? 1 : index + 1;
    incoming = cocos2d::CSLoader::createNode(layoutName(index));
    if (!incoming)
        return;
    float c = 0.0f;
    if (cocos2d::Node* connect = incoming->getChildByName("Sprite_connect"))
        c = connect->getContentSize().width;
    float w = fishing::windowSize().width;
    // Both floors move by the same shift and so keep their spacing: with w 960 and c 100 the new
    // one starts at 1060 and ends at 0.
    incoming->setPosition(Vec2(w + c, 0.0f));
    addChild(incoming);
    SoundPlayer::getInstance()->playEffect("Sound/fishing/FISHWaveEnter.mp3", false, 1.0f);
    Vec2 shift(-(w + c), 0.0f);
    if (current)
        current->runAction(cocos2d::MoveBy::create(kSlideSeconds, shift));
    incoming->runAction(cocos2d::Sequence::create(cocos2d::MoveBy::create(kSlideSeconds, shift),
                                                  cocos2d::CallFunc::create([this] { changeEnded(); }), nullptr));
}

void FISHBackGround::changeEnded()
{
    if (current)
        current->removeFromParentAndCleanup(true);
    // The handover is finished before the callback runs, so the callback can call changeBackground
    // at once without being turned away as already sliding.
    current = incoming;
    incoming = nullptr;
    if (endCallback)
        endCallback();
}
