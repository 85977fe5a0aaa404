#include "common/Wheel/WheelResult.h"

#include "2d/Sprite.h"
#include "common/NodeHelpers.h"
#include "common/ServerValues.h"
#include "editor/ActionTimeline.h"
#include "editor/CSLoader.h"

namespace wheel {

namespace {
// The result panel's clip: one at a time on its root.
constexpr int kClipTag = 0x5743;
} // namespace

void playFreshClip(cocos2d::Node* root, const char* layout, const char* name, int first, int last, const char* played)
{
    if (!root)
        return;
    cocostudio::timeline::ActionTimeline* timeline = cocos2d::CSLoader::createTimeline(layout);
    if (!timeline)
        return;
    timeline->addAnimationInfo(name, first, last);
    // A clip played once stays on its root when it is over: the next one replaces it.
    root->stopAllActionsByTag(kClipTag);
    timeline->setTag(kClipTag);
    root->runAction(timeline);
    timeline->play(played ? played : name, false);
}

void showFrameKeepingSize(cocos2d::Sprite* sprite, const std::string& frameName)
{
    if (!sprite)
        return;
    const cocos2d::Size size = sprite->getContentSize();
    sprite->setSpriteFrame(frameName);
    if (sprite->isPlaceholder() && size.width >= 1 && size.height >= 1)
        sprite->setContentSize(size);
}

void showFrameOrHide(cocos2d::Sprite* sprite, const std::string& frameName)
{
    if (!sprite)
        return;
    if (frameName.empty()) {
        sprite->setVisible(false);
        return;
    }
    showFrameKeepingSize(sprite, frameName);
    sprite->setVisible(true);
}

bool showCup(cocos2d::Sprite* cup, cocos2d::Sprite* second, float win, const CupFrames& frames)
{
    const bool won = !(win < 0);
    showFrameKeepingSize(cup, won ? frames.winCup : frames.loseCup);
    showFrameKeepingSize(second, won ? frames.winSecond : frames.loseSecond);
    return won;
}

std::string resultAmountText(float win)
{
    // Never in exponent form: a win of ten million reads 10000000, not 1e+07.
    return amountText(static_cast<double>(win));
}

} // namespace wheel
