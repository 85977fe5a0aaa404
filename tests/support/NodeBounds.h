#pragma once
// Where nodes are drawn, for layout checks: a node's world box is its own content rectangle
// joined with those of its visible descendants, in world (design) coordinates, so a hand of card
// sprites or a list of lines counts as one box.  Boxes that merely touch do not overlap.
#include "2d/Node.h"
#include "math/Geometry.h"

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

namespace nodebounds {

struct Box {
    std::string name;
    cocos2d::Rect rect;
};

// The middle of the content rectangle of `node`, in world coordinates: where a finger taps it.
inline cocos2d::Vec2 worldCentre(const cocos2d::Node* node)
{
    const cocos2d::Size size = node->getContentSize();
    return node->convertToWorldSpace(cocos2d::Vec2(size.width / 2, size.height / 2));
}

// The world box of the content rectangle of `node` alone.
inline cocos2d::Rect ownWorldRect(const cocos2d::Node* node)
{
    const cocos2d::Size size = node->getContentSize();
    const cocos2d::Vec2 corners[4] = {node->convertToWorldSpace(cocos2d::Vec2(0, 0)),
                                      node->convertToWorldSpace(cocos2d::Vec2(size.width, 0)),
                                      node->convertToWorldSpace(cocos2d::Vec2(0, size.height)),
                                      node->convertToWorldSpace(cocos2d::Vec2(size.width, size.height))};
    float minX = corners[0].x, maxX = corners[0].x, minY = corners[0].y, maxY = corners[0].y;
    for (const cocos2d::Vec2& c : corners) {
        minX = std::min(minX, c.x);
        maxX = std::max(maxX, c.x);
        minY = std::min(minY, c.y);
        maxY = std::max(maxY, c.y);
    }
    return cocos2d::Rect(minX, minY, maxX - minX, maxY - minY);
}

// Joins into `out` the boxes of `node` and its visible descendants that have an area; `found`
// tells whether any has.  A hidden node draws nothing, and neither do its children.
inline bool collectWorldBounds(const cocos2d::Node* node, cocos2d::Rect& out, bool& found)
{
    if (!node || !node->isVisible())
        return found;
    const cocos2d::Size size = node->getContentSize();
    if (size.width > 0 && size.height > 0) {
        const cocos2d::Rect own = ownWorldRect(node);
        out = found ? out.unionWithRect(own) : own;
        found = true;
    }
    for (const cocos2d::Node* child : node->getChildren())
        collectWorldBounds(child, out, found);
    return found;
}

inline bool worldBounds(const cocos2d::Node* node, cocos2d::Rect& out)
{
    bool found = false;
    return collectWorldBounds(node, out, found);
}

// The own box of every visible node with an area in the tree of `node`, each under its name.
inline void collectVisibleBoxes(const cocos2d::Node* node, std::vector<Box>& boxes)
{
    if (!node || !node->isVisible())
        return;
    const cocos2d::Size size = node->getContentSize();
    if (size.width > 0 && size.height > 0)
        boxes.push_back({node->getName(), ownWorldRect(node)});
    for (const cocos2d::Node* child : node->getChildren())
        collectVisibleBoxes(child, boxes);
}

inline std::vector<Box> visibleBoxes(const cocos2d::Node* node)
{
    std::vector<Box> boxes;
    collectVisibleBoxes(node, boxes);
    return boxes;
}

inline bool contains(const cocos2d::Rect& outer, const cocos2d::Rect& inner)
{
    return inner.getMinX() >= outer.getMinX() && inner.getMaxX() <= outer.getMaxX() && inner.getMinY() >= outer.getMinY() &&
           inner.getMaxY() <= outer.getMaxY();
}

// The box of a visible node under its name; nothing for a missing, hidden or empty node (it can
// cover nothing).
inline void addBox(std::vector<Box>& boxes, const std::string& name, const cocos2d::Node* node)
{
    cocos2d::Rect rect;
    if (worldBounds(node, rect))
        boxes.push_back({name, rect});
}

inline bool overlap(const cocos2d::Rect& a, const cocos2d::Rect& b)
{
    return a.getMinX() < b.getMaxX() && b.getMinX() < a.getMaxX() && a.getMinY() < b.getMaxY() &&
           b.getMinY() < a.getMaxY();
}

inline std::string describe(const Box& box)
{
    std::ostringstream out;
    out << box.name << " [" << box.rect.getMinX() << ".." << box.rect.getMaxX() << " x " << box.rect.getMinY() << ".."
        << box.rect.getMaxY() << "]";
    return out.str();
}

// Every pair of one box of `a` and one of `b` that overlap, one line each ("A overlaps B").
inline std::vector<std::string> overlapsBetween(const std::vector<Box>& a, const std::vector<Box>& b)
{
    std::vector<std::string> found;
    for (const Box& x : a)
        for (const Box& y : b)
            if (overlap(x.rect, y.rect))
                found.push_back(describe(x) + " overlaps " + describe(y));
    return found;
}

// Every pair of boxes of one set that overlap.
inline std::vector<std::string> overlapsWithin(const std::vector<Box>& boxes)
{
    std::vector<std::string> found;
    for (size_t i = 0; i < boxes.size(); ++i)
        for (size_t j = i + 1; j < boxes.size(); ++j)
            if (overlap(boxes[i].rect, boxes[j].rect))
                found.push_back(describe(boxes[i]) + " overlaps " + describe(boxes[j]));
    return found;
}

// The node and all its descendants: what a table holds, for checks that nothing piles up.
inline int countNodes(const cocos2d::Node* node)
{
    int count = 1;
    for (const cocos2d::Node* child : node->getChildren())
        count += countNodes(child);
    return count;
}

} // namespace nodebounds
