/*
 * Searches a node tree for the first node that passes a test. The four look-ups differ only in the
 * test they hand to one recursive template, which checks a node before its children and stops at
 * the first match, or gives null.
 */
#include "ui/Helper.h"

#include "2d/Node.h"
#include "ui/Widget.h"

namespace cocos2d {
namespace ui {

namespace {

template <class Match>
Node* seek(Node* root, const Match& match)
{
    if (!root)
        return nullptr;
    if (match(root))
        return root;
    // getChildren of a scroll view lists its inner container's children.
    for (Node* child : root->getChildren())
        if (Node* found = seek(child, match))
            return found;
    return nullptr;
}

} // namespace

Widget* Helper::seekWidgetByName(Node* root, const std::string& name)
{
    // The static_cast relies on the dynamic_cast in the test: a plain node with the same name is
    // passed over and the search continues among its children.
    return static_cast<Widget*>(
        seek(root, [&](Node* n) { return n->getName() == name && dynamic_cast<Widget*>(n) != nullptr; }));
}

Widget* Helper::seekWidgetByTag(Node* root, int tag)
{
    return static_cast<Widget*>(
        seek(root, [&](Node* n) { return n->getTag() == tag && dynamic_cast<Widget*>(n) != nullptr; }));
}

Widget* Helper::seekActionWidgetByActionTag(Node* root, int tag)
{
    return static_cast<Widget*>(seek(root, [&](Node* n) {
        Widget* w = dynamic_cast<Widget*>(n);
        return w && w->getActionTag() == tag;
    }));
}

Node* Helper::seekNodeByName(Node* root, const std::string& name)
{
    return seek(root, [&](Node* n) { return n->getName() == name; });
}

} // namespace ui
} // namespace cocos2d
