/*
 * Builds a node tree from a parsed description, depth first. For each description, build creates
 * the node, applies the common properties, lets the widget code finish, and only then builds and
 * attaches the children. Sheets are loaded by a separate function, which has to run first if
 * pictures are to be found among their frames.
 */
#include "editor/LayoutBuilder.h"

#include "2d/Layer.h"
#include "2d/Node.h"
#include "2d/Sprite.h"
#include "2d/SpriteFrameCache.h"
#include "base/ccLog.h"
#include "editor/ImageSource.h"

namespace cocos2d {
namespace editor {

void loadSheets(const std::vector<SheetDesc>& sheets)
{
    SpriteFrameCache* cache = SpriteFrameCache::getInstance();
    for (const SheetDesc& sheet : sheets) {
        // Sheets are recognised by frame list alone, so a loaded list is skipped even if this
        // entry names another texture.
        if (cache->isSpriteFramesWithFileLoaded(sheet.plist))
            continue;
        if (sheet.texture.empty())
            cache->addSpriteFramesWithFile(sheet.plist);
        else
            cache->addSpriteFramesWithFile(sheet.plist, sheet.texture);
    }
}

Node* LayoutBuilder::create(const NodeDesc& desc) const
{
    switch (desc.type) {
    case NodeType::Node:
        return Node::create();
    case NodeType::Layer:
        return Layer::create();
    case NodeType::Sprite: {
        Sprite* sprite = Sprite::create();
        if (sprite && !desc.image.empty())
            showImage(sprite, desc.image);
        return sprite;
    }
    case NodeType::ProjectNode:
        return _nested(desc.file);
    default:
        break;
    }
    // The remaining types are widgets; a null result falls back to a plain node.
    if (Node* widget = createWidgetNode(desc))
        return widget;
    return Node::create();
}

// Unset fields are skipped, so the node keeps its own defaults. For a ProjectNode, this overrides
// values on the nested layout's root.
void LayoutBuilder::applyCommon(Node* node, const NodeDesc& desc)
{
    if (!desc.name.empty())
        node->setName(desc.name);
    if (desc.tag)
        node->setTag(*desc.tag);
    if (desc.anchor)
        node->setAnchorPoint(*desc.anchor);
    if (desc.size)
        node->setContentSize(*desc.size);
    if (desc.position)
        node->setPosition(*desc.position);
    if (desc.scale) {
        node->setScaleX(desc.scale->x);
        node->setScaleY(desc.scale->y);
    }
    if (desc.rotation)
        node->setRotation(*desc.rotation);
    if (desc.cascadeOpacity)
        node->setCascadeOpacityEnabled(*desc.cascadeOpacity);
    if (desc.cascadeColor)
        node->setCascadeColorEnabled(*desc.cascadeColor);
    // The parser limits opacity to 0..255, so the cast keeps the value.
    if (desc.opacity)
        node->setOpacity(static_cast<GLubyte>(*desc.opacity));
    if (desc.color)
        node->setColor(*desc.color);
    if (desc.visible)
        node->setVisible(*desc.visible);
    if (auto* sprite = dynamic_cast<Sprite*>(node)) {
        if (desc.flipX)
            sprite->setFlippedX(*desc.flipX);
        if (desc.flipY)
            sprite->setFlippedY(*desc.flipY);
    }
}

Node* LayoutBuilder::build(const NodeDesc& desc) const
{
    Node* node = create(desc);
    if (!node) {
        log("CSLoader: could not create a node \"%s\"", desc.name.c_str());
        // An empty node stands in, so the children still have a parent.
        node = Node::create();
    }
    applyCommon(node, desc);
    finishWidgetNode(node, desc);
    for (const NodeDesc& childDesc : desc.children) {
        Node* child = build(childDesc);
        // z takes effect here, through the parent, so the top description's z is not used.
        node->addChild(child, childDesc.z.value_or(0));
    }
    return node;
}

} // namespace editor
} // namespace cocos2d
