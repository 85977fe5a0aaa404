#pragma once

#include <string>

#include "ui/Widget.h"

namespace cocos2d {

class Label;

namespace ui {

// Text in a bitmap font (.fnt). The content size is the text's; a missing font file falls back to
// a TrueType rendering so the text stays readable.
class TextBMFont : public Widget {
public:
    static TextBMFont* create();
    static TextBMFont* create(const std::string& text, const std::string& filename);
    bool init() override;

    void setFntFile(const std::string& fileName);
    const std::string& getFntFile() const { return _fntFile; }
    void setString(const std::string& value);
    const std::string& getString() const { return _text; }
    void setText(const std::string& value) { setString(value); }
    const std::string& getStringValue() const { return _text; }
    ssize_t getStringLength() const;

    Size getVirtualRendererSize() const override;
    Node* getVirtualRenderer() override;
    std::string getDescription() const override { return "TextBMFont"; }

protected:
    TextBMFont() = default;
    void onSizeChanged() override;
    void onFlipChanged() override;
    Widget* createCloneInstance() override;
    void copySpecialProperties(Widget* model) override;

private:
    void rebuild();

    Label* _label = nullptr;
    std::string _fntFile;
    std::string _text;
};

} // namespace ui
} // namespace cocos2d
