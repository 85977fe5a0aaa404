#pragma once

#include <string>

namespace cocos2d {

class Node;

namespace ui {

class Widget;

// Look-ups through a whole subtree (the root included), depth first in child order.
class Helper {
public:
    static Widget* seekWidgetByName(Node* root, const std::string& name);
    static Widget* seekWidgetByTag(Node* root, int tag);
    static Widget* seekActionWidgetByActionTag(Node* root, int tag);
    // Any node, not only widgets.
    static Node* seekNodeByName(Node* root, const std::string& name);
};

} // namespace ui
} // namespace cocos2d
