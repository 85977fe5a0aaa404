#pragma once
// The size of a scene's tree, for tests that check that something does not grow.
#include "2d/Node.h"

// The node and all its descendants.
inline int countNodes(const cocos2d::Node* node)
{
    int count = 1;
    for (const cocos2d::Node* child : node->getChildren())
        count += countNodes(child);
    return count;
}
