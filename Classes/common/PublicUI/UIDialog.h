#pragma once

#include "2d/Node.h"
#include "ui/Widget.h"

#include <string>

namespace cocos2d {
namespace ui {
class Text;
}
} // namespace cocos2d

// A modal question with OK and cancel over the owner's layer: z-order 30000 (29999 when a dialog
// is already open), tag 999. OK (the button with tag 100) runs the owner's callback with the dialog
// and leaves the dialog on screen; cancel, or OK without a callback, removes it. While shown it
// swallows every touch that is not on its own buttons.
class UIDialog : public cocos2d::Node {
public:
    static constexpr int kTag = 999;
    static constexpr int kZOrder = 30000;
    static constexpr int kOkTag = 100;

    // Reuses the owner's open dialog (new text and callback, same place), else creates one.
    static UIDialog* show(const std::string& text, cocos2d::Node* owner, cocos2d::SEL_CallFuncN callback);
    // Always a new dialog; null when it cannot be built.
    static UIDialog* create(const std::string& text, cocos2d::Node* owner, cocos2d::SEL_CallFuncN callback);

    using cocos2d::Node::init;
    virtual bool init(const std::string& text, cocos2d::Node* owner, cocos2d::SEL_CallFuncN callback);

    void setText(const std::string& text);
    void setCallback(cocos2d::SEL_CallFuncN callback) { this->callback = callback; }

    void onButtonClicked(cocos2d::Ref* sender, cocos2d::ui::Widget::TouchEventType type);

    void onEnter() override;
    void onExit() override;

protected:
    UIDialog() = default;

    cocos2d::ui::Text* contentText = nullptr;
    cocos2d::Node* layoutRoot = nullptr;
    cocos2d::Node* panel = nullptr;
    cocos2d::Node* owner = nullptr;
    cocos2d::SEL_CallFuncN callback = nullptr;
};
