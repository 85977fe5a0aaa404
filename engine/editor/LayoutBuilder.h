#pragma once
#include "editor/LayoutDescription.h"

#include <functional>
#include <string>
#include <vector>

namespace cocos2d {
class Node;

namespace editor {

// Loads the sprite sheets a layout names into the frame cache (each sheet once).
void loadSheets(const std::vector<SheetDesc>& sheets);

// Turns a layout description into nodes. Nested layouts (ProjectNode) come from `nested`, which
// returns a fresh node (never null) for a layout file.
class LayoutBuilder {
public:
    using NestedLoader = std::function<Node*(const std::string& file)>;

    explicit LayoutBuilder(NestedLoader nested) : _nested(std::move(nested)) {}

    // An autoreleased node tree.
    Node* build(const NodeDesc& desc) const;

private:
    Node* create(const NodeDesc& desc) const;
    static void applyCommon(Node* node, const NodeDesc& desc);

    NestedLoader _nested;
};

// The widget node of a description (Button, Text, ..., ListView) with its own properties set,
// or null for the other types. Defined with the widgets.
Node* createWidgetNode(const NodeDesc& desc);
// What a widget takes after its size and place are set: flips and a scroll view's inner size.
void finishWidgetNode(Node* node, const NodeDesc& desc);
// Shows a picture on an image view; false for other nodes.
bool showWidgetImage(Node* node, const ImageRef& image);

} // namespace editor
} // namespace cocos2d
