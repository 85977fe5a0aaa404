/*
 * Shows a widget's text with a bitmap font label, or a TrueType one while no font file is set.
 * init, setFntFile and copying all end in rebuild, which creates an empty label and passes it to
 * replaceLabel. The size and flip hooks then centre and mirror whichever label is current.
 */
#include "ui/TextBMFont.h"

#include "2d/Label.h"
#include "ui/Utf8.h"

namespace cocos2d {
namespace ui {

TextBMFont* TextBMFont::create()
{
    TextBMFont* text = new TextBMFont();
    if (text->init()) {
        text->autorelease();
        return text;
    }
    delete text;
    return nullptr;
}

TextBMFont* TextBMFont::create(const std::string& text, const std::string& filename)
{
    TextBMFont* label = create();
    if (label) {
        // Stored before setFntFile so that the text is already in place when rebuild replaces the
        // label.
        label->_text = text;
        label->setFntFile(filename);
    }
    return label;
}

bool TextBMFont::init()
{
    if (!LabelWidget::init())
        return false;
    rebuild();
    return _label != nullptr;
}

void TextBMFont::setFntFile(const std::string& fileName)
{
    _fntFile = fileName;
    rebuild();
}

ssize_t TextBMFont::getStringLength() const { return static_cast<ssize_t>(utf8::length(_text)); }

void TextBMFont::rebuild()
{
    Label* label = _fntFile.empty() ? Label::createWithTTF("", "", 20.0f) : Label::createWithBMFont(_fntFile, "");
    replaceLabel(label);
}

void TextBMFont::onSizeChanged()
{
    if (_label)
        _label->setPosition(_contentSize.width / 2, _contentSize.height / 2);
}

void TextBMFont::onFlipChanged()
{
    // The scale carries just the mirror sign; unlike TextAtlas, a fixed size does not stretch the
    // glyphs.
    if (_label)
        _label->setScale(_flippedX ? -1.0f : 1.0f, _flippedY ? -1.0f : 1.0f);
}

Widget* TextBMFont::createCloneInstance() { return TextBMFont::create(); }

void TextBMFont::copySpecialProperties(Widget* widget)
{
    if (TextBMFont* model = dynamic_cast<TextBMFont*>(widget)) {
        _text = model->_text;
        setFntFile(model->_fntFile);
    }
}

} // namespace ui
} // namespace cocos2d
