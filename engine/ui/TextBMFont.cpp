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
        label->_text = text;
        label->setFntFile(filename);
    }
    return label;
}

bool TextBMFont::init()
{
    if (!Widget::init())
        return false;
    rebuild();
    return _label != nullptr;
}

void TextBMFont::setFntFile(const std::string& fileName)
{
    _fntFile = fileName;
    rebuild();
}

void TextBMFont::setString(const std::string& value)
{
    if (value == _text && _label)
        return;
    _text = value;
    if (_label)
        _label->setString(value);
    updateContentSizeFromRenderer();
    onSizeChanged();
}

ssize_t TextBMFont::getStringLength() const { return static_cast<ssize_t>(utf8::length(_text)); }

void TextBMFont::rebuild()
{
    if (_label) {
        removeProtectedChild(_label);
        _label = nullptr;
    }
    Label* label = _fntFile.empty() ? Label::createWithTTF("", "", 20.0f) : Label::createWithBMFont(_fntFile, "");
    if (!label)
        return;
    _label = label;
    _label->setAnchorPoint(Vec2(0.5f, 0.5f));
    _label->setString(_text);
    addProtectedChild(_label, -1);
    onFlipChanged();
    updateContentSizeFromRenderer();
    onSizeChanged();
}

Size TextBMFont::getVirtualRendererSize() const { return _label ? _label->getContentSize() : Size::ZERO; }

Node* TextBMFont::getVirtualRenderer() { return _label; }

void TextBMFont::onSizeChanged()
{
    if (_label)
        _label->setPosition(_contentSize.width / 2, _contentSize.height / 2);
}

void TextBMFont::onFlipChanged()
{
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
