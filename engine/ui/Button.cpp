/*
 * Shows one of three picture sprites according to _look, with an optional label centred above
 * them. The press-state hooks set _look and call showState, which picks the visible sprite and
 * falls back to the normal one when the pressed or disabled picture isn't loaded. Picture loads
 * end in afterImageLoaded, which updates the size if needed, lays out the sprites and refreshes
 * the look. The label is made only when something needs it, so its font and colour wait in fields
 * until then.
 */
#include "ui/Button.h"

#include "2d/Label.h"
#include "2d/Sprite.h"

namespace cocos2d {
namespace ui {

namespace {
const Color3B kDisabledTint(128, 128, 128);
}

Button* Button::create()
{
    Button* button = new Button();
    if (button->init()) {
        button->autorelease();
        return button;
    }
    delete button;
    return nullptr;
}

Button* Button::create(const std::string& normalImage, const std::string& selectedImage,
                       const std::string& disableImage, TextureResType texType)
{
    Button* button = new Button();
    if (button->init(normalImage, selectedImage, disableImage, texType)) {
        button->autorelease();
        return button;
    }
    delete button;
    return nullptr;
}

bool Button::init() { return init("", "", "", TextureResType::LOCAL); }

bool Button::init(const std::string& normalImage, const std::string& selectedImage, const std::string& disableImage,
                  TextureResType texType)
{
    if (!Widget::init())
        return false;
    // The sprites have to be in place before loadTextures, because showState returns early unless
    // all three exist.
    for (WidgetImage* image : {&_normal, &_pressed, &_disabled}) {
        if (!addImageRenderer(*image, -1))
            return false;
    }
    setTouchEnabled(true);
    loadTextures(normalImage, selectedImage, disableImage, texType);
    return true;
}

void Button::loadTextures(const std::string& normal, const std::string& selected, const std::string& disabled,
                          TextureResType texType)
{
    loadTextureNormal(normal, texType);
    loadTexturePressed(selected, texType);
    loadTextureDisabled(disabled, texType);
}

void Button::loadTextureNormal(const std::string& normal, TextureResType texType)
{
    _normal.load(normal, texType);
    afterImageLoaded(_normal);
}

void Button::loadTexturePressed(const std::string& selected, TextureResType texType)
{
    _pressed.load(selected, texType);
    afterImageLoaded(_pressed);
}

void Button::loadTextureDisabled(const std::string& disabled, TextureResType texType)
{
    _disabled.load(disabled, texType);
    afterImageLoaded(_disabled);
}

void Button::afterImageLoaded(WidgetImage& image)
{
    // Only the normal picture can change the button's size, so loading the other two leaves it
    // alone.
    if (&image == &_normal)
        updateContentSizeFromRenderer();
    layoutRenderers();
    showState();
}

// Without a normal picture a non-empty title gives the natural size; with neither it is zero.
Size Button::getVirtualRendererSize() const
{
    if (_normal.isLoaded())
        return _normal.getNaturalSize();
    if (_title && !_title->getString().empty())
        return _title->getContentSize();
    return Size::ZERO;
}

Node* Button::getVirtualRenderer()
{
    // Follows the same fallback as showState, so the caller gets the sprite that stands for the
    // current look, even if that sprite is hidden because nothing is loaded.
    switch (_look) {
    case Look::PRESSED:
        return _pressed.isLoaded() ? _pressed.getSprite() : _normal.getSprite();
    case Look::DISABLED:
        return _disabled.isLoaded() ? _disabled.getSprite() : _normal.getSprite();
    case Look::NORMAL:
        break;
    }
    return _normal.getSprite();
}

void Button::onSizeChanged() { layoutRenderers(); }

void Button::layoutRenderers()
{
    const Size box = _contentSize;
    for (WidgetImage* image : {&_normal, &_pressed, &_disabled}) {
        if (!image->isLoaded())
            continue;
        // With _ignoreSize each picture keeps its own size: a 110x50 pressed picture on a 100x40
        // button stays 110x50, centred at (50, 20). Otherwise it is fitted to 100x40.
        image->fit(_ignoreSize ? image->getNaturalSize() : box);
        image->getSprite()->setPosition(box.width / 2, box.height / 2);
    }
    if (_title)
        _title->setPosition(box.width / 2, box.height / 2);
    // Applies the flip flags again after each layout, so a newly loaded picture is mirrored like
    // the others.
    onFlipChanged();
}

void Button::showState()
{
    Sprite* normal = _normal.getSprite();
    Sprite* pressed = _pressed.getSprite();
    Sprite* disabled = _disabled.getSprite();
    if (!normal || !pressed || !disabled)
        return;
    const bool hasPressed = _pressed.isLoaded();
    const bool hasDisabled = _disabled.isLoaded();
    // Reset first, since the previous look may have left the normal sprite enlarged or tinted, or
    // the title enlarged.
    normal->setVisible(false);
    pressed->setVisible(false);
    disabled->setVisible(false);
    normal->setScale(1.0f);
    normal->setColor(Color3B::WHITE);
    if (_title)
        _title->setScale(1.0f);
    switch (_look) {
    case Look::NORMAL:
        normal->setVisible(_normal.isLoaded());
        break;
    case Look::PRESSED:
        if (hasPressed) {
            pressed->setVisible(true);
        } else {
            normal->setVisible(_normal.isLoaded());
            // A _zoomScale of 0.1 gives a scale of 1.1; the reset above undoes it at the next
            // change of look.
            normal->setScale(1.0f + _zoomScale);
            if (_title)
                _title->setScale(1.0f + _zoomScale);
        }
        break;
    case Look::DISABLED:
        if (hasDisabled) {
            disabled->setVisible(true);
        } else {
            normal->setVisible(_normal.isLoaded());
            normal->setColor(kDisabledTint);
        }
        break;
    }
}

void Button::onPressStateChangedToNormal()
{
    _look = Look::NORMAL;
    showState();
}

void Button::onPressStateChangedToPressed()
{
    _look = Look::PRESSED;
    showState();
}

void Button::onPressStateChangedToDisabled()
{
    _look = Look::DISABLED;
    showState();
}

void Button::onFlipChanged()
{
    for (WidgetImage* image : {&_normal, &_pressed, &_disabled})
        if (Sprite* sprite = image->getSprite()) {
            sprite->setFlippedX(_flippedX);
            sprite->setFlippedY(_flippedY);
        }
}

// ---- title ----

Label* Button::ensureTitle()
{
    if (!_title) {
        // If the label can't be created, _title stays null: the caller gets null and the next call
        // tries again.
        _title = Label::createWithTTF("", _titleFontName, _titleFontSize, Size::ZERO, TextHAlignment::CENTER,
                                      TextVAlignment::CENTER);
        if (!_title)
            return nullptr;
        _title->setAnchorPoint(Vec2(0.5f, 0.5f));
        _title->setTextColor(Color4B(_titleColor, 255));
        addProtectedChild(_title, 1);
        _title->setPosition(_contentSize.width / 2, _contentSize.height / 2);
    }
    return _title;
}

Label* Button::getTitleRenderer() { return ensureTitle(); }

void Button::setTitleText(const std::string& text)
{
    // Clearing a title that was never made must not create a label.
    if (text.empty() && !_title)
        return;
    if (Label* title = ensureTitle()) {
        title->setString(text);
        // With no normal picture the text determines the natural size, so the size is updated
        // before the layout reads _contentSize.
        if (!_normal.isLoaded())
            updateContentSizeFromRenderer();
        layoutRenderers();
    }
}

std::string Button::getTitleText() const { return _title ? _title->getString() : std::string(); }

void Button::setTitleColor(const Color3B& color)
{
    // Kept even when there is no label yet; ensureTitle reads it when making one. The font size
    // and name work the same way.
    _titleColor = color;
    if (_title)
        _title->setTextColor(Color4B(color, 255));
}

Color3B Button::getTitleColor() const { return _titleColor; }

void Button::setTitleFontSize(float size)
{
    _titleFontSize = size;
    if (_title)
        _title->setFontSize(size);
}

float Button::getTitleFontSize() const { return _titleFontSize; }

void Button::setTitleFontName(const std::string& fontName)
{
    _titleFontName = fontName;
    if (_title)
        _title->setFontName(fontName);
}

void Button::setTitleAlignment(TextHAlignment hAlignment)
{
    // The alignment has no field of its own, so the label is created at once to hold it.
    if (Label* title = ensureTitle())
        title->setHorizontalAlignment(hAlignment);
}

void Button::setTitleAlignment(TextHAlignment hAlignment, TextVAlignment vAlignment)
{
    if (Label* title = ensureTitle())
        title->setAlignment(hAlignment, vAlignment);
}

// ---- copies ----

Widget* Button::createCloneInstance() { return Button::create(); }

void Button::copySpecialProperties(Widget* widget)
{
    Button* model = dynamic_cast<Button*>(widget);
    if (!model)
        return;
    _scale9Enabled = model->_scale9Enabled;
    _capInsets = model->_capInsets;
    _pressedActionEnabled = model->_pressedActionEnabled;
    _zoomScale = model->_zoomScale;
    // Loaded straight into the images; size, layout and look follow at the end, when the title is
    // also in place.
    _normal.load(model->_normal.getName(), model->_normal.getType());
    _pressed.load(model->_pressed.getName(), model->_pressed.getType());
    _disabled.load(model->_disabled.getName(), model->_disabled.getType());
    // Font and colour come before the text, so a label made by setTitleText starts with the
    // model's values.
    setTitleFontName(model->_titleFontName);
    setTitleFontSize(model->_titleFontSize);
    setTitleColor(model->_titleColor);
    if (model->_title) {
        setTitleText(model->_title->getString());
        // setTitleText makes no label for an empty text, so _title can still be null here.
        if (_title)
            _title->setAlignment(model->_title->getHorizontalAlignment(), model->_title->getVerticalAlignment());
    }
    updateContentSizeFromRenderer();
    layoutRenderers();
    showState();
}

} // namespace ui
} // namespace cocos2d
