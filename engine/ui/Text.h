#pragma once

#include <string>

#include "base/Types.h"
#include "renderer/FontCache.h"
#include "ui/Widget.h"

namespace cocos2d {

class Label;

namespace ui {

// A TrueType text. Its content size always fits the text (several lines when it holds line
// breaks), unless a text area size is set: then the text is laid out and aligned inside that box.
class Text : public Widget {
public:
    static Text* create();
    static Text* create(const std::string& text, const std::string& fontName, float fontSize);
    bool init() override;
    virtual bool init(const std::string& text, const std::string& fontName, float fontSize);

    void setString(const std::string& text);
    const std::string& getString() const;
    // Characters, not bytes.
    ssize_t getStringLength() const;
    // Older names.
    void setText(const std::string& text) { setString(text); }
    const std::string& getStringValue() const { return getString(); }

    void setFontSize(float size);
    float getFontSize() const { return _fontSize; }
    void setFontName(const std::string& name);
    const std::string& getFontName() const { return _fontName; }
    void setTextColor(const Color4B& color);
    const Color4B& getTextColor() const { return _textColor; }

    // A zero size goes back to fitting the text.
    void setTextAreaSize(const Size& size);
    const Size& getTextAreaSize() const { return _textAreaSize; }
    void setTextHorizontalAlignment(TextHAlignment alignment);
    TextHAlignment getTextHorizontalAlignment() const { return _hAlignment; }
    void setTextVerticalAlignment(TextVAlignment alignment);
    TextVAlignment getTextVerticalAlignment() const { return _vAlignment; }

    void enableOutline(const Color4B& color, int size = 1);
    void enableShadow(const Color4B& color = Color4B(0, 0, 0, 128), const Size& offset = Size(2, -2), int blur = 0);
    void disableEffect();
    void setTouchScaleChangeEnabled(bool enabled) { _touchScaleChangeEnabled = enabled; }
    bool isTouchScaleChangeEnabled() const { return _touchScaleChangeEnabled; }

    // A size set from outside is taken as the text area only after ignoreContentAdaptWithSize(false).
    void setContentSize(const Size& size) override;
    void ignoreContentAdaptWithSize(bool ignore) override;
    Size getAutoRenderSize() const;
    Size getVirtualRendererSize() const override;
    Node* getVirtualRenderer() override;
    std::string getDescription() const override { return "Label"; }

protected:
    Text() = default;
    void onSizeChanged() override;
    void onFlipChanged() override;
    Widget* createCloneInstance() override;
    void copySpecialProperties(Widget* model) override;

private:
    void refresh();

    Label* _label = nullptr;
    std::string _fontName;
    float _fontSize = 10.0f;
    Color4B _textColor = Color4B::WHITE;
    Size _textAreaSize;
    TextHAlignment _hAlignment = TextHAlignment::LEFT;
    TextVAlignment _vAlignment = TextVAlignment::TOP;
    bool _touchScaleChangeEnabled = false;
};

} // namespace ui
} // namespace cocos2d
