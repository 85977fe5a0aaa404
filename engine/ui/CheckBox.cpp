/*
 * Draws a check box from five sprites that share one centre, and flips its state on a click. Each
 * load ends in afterLoad, which updates the size, the layout and the visible pictures in that
 * order. Press changes and setSelected go straight to showState, which works out the visible
 * background and cross from the stored flags and from which pictures are loaded. A click comes in
 * through releaseUpEvent, which toggles first and then calls the listener.
 */
#include "ui/CheckBox.h"

#include "2d/Sprite.h"

namespace cocos2d {
namespace ui {

CheckBox* CheckBox::create()
{
    CheckBox* box = new CheckBox();
    if (box->init()) {
        box->autorelease();
        return box;
    }
    delete box;
    return nullptr;
}

CheckBox* CheckBox::create(const std::string& backGround, const std::string& backGroundSelected,
                           const std::string& cross, const std::string& backGroundDisabled,
                           const std::string& frontCrossDisabled, TextureResType texType)
{
    // The pictures are loaded only after init has added the sprites. Loading returns no result
    // here, so a picture that fails to load doesn't turn the box into null.
    CheckBox* box = create();
    if (box)
        box->loadTextures(backGround, backGroundSelected, cross, backGroundDisabled, frontCrossDisabled, texType);
    return box;
}

CheckBox* CheckBox::create(const std::string& backGround, const std::string& cross, TextureResType texType)
{
    return create(backGround, "", cross, "", "", texType);
}

bool CheckBox::init()
{
    if (!Widget::init())
        return false;
    // Runs from -5 to -1 in list order: the backgrounds get -5, -4 and -3, the crosses -2 and -1.
    // Changing the order of the list can put a background over a cross.
    int z = -5;
    for (WidgetImage* image : {&_backGround, &_backGroundSelected, &_backGroundDisabled, &_frontCross,
                               &_frontCrossDisabled}) {
        if (!addImageRenderer(*image, z++))
            return false;
    }
    setTouchEnabled(true);
    return true;
}

void CheckBox::loadTextures(const std::string& backGround, const std::string& backGroundSelected,
                            const std::string& cross, const std::string& backGroundDisabled,
                            const std::string& frontCrossDisabled, TextureResType texType)
{
    _backGround.load(backGround, texType);
    _backGroundSelected.load(backGroundSelected, texType);
    _frontCross.load(cross, texType);
    _backGroundDisabled.load(backGroundDisabled, texType);
    _frontCrossDisabled.load(frontCrossDisabled, texType);
    afterLoad();
}

void CheckBox::loadTextureBackGround(const std::string& name, TextureResType texType)
{
    _backGround.load(name, texType);
    afterLoad();
}

void CheckBox::loadTextureBackGroundSelected(const std::string& name, TextureResType texType)
{
    _backGroundSelected.load(name, texType);
    afterLoad();
}

void CheckBox::loadTextureFrontCross(const std::string& name, TextureResType texType)
{
    _frontCross.load(name, texType);
    afterLoad();
}

void CheckBox::loadTextureBackGroundDisabled(const std::string& name, TextureResType texType)
{
    _backGroundDisabled.load(name, texType);
    afterLoad();
}

void CheckBox::loadTextureFrontCrossDisabled(const std::string& name, TextureResType texType)
{
    _frontCrossDisabled.load(name, texType);
    afterLoad();
}

void CheckBox::afterLoad()
{
    updateContentSizeFromRenderer();
    // Called directly so that a new picture is fitted and centred even when the content size comes
    // out the same as before.
    onSizeChanged();
    showState();
}

void CheckBox::addEventListener(const ccCheckBoxCallback& callback) { _eventCallback = callback; }

void CheckBox::setSelected(bool selected)
{
    _selected = selected;
    showState();
}

void CheckBox::releaseUpEvent()
{
    // A handler may drop the last outside reference to this box. The extra one keeps the members
    // valid until the release at the end, after which nothing may touch them.
    retain();
    Widget::releaseUpEvent();
    // The toggle comes after the base class has handled the release, so code run from there still
    // sees the old state, while the callback below sees the new one.
    setSelected(!_selected);
    if (_eventCallback) {
        // Calls a copy, so the handler can replace the listener with addEventListener without
        // destroying the function that is running.
        ccCheckBoxCallback callback = _eventCallback;
        callback(this, _selected ? EventType::SELECTED : EventType::UNSELECTED);
    }
    release();
}

Size CheckBox::getVirtualRendererSize() const { return _backGround.getNaturalSize(); }

Node* CheckBox::getVirtualRenderer() { return _backGround.getSprite(); }

void CheckBox::onSizeChanged()
{
    for (WidgetImage* image : {&_backGround, &_backGroundSelected, &_backGroundDisabled, &_frontCross,
                               &_frontCrossDisabled})
        if (image->isLoaded())
            image->fit(_ignoreSize ? image->getNaturalSize() : _contentSize);
    for (WidgetImage* image : {&_backGround, &_backGroundSelected, &_backGroundDisabled, &_frontCross,
                               &_frontCrossDisabled})
        if (Sprite* sprite = image->getSprite())
            sprite->setPosition(_contentSize.width / 2, _contentSize.height / 2);
}

void CheckBox::onPressStateChangedToNormal()
{
    _pressed = false;
    showState();
}

void CheckBox::onPressStateChangedToPressed()
{
    _pressed = true;
    showState();
}

void CheckBox::onPressStateChangedToDisabled()
{
    // Drops the press, so it can't show again once the box is enabled. The disabled look itself
    // comes from _enabled and _bright, which showState reads.
    _pressed = false;
    showState();
}

void CheckBox::showState()
{
    const bool disabled = !_enabled || !_bright;
    auto show = [](WidgetImage& image, bool visible) {
        if (Sprite* sprite = image.getSprite())
            sprite->setVisible(visible && image.isLoaded());
    };
    // Exactly one background is chosen, and disabled wins over pressed. A state without its own
    // picture keeps the normal background.
    const bool useDisabledBack = disabled && _backGroundDisabled.isLoaded();
    const bool useSelectedBack = !disabled && _pressed && _backGroundSelected.isLoaded();
    show(_backGround, !useDisabledBack && !useSelectedBack);
    show(_backGroundSelected, useSelectedBack);
    show(_backGroundDisabled, useDisabledBack);
    // A checked, disabled box without a disabled cross still shows the normal cross, so the
    // checked state stays visible.
    const bool useDisabledCross = disabled && _frontCrossDisabled.isLoaded();
    show(_frontCross, _selected && !useDisabledCross);
    show(_frontCrossDisabled, _selected && useDisabledCross);
}

Widget* CheckBox::createCloneInstance() { return CheckBox::create(); }

void CheckBox::copySpecialProperties(Widget* widget)
{
    CheckBox* model = dynamic_cast<CheckBox*>(widget);
    if (!model)
        return;
    _backGround.load(model->_backGround.getName(), model->_backGround.getType());
    _backGroundSelected.load(model->_backGroundSelected.getName(), model->_backGroundSelected.getType());
    _frontCross.load(model->_frontCross.getName(), model->_frontCross.getType());
    _backGroundDisabled.load(model->_backGroundDisabled.getName(), model->_backGroundDisabled.getType());
    _frontCrossDisabled.load(model->_frontCrossDisabled.getName(), model->_frontCrossDisabled.getType());
    // Set before afterLoad, whose showState then displays the copied state.
    _selected = model->_selected;
    afterLoad();
}

} // namespace ui
} // namespace cocos2d
