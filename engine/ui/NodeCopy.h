#pragma once

namespace cocos2d {

class Node;

namespace ui {
namespace nodecopy {

// Copies what every node has: name, tag, z-order, geometry, visibility, colour and opacity.
void copyNodeProperties(Node* to, const Node* from);
// A deep copy of a subtree: widgets copy themselves, sprites keep their picture, other nodes are
// copied as plain nodes (a kind that cannot be copied is logged and becomes a plain node).
Node* cloneTree(Node* model);

} // namespace nodecopy
} // namespace ui
} // namespace cocos2d
