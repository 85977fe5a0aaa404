#pragma once
// Small helpers every table uses to build nodes and read its layouts.
#include <cstddef>
#include <string>

namespace cocos2d {
class Node;
}

// Constructs, runs init and hands the node to the reference counting; null when init fails.
template <class T> T* createInitialised()
{
    T* node = new T();
    if (node->init()) {
        node->autorelease();
        return node;
    }
    delete node;
    return nullptr;
}

// Formats with printf rules into a buffer of `size` bytes: longer text is cut there, before any
// UTF-8 character that does not fit whole.
std::string formatCut(size_t size, const char* format, ...);
// Formats with printf rules; the text is as long as it needs to be.
std::string formatText(const char* format, ...);
// Looks a node up by name anywhere below `root`.
cocos2d::Node* findNode(cocos2d::Node* root, const std::string& name);
// Looks a node up by tag anywhere below `root` (nearest first).
cocos2d::Node* findByTag(cocos2d::Node* root, int tag);
// Makes `text`, laid over `picture` by a layout as its sibling, a child of the picture where it
// stays on screen: the picture then carries the text (a chip its value), and a stand-in drawn for
// the picture keeps its caption clear of it. Nothing happens when either is missing or the text
// is the picture's already.
void carryText(cocos2d::Node* picture, cocos2d::Node* text);
// findNode cast to a type; null when missing or of another type.
template <class T> T* findNodeAs(cocos2d::Node* root, const std::string& name)
{
    return dynamic_cast<T*>(findNode(root, name));
}
