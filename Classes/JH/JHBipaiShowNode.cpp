/*
 * Plays the comparison as a chain of actions: setup stores the outcome and start points, play
 * launches two hands, the right hand's landing starts the lightning, and a delay on the node then
 * leads to the loser's cards and the final reset. setup has to come before play, because play
 * reads the stored positions and the later steps read leftWins. A run ends with the node hidden
 * and play does not show it, so a caller must make it visible before another run.
 */
#include "JH/JHBipaiShowNode.h"

#include "2d/Animation.h"
#include "2d/Sprite.h"
#include "2d/SpriteFrameCache.h"
#include "JH/JHHandCardNode.h"
#include "JH/JHTableRules.h"
#include "actions/ActionAnimate.h"
#include "actions/Actions.h"
#include "common/NodeHelpers.h"
#include "common/SoundPlayer.h"
#include "editor/CSLoader.h"
#include "platform/FileUtils.h"

#include <cstdio>

using namespace cocos2d;

namespace {
const char* const kMiddleCard = "Jinhua/jinhua_winmpai.png";

// Indices 0 to 2 (tags 101 to 103) are the left hand's cards and 3 to 5 (tags 104 to 106) the
// right hand's. The result is null when the layout has no sprite under the tag, so callers test
// it.
Sprite* middleCard(Node* root, int i) { return dynamic_cast<Sprite*>(findByTag(root, 101 + i)); }
} // namespace

JHBipaiShowNode* JHBipaiShowNode::create() { return createInitialised<JHBipaiShowNode>(); }

bool JHBipaiShowNode::init()
{
    if (!Node::init())
        return false;
    leftWins = false;
    duration = jh::kCompareDuration;
    root = CSLoader::createNode("JinhuaBipaiShowNode.csb");
    addChild(root);
    reset();
    return true;
}

void JHBipaiShowNode::reset()
{
    for (int i = 0; i < 6; ++i)
        if (Sprite* card = middleCard(root, i)) {
            card->setSpriteFrame(kMiddleCard);
            card->setVisible(false);
        }
    for (const char* name : {"Sprite_leftshandian", "Sprite_rightshandian"})
        if (Node* flash = findNode(root, name)) {
            flash->stopAllActions();
            flash->setVisible(false);
        }
    // Removing a hand with cleanup also stops its flight, so a right hand still on its way no
    // longer triggers onCardsArrived.
    for (int tag : {kLeftHandTag, kRightHandTag})
        if (Node* hand = getChildByTag(tag))
            hand->removeFromParentAndCleanup(true);
}

void JHBipaiShowNode::setup(bool challengerWon, const Vec2& leftHand, const Vec2& rightHand)
{
    leftWins = challengerWon;
    // The hands become children of this node, so their parent-space points are made local: with
    // the node at (100, 50), a hand at (300, 80) starts at (200, 30). This holds as long as the
    // node is neither scaled nor rotated.
    leftStart = leftHand - getPosition();
    rightStart = rightHand - getPosition();
}

void JHBipaiShowNode::play()
{
    const Node* leftLanding = middleCard(root, 1);
    const Node* rightLanding = middleCard(root, 4);
    for (int side = 0; side < 2; ++side) {
        JHHandCardNode* hand = JHHandCardNode::create();
        if (!hand)
            continue;
        hand->setAnchorPoint(Vec2(0.5f, 0.5f));
        hand->setCardsVisible(true);
        hand->setPosition(side == 0 ? leftStart : rightStart);
        addChild(hand, 0, side == 0 ? kLeftHandTag : kRightHandTag);
        const Node* landing = side == 0 ? leftLanding : rightLanding;
        const Vec2 to = landing ? landing->getPosition() : Vec2();
        // Both flights last equally long, so only the right hand carries the callback and the
        // arrival runs once. The callback stands before RemoveSelf because removal with cleanup
        // stops the hand's remaining actions.
        if (side == 0)
            hand->runAction(Sequence::create(MoveTo::create(jh::kCompareFlight, to), RemoveSelf::create(), nullptr));
        else
            hand->runAction(Sequence::create(MoveTo::create(jh::kCompareFlight, to),
                                             CallFunc::create([this] { onCardsArrived(); }), RemoveSelf::create(),
                                             nullptr));
    }
}

void JHBipaiShowNode::playLightning(const char* name, const char* side, int frames)
{
    auto* flash = dynamic_cast<Sprite*>(findNode(root, name));
    if (!flash)
        return;
    Animation* animation = Animation::create();
    for (int i = 1; i <= frames; ++i) {
        char file[64];
        // Frame numbers start at 1 and are padded to two digits, so side "left" and frame 3 give
        // "Jinhua/jinhua_left_shandian_03.png".
        std::snprintf(file, sizeof(file), "Jinhua/jinhua_%s_shandian_%02d.png", side, i);
        // A missing picture keeps its frame as a placeholder, so the strike keeps its length.
        if (FileUtils::getInstance()->isFileExist(file))
            animation->addSpriteFrameWithFile(file);
        else
            animation->addSpriteFrame(SpriteFrameCache::getInstance()->getSpriteFrameOrPlaceholder(file));
    }
    animation->setDelayPerUnit(jh::kLightningFrame);
    flash->setVisible(true);
    flash->stopAllActions();
    flash->runAction(Sequence::create(Animate::create(animation), Hide::create(), nullptr));
}

void JHBipaiShowNode::onCardsArrived()
{
    for (int i = 0; i < 6; ++i)
        if (Sprite* card = middleCard(root, i))
            card->setVisible(true);
    playLightning("Sprite_leftshandian", "left",
                  leftWins ? jh::kWinnerLightningFrames : jh::kLoserLightningFrames);
    playLightning("Sprite_rightshandian", "right",
                  leftWins ? jh::kLoserLightningFrames : jh::kWinnerLightningFrames);
    // This wait is a fixed time and does not follow the lightning's frame count, so a change to
    // the frame constants may need a change here.
    runAction(Sequence::create(DelayTime::create(jh::kCompareFlash), CallFunc::create([this] { onFlashDone(); }),
                               nullptr));
    SoundPlayer::getInstance()->playEffect("Sound/Jinhua/jinhua_Fight.mp3", false, 1.0f);
}

void JHBipaiShowNode::onFlashDone()
{
    // If the left hand won, cards 3 to 5 are turned into lost cards, otherwise cards 0 to 2.
    const int first = leftWins ? 3 : 0;
    for (int i = first; i < first + 3; ++i)
        if (Sprite* card = middleCard(root, i))
            card->setSpriteFrame(JHHandCardNode::kLost);
    // Hide comes before reset so that the player does not see the cards change back.
    runAction(Sequence::create(DelayTime::create(jh::kCompareLoserShown), Hide::create(),
                               CallFunc::create([this] { reset(); }), nullptr));
}
