#pragma once

#include "2d/Node.h"
#include "ui/Widget.h"

#include <string>
#include <vector>

namespace cocos2d {
namespace ui {
class Text;
}
} // namespace cocos2d

// A modal message with one OK button over the owner's layer. Its tag and z-order are the first of
// 50000, 49999, ... that no child of the owner carries, so a later warning lies beneath the earlier
// ones. OK runs the owner's callback with the warning (which stays) when one was given, else
// removes the warning. While shown it swallows every touch that is not on its button.
// A server may send warnings without end, so an owner shows at most kMostShown of them: a repeat
// of a shown text with the same OK action shows nothing new, and a further one closes the oldest
// (plain ones before those whose OK leaves the screen).
class UIWarning : public cocos2d::Node {
public:
    static constexpr int kTopTag = 50000;
    static constexpr int kMostShown = 3;

    // Shows one more box, or gives the shown one with this text and OK action; null when it cannot
    // be built.
    static UIWarning* create(const std::string& text, cocos2d::Node* owner,
                             cocos2d::SEL_CallFuncN callback = nullptr);

    using cocos2d::Node::init;
    virtual bool init(const std::string& text, cocos2d::Node* owner, cocos2d::SEL_CallFuncN callback);

    void setText(const std::string& text);
    // A second button beside OK that puts `clipboardText` on the clipboard (the box stays open);
    // once per box.
    void addCopyButton(const std::string& title, const std::string& clipboardText);
    static constexpr int kCopyTag = 102;
    void setCallback(cocos2d::SEL_CallFuncN callback) { this->callback = callback; }

    void onButtonClicked(cocos2d::Ref* sender, cocos2d::ui::Widget::TouchEventType type);

    void onEnter() override;
    void onExit() override;

protected:
    UIWarning() = default;

    // The shown warnings of an owner; they hold tags within kMostShown + 1 of the top tag.
    static std::vector<UIWarning*> shownOn(cocos2d::Node* owner);
    static void makeRoom(cocos2d::Node* owner);

    cocos2d::ui::Text* contentText = nullptr;
    cocos2d::Node* layoutRoot = nullptr;
    cocos2d::Node* panel = nullptr;
    cocos2d::Node* owner = nullptr;
    cocos2d::SEL_CallFuncN callback = nullptr;
    std::string message;
    unsigned long long order = 0; // creation order, to close the oldest first
};
