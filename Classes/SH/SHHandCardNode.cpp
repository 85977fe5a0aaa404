#include "SH/SHHandCardNode.h"

#include "2d/Sprite.h"
#include "SH/SHGameDelegate.h"
#include "SH/SHTableRules.h"
#include "actions/Actions.h"
#include "base/EventDispatcher.h"
#include "base/EventListenerMouse.h"
#include "base/EventMouse.h"
#include "common/Cards/CardImages.h"
#include "common/NodeHelpers.h"
#include "common/GameUI/PanelDrag.h"

using namespace cocos2d;

namespace {
// The two backs of a running swap.
constexpr int kSwapTag = 0x5A9;
} // namespace

SHHandCardNode* SHHandCardNode::create() { return createInitialised<SHHandCardNode>(); }

bool SHHandCardNode::init()
{
    if (!initRow("SHHandCardNode.csb", SHPlayerInfo::kCards))
        return false;
    // Later cards lie over earlier ones; swapCard gives its flying backs these same orders.
    for (int i = 0; i < getCardCount(); ++i)
        if (Node* card = getCardSprite(i))
            card->setLocalZOrder(i);
    // With five cards the row uses orders 0 to 4, so 100 keeps the frame and the win mark above
    // them.
    for (const char* name : {"Sprite_win", "Sprite_frame"})
        if (Node* node = findNode(root, name))
            node->setLocalZOrder(100);
    reset();
    return true;
}

void SHHandCardNode::onExit()
{
    Node::onExit();
    // Leaving the scene drops the mouse listener, so a hand that enters again needs another
    // setSelf(true) to peek.
    _eventDispatcher->removeEventListenersForTarget(this);
}

Node* SHHandCardNode::getWinMark() const { return findNode(root, "Sprite_win"); }
Node* SHHandCardNode::getFrame() const { return findNode(root, "Sprite_frame"); }

bool SHHandCardNode::isFrameShown() const
{
    Node* frame = getFrame();
    return frame && frame->isVisible();
}

void SHHandCardNode::reset()
{
    for (int i = 0; i < getCardCount(); ++i) {
        setCard(i, 0);
        setCardVisible(i, false);
    }
    for (Node* node : {getFrame(), getWinMark()})
        if (node)
            node->setVisible(false);
    // A swap still jumping would turn the hole card up again in the next hand.
    while (Node* jumping = root ? root->getChildByTag(kSwapTag) : nullptr)
        jumping->removeFromParent();
    // Removing the jumping backs also discards the callbacks that would have cleared this flag;
    // left set, it would block every later peek.
    busy = false;
    peekEnabled = false;
}

void SHHandCardNode::fold(int count)
{
    for (int i = 0; i < count && i < getCardCount(); ++i)
        setCardFrame(i, kGivenUp);
}

void SHHandCardNode::showHandFrame(int count)
{
    const char* image = sh::frameImage(count);
    auto* frame = dynamic_cast<Sprite*>(getFrame());
    if (!image || !frame)
        return;
    // The new picture has to be set before the mark is placed, because it changes the content size
    // used below. A frame 200 wide at x 100 puts the mark at x 200.
    frame->setSpriteFrame(image);
    frame->setVisible(true);
    if (Node* mark = getWinMark()) {
        mark->setPosition(Vec2(frame->getPositionX() + frame->getContentSize().width / 2, frame->getPositionY()));
        mark->setVisible(true);
    }
}

void SHHandCardNode::swapCard(int index)
{
    Node* hole = getCardSprite(0);
    Node* card = getCardSprite(index);
    // Index 0 is refused because the hole card cannot change places with itself.
    if (index < 1 || !hole || !card)
        return;
    swapIndex = index;
    hole->setVisible(false);
    card->setVisible(false);
    auto* first = Sprite::createWithSpriteFrameName(CARD_IMAGES[0]);
    auto* second = Sprite::createWithSpriteFrameName(CARD_IMAGES[0]);
    if (!first || !second)
        return;
    // Each back starts with the scale and place of the card it stands for, then jumps to the
    // other's place.
    first->setScale(card->getScale());
    second->setScale(hole->getScale());
    first->setPosition(card->getPosition());
    second->setPosition(hole->getPosition());
    root->addChild(first, card->getLocalZOrder(), kSwapTag);
    root->addChild(second, hole->getLocalZOrder(), kSwapTag);
    busy = true;
    // The heights -30 and 30 bend the two jumps to opposite sides, so the backs do not cross on
    // one line.
    first->runAction(Sequence::create(JumpTo::create(sh::kSwapSeconds, hole->getPosition(), -30, 1),
                                      CallFunc::create([this, hole] {
                                          // The hole card comes back face down, since its old face
                                          // may no longer be right; peek asks the delegate for the
                                          // face again.
                                          setCard(0, 0);
                                          hole->setVisible(true);
                                          busy = false;
                                      }),
                                      RemoveSelf::create(), nullptr));
    second->runAction(Sequence::create(JumpTo::create(sh::kSwapSeconds, card->getPosition(), 30, 1),
                                       CallFunc::create([this, card] {
                                           card->setVisible(true);
                                           busy = false;
                                       }),
                                       RemoveSelf::create(), nullptr));
}

void SHHandCardNode::setSelf(bool self)
{
    isSelf = self;
    // Passing false leaves an earlier listener registered; peek then ignores it through isSelf.
    if (!self)
        return;
    auto* mouse = EventListenerMouse::create();
    mouse->onMouseMove = [this](EventMouse* event) { onMouseMove(Vec2(event->getCursorX(), event->getCursorY())); };
    _eventDispatcher->addEventListenerWithSceneGraphPriority(mouse, this);
}

void SHHandCardNode::onMouseMove(const Vec2& cursor)
{
    Node* hole = getCardSprite(0);
    if (!hole || !isRunning())
        return;
    const Vec2 at = root->convertToNodeSpaceAR(cursor);
    Rect area = PanelDrag::centredRect(hole);
    // The area follows the card's drawn size: 100 wide at scale 0.5 gives 50, reaching 25 to each
    // side of the card's position.
    area.size = Size(area.size.width * hole->getScaleX(), area.size.height * hole->getScaleY());
    area.origin = hole->getPosition() - Vec2(area.size.width / 2, area.size.height / 2);
    peek(area.containsPoint(at));
}

void SHHandCardNode::peek(bool face)
{
    if (busy || !peekEnabled || !isSelf)
        return;
    // A move off the card arrives with face false and turns it back down; without a delegate the
    // back is shown as well.
    setCard(0, face && delegate ? delegate->getOwnInfo().getCard(0) : 0);
}
