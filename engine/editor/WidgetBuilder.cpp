#include "editor/LayoutBuilder.h"

namespace cocos2d {
namespace editor {

Node* createWidgetNode(const NodeDesc&) { return nullptr; }

} // namespace editor
} // namespace cocos2d
