/*
 * Builds a deep copy of a node subtree by recursion. For each node, cloneTree has copyOne make a
 * node of a matching kind, then puts the common properties and the size on it and adds copies of
 * the children. Widgets are the exception: their own clone() yields a finished subtree, so the
 * walk stops there. A null result means that nothing was copied for that node.
 */
#include "ui/NodeCopy.h"

#include <typeinfo>

#include "2d/Label.h"
#include "2d/Layer.h"
#include "2d/Sprite.h"
#include "2d/SpriteFrame.h"
#include "base/ccLog.h"
#include "ui/Widget.h"

namespace cocos2d {
namespace ui {
namespace nodecopy {

void copyNodeProperties(Node* to, const Node* from)
{
    to->setName(from->getName());
    to->setTag(from->getTag());
    to->setLocalZOrder(from->getLocalZOrder());
    to->setAnchorPoint(from->getAnchorPoint());
    to->setIgnoreAnchorPointForPosition(from->isIgnoreAnchorPointForPosition());
    to->setPosition(from->getPosition());
    to->setScaleX(from->getScaleX());
    to->setScaleY(from->getScaleY());
    to->setRotationSkewX(from->getRotationSkewX());
    to->setRotationSkewY(from->getRotationSkewY());
    to->setSkewX(from->getSkewX());
    to->setSkewY(from->getSkewY());
    to->setVisible(from->isVisible());
    to->setCascadeOpacityEnabled(from->isCascadeOpacityEnabled());
    to->setCascadeColorEnabled(from->isCascadeColorEnabled());
    to->setOpacity(from->getOpacity());
    to->setColor(from->getColor());
}

namespace {

Node* copyOne(Node* model)
{
    if (Widget* widget = dynamic_cast<Widget*>(model))
        return widget->clone(); // copies its own subtree
    if (Label* label = dynamic_cast<Label*>(model)) {
        Label* copy = Label::createWithTTF(label->getString(), label->getFontName(), label->getFontSize(),
                                           label->getDimensions(), label->getHorizontalAlignment(),
                                           label->getVerticalAlignment());
        if (copy)
            copy->setTextColor(label->getTextColor());
        return copy;
    }
    if (Sprite* sprite = dynamic_cast<Sprite*>(model)) {
        Sprite* copy = nullptr;
        // A sprite without a frame, or whose frame yields no sprite, still becomes an empty
        // sprite, so the flips and the blending below have a target.
        if (SpriteFrame* frame = sprite->getSpriteFrame())
            copy = Sprite::createWithSpriteFrame(frame);
        if (!copy)
            copy = Sprite::create();
        if (copy) {
            copy->setFlippedX(sprite->isFlippedX());
            copy->setFlippedY(sprite->isFlippedY());
            copy->setBlendFunc(sprite->getBlendFunc());
        }
        return copy;
    }
    if (LayerColor* layer = dynamic_cast<LayerColor*>(model))
        return LayerColor::create(Color4B(layer->getColor(), layer->getOpacity()), layer->getContentSize().width,
                                  layer->getContentSize().height);
    // Compares exact types, because a dynamic_cast to Node would succeed for every subclass and
    // could not tell them from a plain node.
    if (typeid(*model) != typeid(Node))
        log("clone: a %s is copied as a plain node", model->getDescription().c_str());
    return Node::create();
}

} // namespace

Node* cloneTree(Node* model)
{
    if (!model)
        return nullptr;
    Node* copy = copyOne(model);
    if (!copy)
        return nullptr;
    // A cloned widget must leave here: going on would add a second copy of its children to it.
    if (dynamic_cast<Widget*>(model))
        return copy;
    copyNodeProperties(copy, model);
    copy->setContentSize(model->getContentSize());
    for (Node* child : model->getChildren()) {
        Node* childCopy = cloneTree(child);
        // A child that could not be copied is left out, and its siblings are still copied.
        if (childCopy)
            copy->addChild(childCopy, child->getLocalZOrder(), child->getTag());
    }
    return copy;
}

} // namespace nodecopy
} // namespace ui
} // namespace cocos2d
