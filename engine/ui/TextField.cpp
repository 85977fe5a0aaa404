/*
 * Implements a text input widget that keeps its text in _text and shows it, a mask or the
 * placeholder through one label. Setters and keyboard input change the stored state and then call
 * refresh, which updates the label's string and colour, the widget size and the label position. A
 * click attaches the keyboard, after which insertText and deleteBackward edit the text and report
 * through fire. Text coming from setString or typing passes through clipped, so an enabled limit
 * holds for both.
 */
#include "ui/TextField.h"

#include "2d/Label.h"
#include "ui/Utf8.h"

namespace cocos2d {
namespace ui {

TextField* TextField::create()
{
    TextField* field = new TextField();
    if (field->init()) {
        field->autorelease();
        return field;
    }
    delete field;
    return nullptr;
}

TextField* TextField::create(const std::string& placeholder, const std::string& fontName, float fontSize)
{
    TextField* field = create();
    if (!field)
        return nullptr;
    // The members are written directly so that one refresh at the end covers them all. init has
    // already built the label with the default font, so the new font must be pushed to it as well.
    field->_fontName = fontName;
    field->_fontSize = fontSize;
    field->_placeholder = placeholder;
    if (field->_label) {
        field->_label->setFontName(fontName);
        field->_label->setFontSize(fontSize);
    }
    field->refresh();
    return field;
}

bool TextField::init()
{
    if (!Widget::init())
        return false;
    _label = Label::createWithTTF("", _fontName, _fontSize);
    if (!_label)
        return false;
    // A protected child stays out of the ordinary child list, so cloning does not copy the label;
    // the clone gets its own from init.
    addProtectedChild(_label, -1);
    setTouchEnabled(true);
    refresh();
    return true;
}

TextField::~TextField() = default;

void TextField::addEventListener(const ccTextFieldCallback& callback) { _eventCallback = callback; }

int TextField::getStringLength() const { return static_cast<int>(utf8::length(_text)); }

std::string TextField::clipped(const std::string& text) const
{
    // Compares characters, not bytes: with a limit of 3, "héllo" becomes "hél", which takes 4
    // bytes.
    if (_maxLengthEnabled && _maxLength >= 0 && utf8::length(text) > static_cast<size_t>(_maxLength))
        return utf8::prefix(text, static_cast<size_t>(_maxLength));
    return text;
}

void TextField::setString(const std::string& text)
{
    _text = clipped(text);
    refresh();
}

void TextField::setPlaceHolder(const std::string& placeholder)
{
    _placeholder = placeholder;
    refresh();
}

void TextField::setPlaceHolderColor(const Color3B& color) { setPlaceHolderColor(Color4B(color, 255)); }

void TextField::setPlaceHolderColor(const Color4B& color)
{
    _placeholderColor = color;
    refresh();
}

void TextField::setTextColor(const Color4B& color)
{
    _textColor = color;
    refresh();
}

void TextField::setFontSize(float size)
{
    _fontSize = size;
    if (_label)
        _label->setFontSize(size);
    refresh();
}

void TextField::setFontName(const std::string& name)
{
    _fontName = name;
    if (_label)
        _label->setFontName(name);
    refresh();
}

void TextField::setMaxLengthEnabled(bool enabled)
{
    _maxLengthEnabled = enabled;
    // Setting the text again applies the limit at once. Characters cut here are gone and do not
    // return when the limit is switched off.
    setString(_text);
}

void TextField::setMaxLength(int length)
{
    // Negative lengths become 0, which leaves no text at all while the limit is enabled.
    _maxLength = length < 0 ? 0 : length;
    setString(_text);
}

void TextField::setPasswordEnabled(bool enabled)
{
    _passwordEnabled = enabled;
    refresh();
}

void TextField::setPasswordStyleText(const char* styleText)
{
    // Null or empty input keeps the earlier style, since an empty mask would make a typed password
    // look like no text.
    if (!styleText || !*styleText)
        return;
    // One character only.
    _passwordStyle = utf8::prefix(styleText, 1);
    refresh();
}

void TextField::setTextAreaSize(const Size& size)
{
    _textAreaSize = size;
    // A size with no positive side is stored without touching the widget. Otherwise setContentSize
    // also ends automatic sizing, and the alignments start to count.
    if (size.width > 0 || size.height > 0)
        setContentSize(size);
}

void TextField::setTextHorizontalAlignment(TextHAlignment alignment)
{
    _hAlignment = alignment;
    refresh();
}

void TextField::setTextVerticalAlignment(TextVAlignment alignment)
{
    _vAlignment = alignment;
    refresh();
}

std::string TextField::displayText() const
{
    if (!_passwordEnabled)
        return _text;
    std::string masked;
    // One mask per character: a letter of two bytes still shows a single style character.
    for (size_t i = utf8::length(_text); i > 0; --i)
        masked += _passwordStyle;
    return masked;
}

void TextField::refresh()
{
    if (!_label)
        return;
    // The placeholder bypasses displayText, so it stays readable in password mode.
    const bool showPlaceholder = _text.empty();
    _label->setString(showPlaceholder ? _placeholder : displayText());
    _label->setTextColor(showPlaceholder ? _placeholderColor : _textColor);
    updateContentSizeFromRenderer();
    // Needed even when the size is unchanged, because updateContentSizeFromRenderer does not place
    // the label itself.
    onSizeChanged();
}

void TextField::onSizeChanged()
{
    if (!_label)
        return;
    const Size box = _contentSize;
    // Anchor and position move together. With RIGHT in a box 200 wide, anchor 1 sits at x = 200,
    // so the text ends at the edge. While the widget follows the text's size, both stay centred.
    float ax = 0.5f, x = box.width / 2;
    if (!_ignoreSize) {
        if (_hAlignment == TextHAlignment::LEFT)
            ax = 0.0f, x = 0.0f;
        else if (_hAlignment == TextHAlignment::RIGHT)
            ax = 1.0f, x = box.width;
    }
    float ay = 0.5f, y = box.height / 2;
    if (!_ignoreSize) {
        if (_vAlignment == TextVAlignment::TOP)
            ay = 1.0f, y = box.height;
        else if (_vAlignment == TextVAlignment::BOTTOM)
            ay = 0.0f, y = 0.0f;
    }
    _label->setAnchorPoint(Vec2(ax, ay));
    _label->setPosition(x, y);
}

Size TextField::getVirtualRendererSize() const { return _label ? _label->getContentSize() : Size::ZERO; }

Node* TextField::getVirtualRenderer() { return _label; }

bool TextField::hitTest(const Vec2& worldPoint) const
{
    if (!_touchAreaEnabled)
        return Widget::hitTest(worldPoint);
    const Vec2 local = convertToNodeSpace(worldPoint);
    // The touch area is centred on the widget and may exceed it: a touch width of 140 on a content
    // width of 100 spans x from -20 to 120.
    const Rect area(_contentSize.width / 2 - _touchSize.width / 2, _contentSize.height / 2 - _touchSize.height / 2,
                    _touchSize.width, _touchSize.height);
    return area.containsPoint(local);
}

// ---- keyboard ----

bool TextField::attachWithIME() { return IMEDelegate::attachWithIME(); }

bool TextField::detachWithIME() { return IMEDelegate::detachWithIME(); }

void TextField::releaseUpEvent()
{
    // The base call runs the touch and click handlers, which may drop this field; the reference
    // keeps it alive until the keyboard has been attached.
    retain();
    Widget::releaseUpEvent();
    attachWithIME();
    release();
}

void TextField::didAttachWithIME() { fire(EventType::ATTACH_WITH_IME); }

void TextField::didDetachWithIME() { fire(EventType::DETACH_WITH_IME); }

void TextField::insertText(const char* text, size_t length)
{
    if (!text || length == 0)
        return;
    std::string typed;
    for (size_t i = 0; i < length && text[i]; ++i) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        // Drops control bytes, including tab and newline. Bytes from 0x80 up pass, so multibyte
        // UTF-8 characters stay whole.
        if (c >= 0x20 && c != 0x7F)
            typed += static_cast<char>(c);
    }
    if (typed.empty())
        return;
    std::string next = clipped(_text + typed);
    // At the limit, clipping gives back the old text, and no event is sent.
    if (next == _text)
        return;
    _text = next;
    refresh();
    fire(EventType::INSERT_TEXT);
}

void TextField::deleteBackward()
{
    if (!utf8::popBack(_text))
        return;
    refresh();
    fire(EventType::DELETE_BACKWARD);
}

void TextField::fire(EventType type)
{
    if (!_eventCallback)
        return;
    // The copy lets the callback install another listener while it runs, and the reference keeps
    // the field alive if the callback removes it.
    ccTextFieldCallback callback = _eventCallback;
    retain();
    callback(this, type);
    release();
}

void TextField::onExit()
{
    // A field that leaves the screen gives the keyboard back.
    if (isAttachedWithIME())
        detachWithIME();
    Widget::onExit();
}

// ---- copies ----

Widget* TextField::createCloneInstance() { return TextField::create(); }

void TextField::copySpecialProperties(Widget* widget)
{
    TextField* model = dynamic_cast<TextField*>(widget);
    if (!model)
        return;
    _fontName = model->_fontName;
    _fontSize = model->_fontSize;
    if (_label) {
        _label->setFontName(_fontName);
        _label->setFontSize(_fontSize);
    }
    _placeholder = model->_placeholder;
    _placeholderColor = model->_placeholderColor;
    _textColor = model->_textColor;
    _maxLengthEnabled = model->_maxLengthEnabled;
    _maxLength = model->_maxLength;
    _passwordEnabled = model->_passwordEnabled;
    _passwordStyle = model->_passwordStyle;
    _textAreaSize = model->_textAreaSize;
    _hAlignment = model->_hAlignment;
    _vAlignment = model->_vAlignment;
    _cursorEnabled = model->_cursorEnabled;
    _touchAreaEnabled = model->_touchAreaEnabled;
    _touchSize = model->_touchSize;
    // Already clipped under the same limit in the model, so it is taken as it is. The event
    // callback is not copied.
    _text = model->_text;
    refresh();
}

} // namespace ui
} // namespace cocos2d
