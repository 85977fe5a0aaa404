/*
 * Loads a layout's node and timeline, names two frame ranges of the timeline as clips, and later
 * shows the node and starts the opening clip by name.
 */
#include "common/GrabTable/GrabEffect.h"

#include "editor/ActionTimeline.h"
#include "editor/CSLoader.h"

using namespace cocos2d;

void GrabEffect::load(Node* parent, const char* file, const Clips& clips, const Vec2& position)
{
    node = CSLoader::createNode(file);
    timeline = CSLoader::createTimeline(file);
    if (!node || !parent)
        return;
    parent->addChild(node);
    node->setPosition(position);
    if (timeline) {
        timeline->addAnimationInfo("kaishi", clips.openFirst, clips.openLast);
        timeline->addAnimationInfo("jieshu", clips.closeFirst, clips.closeLast);
        // The node must run the timeline as an action, or `play` would advance no frames.
        node->runAction(timeline);
    }
}

void GrabEffect::setVisible(bool visible)
{
    if (node)
        node->setVisible(visible);
}

bool GrabEffect::isVisible() const { return node && node->isVisible(); }

void GrabEffect::play()
{
    setVisible(true);
    if (timeline)
        timeline->play("kaishi", false);
}
