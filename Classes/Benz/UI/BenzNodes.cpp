/*
 * Nodes that move over the board: the car, a flown chip with its value, and the action that turns
 * a node while moving it. Car and chip load a layout and swap in a picture, keeping the size the
 * layout gave. Each create returns an autoreleased object, so it must be added to a parent or run
 * on a node to live on.
 */
#include "Benz/UI/BenzNodes.h"

#include "Benz/BenzTrack.h"
#include "2d/Sprite.h"
#include "base/Random.h"
#include "common/NodeHelpers.h"
#include "common/ServerValues.h"
#include "common/ToString.h"
#include "common/Wheel/WheelResult.h"
#include "editor/CSLoader.h"
#include "ui/TextAtlas.h"

using namespace cocos2d;

namespace Benz {

BenzCar* BenzCar::create()
{
    return createInitialised<BenzCar>();
}

bool BenzCar::init()
{
    if (!Node::init())
        return false;
    root = CSLoader::createNode("BenzCar.csb");
    addChild(root);
    carNode = findNode(root, "Node_car");
    sprite = dynamic_cast<Sprite*>(findNode(carNode, "Sprite_car"));
    // Both bounds are inclusive, so each new car takes one of the five pictures at random.
    wheel::showFrameKeepingSize(sprite, BENZ_CAR_IMAGES[random(0, 4)]);
    return true;
}

BenzBet* BenzBet::create(int picture)
{
    auto* bet = new BenzBet();
    if (bet->initBet(picture)) {
        bet->autorelease();
        return bet;
    }
    delete bet;
    return nullptr;
}

bool BenzBet::initBet(int picture)
{
    if (!Node::init())
        return false;
    root = CSLoader::createNode("BenzBet.csb");
    addChild(root);
    chip = dynamic_cast<Sprite*>(findNode(root, "Sprite_bet"));
    label = dynamic_cast<ui::TextAtlas*>(findNode(root, "AtlasLabel_num"));
    const std::string name = chipImage(picture);
    // A picture outside 1 to 7 has no name; the chip then keeps the layout's own image.
    if (!name.empty())
        wheel::showFrameKeepingSize(chip, name);
    carryText(chip, label); // the chip's caption keeps clear of its value
    // A stand-in chip takes a pale tint as often as a dark one; darkened, it keeps its white value
    // readable on any area.
    if (chip && chip->isPlaceholder())
        chip->setColor(Color3B(128, 128, 128));
    return true;
}

void BenzBet::setValue(float value)
{
    if (label)
        label->setString(amountText(static_cast<double>(value)));
}

// Box covering chip and value in this node's own coordinates. Set the value first, since the
// label's box depends on its text.
Rect BenzBet::footprint() const
{
    if (!root)
        return Rect::ZERO;
    Rect covered = chip ? chip->getBoundingBox() : Rect::ZERO;
    if (label) {
        Node* holder = label->getParent();
        Rect value = label->getBoundingBox();
        // The label may be nested deeper than the chip, so its box is carried up through each
        // parent until it is in root's space, where the chip's box is taken to be.
        for (; holder && holder != root; holder = holder->getParent())
            value = RectApplyAffineTransform(value, holder->getNodeToParentAffineTransform());
        // Without a chip the value's box stands alone; a union with the zero rectangle would
        // stretch it to the origin.
        covered = chip ? covered.unionWithRect(value) : value;
    }
    return RectApplyAffineTransform(covered, root->getNodeToParentAffineTransform());
}

MoveToCirclePoint* MoveToCirclePoint::create(float seconds, const Vec2& target, const Vec2& centre, float offset)
{
    auto* move = new MoveToCirclePoint();
    if (move->initWithDuration(seconds, target)) {
        move->centre = centre;
        move->offset = offset;
        move->autorelease();
        return move;
    }
    delete move;
    return nullptr;
}

void MoveToCirclePoint::update(float t)
{
    MoveTo::update(t);
    // Must follow the move, because the heading is taken from the new position. A node directly
    // left of the centre heads 90 degrees; an offset of -90 turns it straight up.
    if (Node* node = getTarget())
        node->setRotation(headingTo(node->getPosition(), centre) + offset);
}

// Without this override a copy would be a plain MoveTo that no longer turns the node.
MoveToCirclePoint* MoveToCirclePoint::clone() const
{
    return create(getDuration(), _targetPosition, centre, offset);
}

} // namespace Benz
