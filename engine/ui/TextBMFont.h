#pragma once

#include <string>

#include "ui/LabelWidget.h"

namespace cocos2d {
namespace ui {

// Text in a bitmap font (.fnt). The content size is the text's; a missing font file falls back to
// a TrueType rendering so the text stays readable.
class TextBMFont : public LabelWidget {
public:
    static TextBMFont* create();
    static TextBMFont* create(const std::string& text, const std::string& filename);
    bool init() override;

    void setFntFile(const std::string& fileName);
    const std::string& getFntFile() const { return _fntFile; }
    void setText(const std::string& value) { setString(value); }
    ssize_t getStringLength() const;

    std::string getDescription() const override { return "TextBMFont"; }

protected:
    TextBMFont() = default;
    void onSizeChanged() override;
    void onFlipChanged() override;
    Widget* createCloneInstance() override;
    void copySpecialProperties(Widget* model) override;

private:
    void rebuild();

    std::string _fntFile;
};

} // namespace ui
} // namespace cocos2d
