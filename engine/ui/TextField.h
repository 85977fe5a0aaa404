#pragma once

#include <functional>
#include <string>

#include "base/IMEDelegate.h"
#include "base/Types.h"
#include "renderer/FontCache.h"
#include "ui/Widget.h"

namespace cocos2d {

class Label;

namespace ui {

// A one-line text input. A click on it gives it the keyboard; at most one field holds the keyboard
// at a time, so attaching one detaches the one that held it. Typed text and backspaces arrive from
// the IME dispatcher while it holds the keyboard. Events: ATTACH_WITH_IME and DETACH_WITH_IME when
// it gains or loses the keyboard, INSERT_TEXT after typed text was added, DELETE_BACKWARD after a
// character was removed. setString changes the text silently. Control characters are not taken.
class TextField : public Widget, public IMEDelegate {
public:
    enum class EventType { ATTACH_WITH_IME, DETACH_WITH_IME, INSERT_TEXT, DELETE_BACKWARD };
    typedef std::function<void(Ref*, EventType)> ccTextFieldCallback;

    static TextField* create();
    static TextField* create(const std::string& placeholder, const std::string& fontName, float fontSize);
    bool init() override;
    ~TextField() override;

    // Replaces any earlier callback.
    void addEventListener(const ccTextFieldCallback& callback);

    void setString(const std::string& text);
    const std::string& getString() const { return _text; }
    // Characters, not bytes.
    int getStringLength() const;
    void setText(const std::string& text) { setString(text); }
    const std::string& getStringValue() const { return _text; }

    void setPlaceHolder(const std::string& placeholder);
    const std::string& getPlaceHolder() const { return _placeholder; }
    void setPlaceHolderColor(const Color3B& color);
    void setPlaceHolderColor(const Color4B& color);
    const Color4B& getPlaceHolderColor() const { return _placeholderColor; }
    void setTextColor(const Color4B& color);
    const Color4B& getTextColor() const { return _textColor; }
    void setFontSize(float size);
    float getFontSize() const { return _fontSize; }
    void setFontName(const std::string& name);
    const std::string& getFontName() const { return _fontName; }

    // Limit in characters; longer text is cut, typing stops at the limit.
    void setMaxLengthEnabled(bool enabled);
    bool isMaxLengthEnabled() const { return _maxLengthEnabled; }
    void setMaxLength(int length);
    int getMaxLength() const { return _maxLength; }

    // Shows one style character (default "*") per character of the text.
    void setPasswordEnabled(bool enabled);
    bool isPasswordEnabled() const { return _passwordEnabled; }
    void setPasswordStyleText(const char* styleText);
    const std::string& getPasswordStyleText() const { return _passwordStyle; }

    void setTextAreaSize(const Size& size);
    void setTextHorizontalAlignment(TextHAlignment alignment);
    TextHAlignment getTextHorizontalAlignment() const { return _hAlignment; }
    void setTextVerticalAlignment(TextVAlignment alignment);
    TextVAlignment getTextVerticalAlignment() const { return _vAlignment; }
    // Kept for layouts; the caret is the owner's to draw.
    void setCursorEnabled(bool enabled) { _cursorEnabled = enabled; }
    bool isCursorEnabled() const { return _cursorEnabled; }
    void setTouchSize(const Size& size) { _touchSize = size; }
    Size getTouchSize() const { return _touchSize; }
    void setTouchAreaEnabled(bool enabled) { _touchAreaEnabled = enabled; }

    // Keyboard.
    bool attachWithIME() override;
    bool detachWithIME() override;
    bool getAttachWithIME() const { return isAttachedWithIME(); }
    void insertText(const char* text, size_t length) override;
    void deleteBackward() override;
    const std::string& getContentText() override { return _text; }
    void didAttachWithIME() override;
    void didDetachWithIME() override;

    bool hitTest(const Vec2& worldPoint) const override;
    void onExit() override;
    Size getVirtualRendererSize() const override;
    Node* getVirtualRenderer() override;
    std::string getDescription() const override { return "TextField"; }

protected:
    TextField() = default;
    void releaseUpEvent() override;
    void onSizeChanged() override;
    Widget* createCloneInstance() override;
    void copySpecialProperties(Widget* model) override;

private:
    void refresh();
    void fire(EventType type);
    std::string displayText() const;
    std::string clipped(const std::string& text) const;

    Label* _label = nullptr;
    std::string _text;
    std::string _placeholder;
    std::string _fontName;
    float _fontSize = 20.0f;
    Color4B _textColor = Color4B::WHITE;
    Color4B _placeholderColor = Color4B(166, 166, 166, 255);
    bool _maxLengthEnabled = false;
    int _maxLength = 10;
    bool _passwordEnabled = false;
    std::string _passwordStyle = "*";
    Size _textAreaSize;
    TextHAlignment _hAlignment = TextHAlignment::LEFT;
    TextVAlignment _vAlignment = TextVAlignment::TOP;
    bool _cursorEnabled = false;
    bool _touchAreaEnabled = false;
    Size _touchSize;
    ccTextFieldCallback _eventCallback;
};

} // namespace ui
} // namespace cocos2d
