#pragma once

#include <string>

namespace cocos2d {
class Node;
namespace ui {
class Button;
class Text;
} // namespace ui
} // namespace cocos2d

// Pieces shared by the boxes that sit centred over a screen and take every touch while shown.
namespace modalbox {

// Adds the dark translucent backdrop (30, 30, 30, opacity 150) as the box's next child, placed so
// that, with the box at the centre of the window, it starts at the window's bottom-left corner;
// `scale` enlarges it around its centre to cover wider windows too.
void addBackdrop(cocos2d::Node* box, float scale);

// Registers on `box` a one-by-one listener that accepts and swallows every touch, at the box's
// place in the drawing order: the box's own widgets, drawn above it, still get their touches first.
void swallowTouches(cocos2d::Node* box);

// Removes every listener registered for `box`.
void releaseTouches(cocos2d::Node* box);

// Builds "UIWarning.csb" as the box's next child and finds its "Text_context" label and the panel
// `panelName`, which it makes visible. Missing pieces are logged and left null.
struct WarningLayout {
    cocos2d::Node* root = nullptr;
    cocos2d::ui::Text* text = nullptr;
    cocos2d::Node* panel = nullptr;
};
WarningLayout addWarningLayout(cocos2d::Node* box, const char* panelName, const char* what);

// The button `name` directly under `parent`, or null (logged with `what`) when it is missing or
// of another type.
cocos2d::ui::Button* findButton(cocos2d::Node* parent, const std::string& name, const char* what);

} // namespace modalbox
