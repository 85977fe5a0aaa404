#include "NN2/NN2HandNodes.h"

#include "BJL/BJLDealPlan.h"
#include "BJL/BJLProtocol.h"
#include "BJL/BettingPanels.h"
#include "NN2/NN2Images.h"
#include "2d/Sprite.h"
#include "actions/Actions.h"
#include "base/EventDispatcher.h"
#include "common/CardImages.h"
#include "common/SoundPlayer.h"
#include "editor/CSLoader.h"

using namespace cocos2d;

namespace {

Node* handCard(Node* root, int index)
{
    if (!root || index < 0 || index >= betting::kNiuniu2HandCards)
        return nullptr;
    return findByTag(root, 101 + index);
}

void setCardFace(Node* root, int index, int code)
{
    if (auto* card = dynamic_cast<Sprite*>(handCard(root, index)))
        card->setSpriteFrame(cardImageName(code));
}

} // namespace

NN2HandCardNode* NN2HandCardNode::create() { return createInitialised<NN2HandCardNode>(); }

bool NN2HandCardNode::init()
{
    if (!Node::init())
        return false;
    root = CSLoader::createNode("NN2HandCardNode.csb");
    addChild(root);
    reset();
    return true;
}

void NN2HandCardNode::setCard(int index, int code) { setCardFace(root, index, code); }

void NN2HandCardNode::setCardVisible(int index, bool visible)
{
    if (Node* card = handCard(root, index))
        card->setVisible(visible);
}

void NN2HandCardNode::setResultVisible(bool visible)
{
    for (const char* name : {"Sprite_result", "Sprite_1"})
        if (Node* node = findNode(root, name))
            node->setVisible(visible);
}

void NN2HandCardNode::reset()
{
    for (int i = 0; i < betting::kNiuniu2HandCards; ++i)
        setCardVisible(i, false);
    setResultVisible(false);
}

Node* NN2HandCardNode::getCardSprite(int index) const { return handCard(root, index); }

NN2HandCardNode2* NN2HandCardNode2::create() { return createInitialised<NN2HandCardNode2>(); }

bool NN2HandCardNode2::init()
{
    if (!Node::init())
        return false;
    root = CSLoader::createNode("NN2HandCardNode2.csb");
    addChild(root);
    for (int i = 0; i < betting::kNiuniu2HandCards; ++i)
        setCardVisible(i, true);
    return true;
}

void NN2HandCardNode2::setCard(int index, int code) { setCardFace(root, index, code); }

void NN2HandCardNode2::setCardVisible(int index, bool visible)
{
    if (Node* card = handCard(root, index))
        card->setVisible(visible);
}

void NN2HandCardNode2::setNiuType(int type)
{
    if (type < 1 || type > betting::kNiuniu2MaxHandType)
        return;
    if (auto* badge = dynamic_cast<Sprite*>(findNode(root, "Sprite_result")))
        badge->setSpriteFrame(niuTypeImageName(type));
}

Node* NN2HandCardNode2::getCardSprite(int index) const { return handCard(root, index); }

NN2UIOutCardLayer* NN2UIOutCardLayer::create() { return createInitialised<NN2UIOutCardLayer>(); }

bool NN2UIOutCardLayer::init()
{
    if (!Layer::init())
        return false;
    return true;
}

void NN2UIOutCardLayer::addCard(Node* target)
{
    if (target)
        queue.push_back(target);
}

void NN2UIOutCardLayer::startDeal()
{
    for (size_t i = 0; i < queue.size(); ++i) {
        int k = static_cast<int>(i);
        Node* target = queue[i];
        auto* flying = Sprite::createWithSpriteFrameName(CARD_IMAGES[0]);
        if (!flying)
            continue;
        flying->setVisible(false);
        flying->setPosition(dealPoint);
        addChild(flying);
        // The target lies in its hand's layout root: its place on the table is its position plus
        // that of the hand node.
        Node* hand = target->getParent() ? target->getParent()->getParent() : nullptr;
        Vec2 destination = target->getPosition() + (hand ? hand->getPosition() : Vec2());
        flying->runAction(Sequence::create(
            DelayTime::create(nn2deal::leaveTime(k)), Show::create(),
            CallFunc::create([] { SoundPlayer::getInstance()->playEffect("Sound/Niuniu2/NN2_outCard.mp3", false, 1.0f); }),
            MoveTo::create(0.1f, destination),
            CallFunc::create([this] {
                if (_eventDispatcher)
                    _eventDispatcher->dispatchCustomEvent("CUSTOM_EVENT_OUTCARD_END");
            }),
            RemoveSelf::create(), nullptr));
        target->runAction(Sequence::create(DelayTime::create(nn2deal::landTime(k)), Show::create(), nullptr));
    }
    queue.clear();
}
