// The table's voices, tips and animations.
#include "2d/Sprite.h"
#include "2d/SpriteFrameCache.h"
#include "DDZ/DDZGameDelegate.h"
#include "DDZ/DDZGameScene.h"
#include "DDZ/DDZOperatorNode.h"
#include "DDZ/DDZPokerCard.h"
#include "DDZ/DDZSeatNodes.h"
#include "DDZ/DDZTableEffects.h"
#include "actions/ActionAnimate.h"
#include "actions/Actions.h"
#include "base/Director.h"
#include "common/GameUI/FrameAnimation.h"
#include "common/GameUI/SlideWhenStill.h"
#include "common/SoundPlayer.h"

#include <cstdio>

using namespace cocos2d;

namespace {

// An empty path plays nothing, so a caller can pass on the result of a voice lookup without
// testing it first.
void effect(const std::string& path)
{
    if (!path.empty())
        SoundPlayer::getInstance()->playEffect(path.c_str(), false, 1.0f);
}

SpriteFrame* frameNamed(const std::string& name)
{
    return SpriteFrameCache::getInstance()->getSpriteFrameOrPlaceholder(name);
}

// Fills the number into a printf pattern: "dizhu_zhadan_%02d.png" with 1 gives
// "dizhu_zhadan_01.png". The buffer holds 127 characters and a terminator, and snprintf cuts off a
// longer name.
std::string frameOf(const char* format, int number)
{
    char name[128];
    std::snprintf(name, sizeof(name), format, number);
    return name;
}

} // namespace

// The tip and the sound are looked up by the same code. Bid results pass their points, double
// results pass 4 or 5, and an empty play passes 7.
void DDZGameScene::showSeatAction(int seat, int code)
{
    showActionTip(seat, code);
    playActionSound(code);
}

// A code without an image, or a seat outside 0 to 2, shows nothing. Otherwise the tip stands for 1
// second, fades for 0.5 and then removes itself, so no caller has to keep track of it.
void DDZGameScene::showActionTip(int seat, int code)
{
    const char* image = ddzPromptImage(code);
    if (!image || seat < 0 || seat > 2)
        return;
    Sprite* tip = Sprite::createWithSpriteFrame(frameNamed(image));
    tip->setPosition(markerPosition("Node_result" + std::to_string(seat)));
    addChild(tip, 0, kHandEffectTag);
    tip->stopAllActions();
    tip->runAction(Sequence::create(DelayTime::create(1.0f), FadeOut::create(0.5f),
                                    CallFuncN::create([this](Node* n) { removeSender(n); }), nullptr));
}

void DDZGameScene::playActionSound(int code)
{
    if (const char* sound = ddzCallSound(code))
        effect(sound);
}

// One sprite under kTipTag serves all kinds: a later call swaps its frame instead of stacking a
// second tip. A kind without an image leaves the present tip as it is.
void DDZGameScene::showTip(int kind)
{
    const char* image = ddzTipImage(kind);
    if (!image)
        return;
    auto* tip = dynamic_cast<Sprite*>(getChildByTag(kTipTag));
    if (!tip) {
        tip = Sprite::create();
        tip->setPosition(markerPosition("Node_tips"));
        addChild(tip, 0, kTipTag);
    }
    tip->setSpriteFrame(frameNamed(image));
}

void DDZGameScene::hideTip() { removeChildByTag(kTipTag); }

void DDZGameScene::showFirstCard(int seat, unsigned char card)
{
    if (seat < 0 || seat > 2)
        return;
    DDZPokerCard* sprite = DDZPokerCard::create(card);
    if (!sprite)
        return;
    sprite->setScale(0.6f);
    sprite->setPosition(markerPosition("Node_firstcard" + std::to_string(seat)));
    addChild(sprite, 0, kHandEffectTag);
    sprite->runAction(Sequence::create(DelayTime::create(2.0f), RemoveSelf::create(), nullptr));
}

void DDZGameScene::playCardTypeVoice(int type, int value) { effect(ddzCardTypeVoice(type, value)); }

void DDZGameScene::playLastPlayVoice()
{
    const DDZLastPlay* last = delegate->getLastPlay();
    playCardTypeVoice(last->cardType, last->typeValue);
}

// Seat and count both come from the delegate, not from the boards, so the play must already be
// recorded there when this runs.
void DDZGameScene::checkCardsLeft()
{
    const int seat = delegate->getLastPlay()->seat;
    cardsLeftAlert(seat, delegate->getSeatCardCount(seat));
}

// The node's warning appears at once, while the sound waits a second, which gives the voice of the
// play started just before it a head start. Counts other than 1 and 2 do nothing.
void DDZGameScene::cardsLeftAlert(int seat, int count)
{
    if ((count != 1 && count != 2) || seat < 0 || seat > 2)
        return;
    Action* alert = Sequence::create(DelayTime::create(1.0f), CallFunc::create([this, count] { playCardsLeftSound(count); }),
                                     nullptr);
    // The action runs on the scene itself, so this tag is what allows it to be stopped alone.
    alert->setTag(kCardsLeftSoundTag);
    runAction(alert);
    playerNodes[seat]->showCardWarning();
}

void DDZGameScene::playCardsLeftSound(int count)
{
    effect("dizhu/Special_alert.mp3");
    effect(count == 2 ? "dizhu/jiu2pai.mp3" : "dizhu/jiu1pai.mp3");
}

void DDZGameScene::playLastPlayAnimation()
{
    const DDZLastPlay* last = delegate->getLastPlay();
    playCardTypeAnimation(last->seat, last->cardType);
}

// Starts on frame 1 and animates from frame 2, so the sprite has a picture from the moment it is
// added. An optional movement runs beside the frames as a second action; RemoveSelf at the end of
// the frames ends it too, finished or not.
void DDZGameScene::playAnimationAt(const char* format, int last, const Vec2& at, FiniteTimeAction* movement)
{
    Sprite* sprite = Sprite::createWithSpriteFrame(frameNamed(frameOf(format, 1)));
    sprite->setPosition(at);
    addChild(sprite, 0, kHandEffectTag);
    sprite->runAction(Sequence::create(Animate::create(createFrameAnimation(format, 2, last, false, 1.0f, 1)),
                                       RemoveSelf::create(), nullptr));
    if (movement)
        sprite->runAction(movement);
}

// Types 4, 12 and 39 play at the seat's own marker. Type 41 and the group 14, 16 and 18 use a
// fixed marker whichever seat played. Other types have no animation.
void DDZGameScene::playCardTypeAnimation(int seat, int type)
{
    if (seat < 0 || seat > 2)
        return;
    const Vec2 atSeat = markerPosition("Node_animation" + std::to_string(seat));
    switch (type) {
    case 4:
        playAnimationAt("Dizhu/Animation/shunzi/dizhu_danshun_%02d.png", 10, atSeat, nullptr);
        break;
    case 12:
        playAnimationAt("Dizhu/Animation/liandui/dizhu_shuangshun_%02d.png", 9, atSeat, nullptr);
        break;
    case 39:
        playAnimationAt("Dizhu/Animation/zhadan/dizhu_zhadan_%02d.png", 10, atSeat, nullptr);
        break;
    // Rests half a second, then rises to y 900 within one second, keeping its x.
    case 41: {
        const Vec2 at = markerPosition("Node_animation0");
        playAnimationAt("Dizhu/Animation/huojian/dizhu_huojian_%02d.png", 6, at,
                        Sequence::create(DelayTime::create(0.5f), MoveTo::create(1.0f, Vec2(at.x, 900)), nullptr));
        break;
    }
    case 14:
    case 16:
    // Rests 0.4 seconds, then flies left to x -400, keeping its y.
    case 18: {
        const Vec2 at = markerPosition("Node_animation2");
        playAnimationAt("Dizhu/Animation/feiji/dizhu_feiji_%02d.png", 7, at,
                        Sequence::create(DelayTime::create(0.4f), MoveTo::create(1.0f, Vec2(-400, at.y)), nullptr));
        break;
    }
    default:
        break;
    }
}

namespace {

// The sprite starts without a picture because the animation begins at frame 1 itself. After the
// frames it stays another 1.5 seconds before it is removed.
void playCentred(Node* scene, const char* format)
{
    const Size win = Director::getInstance()->getWinSize();
    Sprite* sprite = Sprite::create();
    sprite->setPosition(Vec2(win.width / 2, win.height / 2));
    scene->addChild(sprite, 0, DDZGameScene::kHandEffectTag);
    sprite->runAction(Sequence::create(Animate::create(createFrameAnimation(format, 1, 4, false, 0.7f, 1)),
                                       DelayTime::create(1.5f), RemoveSelf::create(), nullptr));
}

} // namespace

void DDZGameScene::playSpringAnimation() { playCentred(this, "Dizhu/Animation/chuntian/dizhu_chuntian_%02d.png"); }

void DDZGameScene::playAntiSpringAnimation() { playCentred(this, "Dizhu/Animation/fanchun/dizhu_fanchun_%02d.png"); }

void DDZGameScene::showSender(Node* sender)
{
    if (sender)
        sender->setVisible(true);
}

void DDZGameScene::removeSender(Node* sender)
{
    if (sender)
        sender->removeFromParent();
}

// Both lambdas read operatorNode when they are run, which may be after this call has returned.
void DDZGameScene::slideOperator(bool show)
{
    slideWhenStill(this, kSlideRetryTag, [this] { return operatorNode->isSliding(); },
                   [this, show] { operatorNode->slidePanel(show); });
}
