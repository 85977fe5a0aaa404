#pragma once

#include "2d/Node.h"
#include "ui/Widget.h"

#include <string>

namespace cocos2d {
namespace ui {
class ScrollView;
class Text;
} // namespace ui
} // namespace cocos2d

// The modal announcement board: a box with a scrolling text, wrapped to the width of its scroll
// view, and a close button. A child of its owner with tag and z-order 45000, at most one per owner;
// while shown it swallows every touch that is not on its own widgets.
class UIGonggao : public cocos2d::Node {
public:
    static constexpr int kTag = 45000;
    static constexpr int kZOrder = 45000;
    // Lines shorter than this many bytes are never measured.
    static constexpr size_t kUnmeasuredBytes = 39;
    static constexpr float kWrapMargin = 20.0f;

    // Gives the owner's open board the text, else opens a board. False only without an owner.
    static bool show(const std::string& text, cocos2d::Node* owner);

    using cocos2d::Node::init;
    virtual bool init(const std::string& text, cocos2d::Node* owner);

    // Wraps the text to the scroll view's width and shows it from the top.
    void setText(const std::string& text);
    void onCloseClicked(cocos2d::Ref* sender, cocos2d::ui::Widget::TouchEventType type);

    void onEnter() override;
    void onExit() override;

    // The text broken into lines no wider than `limit` (in the board's font at `fontSize`), as the
    // board shows it; breaks fall only after whole UTF-8 characters.
    static std::string wrap(const std::string& text, float fontSize, float limit);

protected:
    UIGonggao() = default;

    cocos2d::ui::Text* contentText = nullptr;
    cocos2d::Node* layoutRoot = nullptr;
    cocos2d::ui::ScrollView* scrollView = nullptr;
};
