#pragma once

#include "2d/Node.h"
#include "ui/TextField.h"

#include <string>

namespace cocos2d {
class Action;
class Sprite;
} // namespace cocos2d

// A blinking caret that follows one single-line text field while it has the keyboard, and keeps
// the field's content to ASCII letters and digits.  Add it to the field's parent.
class CursorTextField : public cocos2d::Node {
public:
    static CursorTextField* create(cocos2d::ui::TextField* target, const std::string& fontName, int fontSize);
    bool init(cocos2d::ui::TextField* target, const std::string& fontName, int fontSize);

    virtual bool isPasswordMode() { return passwordMode; }
    virtual void setPasswordMode(bool value) { passwordMode = value; }

    bool isFocused() const { return focused; }
    void attachWithIME();
    // Cleans the field's text and returns the caret's x in the field's parent space.
    int getCursorX();
    cocos2d::Sprite* getCursor() const { return cursor; }

    // Only ASCII letters and digits of `text`, in their order.
    static std::string keepLettersAndDigits(const std::string& text);

private:
    using cocos2d::Node::init;
    void setTarget(cocos2d::ui::TextField* target, const std::string& fontName, int fontSize);
    void initCursor();
    void onTextFieldEvent(cocos2d::Ref* sender, cocos2d::ui::TextField::EventType type);
    void updateCursor();
    float measure(const std::string& text) const;

    bool passwordMode = false;
    cocos2d::ui::TextField* target = nullptr;
    std::string fontName;
    int fontSize = 0;
    cocos2d::Sprite* cursor = nullptr;
    cocos2d::Action* blinkAction = nullptr;
    bool focused = false;
};
