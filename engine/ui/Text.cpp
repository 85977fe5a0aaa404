/*
 * Shows a string through one Label and keeps the widget's size in step with it. Setters that can
 * change the layout store their value, pass it to the label where needed and end in refresh(),
 * which lays out the label, picks the content size and reports a change. Colour, alignment and
 * effects go straight to the label. The text area decides the size when it is set, otherwise the
 * laid-out text does.
 */
#include "ui/Text.h"

#include "2d/Label.h"
#include "renderer/FontCache.h"

namespace cocos2d {
namespace ui {

Text* Text::create()
{
    Text* text = new Text();
    if (text->init()) {
        text->autorelease();
        return text;
    }
    delete text;
    return nullptr;
}

Text* Text::create(const std::string& textContent, const std::string& fontName, float fontSize)
{
    Text* text = new Text();
    if (text->init(textContent, fontName, fontSize)) {
        text->autorelease();
        return text;
    }
    delete text;
    return nullptr;
}

bool Text::init() { return init("", "", 10.0f); }

bool Text::init(const std::string& textContent, const std::string& fontName, float fontSize)
{
    if (!Widget::init())
        return false;
    _fontName = fontName;
    _fontSize = fontSize;
    _label = Label::createWithTTF(textContent, fontName, fontSize);
    if (!_label)
        return false;
    // The centre anchor goes with onSizeChanged, which places the label in the middle, and lets
    // onFlipChanged mirror it on the spot.
    _label->setAnchorPoint(Vec2(0.5f, 0.5f));
    addProtectedChild(_label, -1);
    refresh();
    return true;
}

void Text::setString(const std::string& text)
{
    if (!_label || text == _label->getString())
        return;
    _label->setString(text);
    refresh();
}

const std::string& Text::getString() const
{
    // A reference is returned, so the fallback has to outlive the call.
    static const std::string empty;
    return _label ? _label->getString() : empty;
}

ssize_t Text::getStringLength() const { return static_cast<ssize_t>(text::countCharacters(getString())); }

void Text::setFontSize(float size)
{
    _fontSize = size;
    if (_label)
        _label->setFontSize(size);
    refresh();
}

void Text::setFontName(const std::string& name)
{
    _fontName = name;
    if (_label)
        _label->setFontName(name);
    refresh();
}

void Text::setTextColor(const Color4B& color)
{
    _textColor = color;
    if (_label)
        _label->setTextColor(color);
}

void Text::setTextAreaSize(const Size& size)
{
    _textAreaSize = size;
    refresh();
}

void Text::setTextHorizontalAlignment(TextHAlignment alignment)
{
    _hAlignment = alignment;
    if (_label)
        _label->setAlignment(_hAlignment, _vAlignment);
}

void Text::setTextVerticalAlignment(TextVAlignment alignment)
{
    _vAlignment = alignment;
    if (_label)
        _label->setAlignment(_hAlignment, _vAlignment);
}

void Text::enableOutline(const Color4B& color, int size)
{
    if (_label)
        _label->enableOutline(color, size);
}

void Text::enableShadow(const Color4B& color, const Size& offset, int blur)
{
    if (_label)
        _label->enableShadow(color, offset, blur);
}

void Text::disableEffect()
{
    if (_label)
        _label->disableEffect();
}

void Text::setContentSize(const Size& size)
{
    // Kept even while the text decides the size, so that ignoreContentAdaptWithSize(false) can
    // turn it into the text area later.
    _customSize = size;
    if (_ignoreSize)
        return; // the text decides
    _textAreaSize = size;
    refresh();
}

void Text::ignoreContentAdaptWithSize(bool ignore)
{
    _ignoreSize = ignore;
    if (!ignore)
        _textAreaSize = _customSize;
    refresh();
}

// Measures the string by font and size alone, so a text area has no influence on the result.
Size Text::getAutoRenderSize() const { return text::measure(getString(), _fontName, _fontSize); }

Size Text::getVirtualRendererSize() const { return _label ? _label->getContentSize() : Size::ZERO; }

Node* Text::getVirtualRenderer() { return _label; }

void Text::refresh()
{
    if (!_label)
        return;
    _label->setDimensions(_textAreaSize.width, _textAreaSize.height);
    _label->setAlignment(_hAlignment, _vAlignment);
    const Size size = (_textAreaSize.width > 0 || _textAreaSize.height > 0) ? _textAreaSize : _label->getContentSize();
    // Compared before the new size is stored; afterwards the two would always be equal.
    const bool changed = !size.equals(_contentSize);
    // The override must not be called here: it would only record the size while the text decides,
    // and otherwise call refresh() again without end.
    Node::setContentSize(size);
    // Runs even when the size is unchanged, so the label is centred after every layout;
    // notifySizeChanged is kept for real changes.
    onSizeChanged();
    if (changed)
        notifySizeChanged();
}

void Text::onSizeChanged()
{
    if (_label)
        _label->setPosition(_contentSize.width / 2, _contentSize.height / 2);
}

void Text::onFlipChanged()
{
    // A negative scale mirrors the label about its centre anchor, so it stays in place.
    if (_label)
        _label->setScale(_flippedX ? -1.0f : 1.0f, _flippedY ? -1.0f : 1.0f);
}

Widget* Text::createCloneInstance() { return Text::create(); }

void Text::copySpecialProperties(Widget* widget)
{
    Text* model = dynamic_cast<Text*>(widget);
    if (!model || !_label)
        return;
    _fontName = model->_fontName;
    _fontSize = model->_fontSize;
    // Goes to the label directly instead of through the setters, so that the layout runs once, in
    // the refresh() at the end, when the alignment and text area are in place too.
    _label->setFontName(_fontName);
    _label->setFontSize(_fontSize);
    _label->setString(model->getString());
    setTextColor(model->_textColor);
    _hAlignment = model->_hAlignment;
    _vAlignment = model->_vAlignment;
    _textAreaSize = model->_textAreaSize;
    _touchScaleChangeEnabled = model->_touchScaleChangeEnabled;
    refresh();
}

} // namespace ui
} // namespace cocos2d
