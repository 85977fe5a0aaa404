/*
 * Builds the board's five card places from an editor layout and changes them by index. init()
 * looks up each place and its frame by tag and name, hangs a looping light on each frame that is
 * found and ends with resetBoard(), so the node starts with everything hidden. The card methods go
 * through getCardSprite() or getFrame(), which give null for a bad index or a missing node, so
 * such calls do nothing. showHandType() sets the picture and, for the types that have one, starts
 * an effect under the layout root.
 */
#include "DZ/DZUIGongpaiNode.h"

#include "DZ/DZCardFlip.h"
#include "DZ/DZImages.h"
#include "2d/Sprite.h"
#include "2d/SpriteFrameCache.h"
#include "actions/Actions.h"
#include "base/ccLog.h"
#include "common/Cards/CardImages.h"
#include "common/CardTable/CardTableArt.h"
#include "common/NodeHelpers.h"
#include "editor/ActionTimeline.h"
#include "editor/CSLoader.h"

using namespace cocos2d;

namespace {
SpriteFrame* frameNamed(const std::string& name)
{
    return SpriteFrameCache::getInstance()->getSpriteFrameOrPlaceholder(name);
}
// Accepts 0 to 4; -1 and 5 are refused before they can reach the arrays.
bool isIndex(int index) { return index >= 0 && index < DZUIGongpaiNode::kCards; }
} // namespace

DZUIGongpaiNode* DZUIGongpaiNode::create()
{
    // A new node starts with one reference; autorelease() hands it to the pool, so a caller must
    // add it to a parent or retain it.
    auto* node = new DZUIGongpaiNode();
    if (node->init()) {
        node->autorelease();
        return node;
    }
    delete node;
    return nullptr;
}

bool DZUIGongpaiNode::init()
{
    if (!Node::init())
        return false;
    root = CSLoader::createNode("DZGongpaiNode.csb");
    addChild(root);
    Node* panel = findNode(root, "Panel_gongpai");
    for (int i = 0; i < kCards; ++i) {
        // Tags run from 101 for index 0 to 105 for index 4. A place missing from the layout stays
        // null and the later methods skip it.
        cardNodes[i] = panel ? panel->getChildByTag(101 + i) : nullptr;
        frames[i] = cardNodes[i] ? cardNodes[i]->getChildByName("Sprite_frame") : nullptr;
        if (!frames[i])
            continue;
        Node* light = CSLoader::createNode(DZ::kHighlightFile);
        // Child positions count from the frame's lower left corner, so half the width and height
        // puts the light in the middle.
        light->setPosition(Vec2(frames[i]->getContentSize().width / 2, frames[i]->getContentSize().height / 2));
        frames[i]->addChild(light);
        auto* timeline = CSLoader::createTimeline(DZ::kHighlightFile);
        timeline->addAnimationInfo("kaishi", 0, 80);
        light->runAction(timeline);
        timeline->play("kaishi", true);
    }
    // The size is taken before any picture is set, because setSpriteFrame() changes it.
    handTypeSprite = findNodeAs<Sprite>(root, "Sprite_cardType");
    if (handTypeSprite)
        handTypeSize = handTypeSprite->getContentSize();
    resetBoard();
    return true;
}

Sprite* DZUIGongpaiNode::getCardSprite(int index) const
{
    return isIndex(index) && cardNodes[index] ? dynamic_cast<Sprite*>(cardNodes[index]->getChildByName("Sprite_card"))
                                              : nullptr;
}

Node* DZUIGongpaiNode::getFrame(int index) const { return isIndex(index) ? frames[index] : nullptr; }

void DZUIGongpaiNode::resetBoard()
{
    for (int i = 0; i < kCards; ++i) {
        if (Sprite* card = getCardSprite(i)) {
            // Stopping an action leaves the card as it was at that moment, so rotation and
            // position are set back by hand.
            card->stopAllActions();
            card->setVisible(false);
            card->setRotation3D(Vec3(0, 0, 0));
            card->setPosition(Vec2(0, 0));
        }
        if (frames[i]) {
            frames[i]->setVisible(false);
            frames[i]->setPosition(Vec2(0, 0));
        }
    }
    if (handTypeSprite)
        handTypeSprite->setVisible(false);
}

void DZUIGongpaiNode::flipCard(int index, int cardCode)
{
    if (Sprite* card = getCardSprite(index)) {
        // A flip still running would go on changing the same sprite, so it is stopped before the
        // new one begins.
        card->stopAllActions();
        DZ::flipCardSprite(card, cardCode);
    }
}

void DZUIGongpaiNode::showCard(int index, int cardCode)
{
    if (Sprite* card = getCardSprite(index)) {
        card->setSpriteFrame(frameNamed(cardImageName(cardCode)));
        card->setVisible(true);
    }
}

void DZUIGongpaiNode::markBestCard(int index, bool on)
{
    if (Node* frame = getFrame(index))
        frame->setVisible(on);
}

void DZUIGongpaiNode::showHandType(int handType)
{
    const char* image = handTypeImage(handType);
    if (!image) {
        log("DZUIGongpaiNode: hand type %d outside 0 to 9, nothing shown", handType);
        return;
    }
    if (handTypeSprite) {
        handTypeSprite->setSpriteFrame(frameNamed(image));
        // A placeholder brings its own size, so the layout's size is put back to keep the
        // picture's place.
        if (handTypeSprite->isPlaceholder())
            handTypeSprite->setContentSize(handTypeSize);
        handTypeSprite->setVisible(true);
    }
    DZ::HandTypeEffect effect;
    if (!DZ::handTypeEffect(handType, effect))
        return;
    Node* node = CSLoader::createNode(effect.file);
    root->addChild(node, -1);
    auto* timeline = CSLoader::createTimeline(effect.file);
    // Effect types 5 to 9 map to slots 0 to 4, so type 7 uses slot 2. This relies on
    // handTypeEffect() having returned false for the types below 5.
    effectTimelines[handType - 5] = timeline;
    timeline->addAnimationInfo("kaishi", effect.openFirst, effect.openLast);
    timeline->addAnimationInfo("jieshu", effect.closeFirst, effect.closeLast);
    node->runAction(timeline);
    timeline->play("kaishi", false);
    ++effectCount;
}

void DZUIGongpaiNode::onRemoveSender(Node* node) { node->removeFromParent(); }
