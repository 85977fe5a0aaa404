/*
 * Builds cocos2d ui widgets from layout descriptions. createWidgetNode chooses a factory through
 * createTyped, which makes the widget and copies over the properties of its type, and then sets
 * the input flags common to all widgets. finishWidgetNode is a separate pass over a node that
 * already exists, and showWidgetImage changes the picture of one. An optional field that is unset
 * skips its setter, so the widget keeps the value it was created with.
 */
#include "editor/LayoutBuilder.h"

#include "editor/ImageSource.h"
#include "ui/CocosGUI.h"

namespace cocos2d {
namespace editor {
namespace {

using ui::TextureResType;

// PLIST makes the engine look the path up as a sprite frame name, LOCAL as a file of its own. Path
// and type must therefore come from the same ImageRef in each load call.
TextureResType resType(const ImageRef& image)
{
    return isFrameImage(image) ? TextureResType::PLIST : TextureResType::LOCAL;
}

// The text colour setters get a colour with alpha, while the description's colours have none: (10,
// 20, 30) becomes (10, 20, 30, 255).
Color4B opaque(const Color3B& c) { return Color4B(c.r, c.g, c.b, 255); }

// Serves plain layouts directly, and scroll and list views through applyScrollView, since those
// classes derive from ui::Layout.
void applyLayout(ui::Layout* layout, const NodeDesc& d)
{
    // A layout draws no background colour until a colour type is chosen, so naming a colour also
    // selects the solid fill.
    if (d.backgroundColor) {
        layout->setBackGroundColorType(ui::Layout::BackGroundColorType::SOLID);
        layout->setBackGroundColor(*d.backgroundColor);
    }
    // GLubyte holds 0 to 255, so the value must already be in that range here.
    if (d.backgroundOpacity)
        layout->setBackGroundColorOpacity(static_cast<GLubyte>(*d.backgroundOpacity));
    if (!d.backgroundImage.empty())
        layout->setBackGroundImage(d.backgroundImage.path, resType(d.backgroundImage));
    if (d.clipping)
        layout->setClippingEnabled(*d.clipping);
    // The cast checks nothing: the stored number must already equal one of the engine's
    // enumerators. The same holds for the other enum casts below.
    if (d.layoutType)
        layout->setLayoutType(static_cast<ui::Layout::Type>(*d.layoutType));
}

// Takes the base type so that list views can use it too. Background, clipping and layout type come
// from applyLayout, then the scrolling options are added.
void applyScrollView(ui::ScrollView* view, const NodeDesc& d)
{
    applyLayout(view, d);
    if (d.direction)
        view->setDirection(static_cast<ui::ScrollView::Direction>(*d.direction));
    if (d.bounce)
        view->setBounceEnabled(*d.bounce);
    if (d.scrollBar)
        view->setScrollBarEnabled(*d.scrollBar);
    if (d.inertia)
        view->setInertiaScrollEnabled(*d.inertia);
}

// Each state has its own picture, and a state with no image in the description is not loaded.
ui::Widget* createButton(const NodeDesc& d)
{
    ui::Button* button = ui::Button::create();
    if (!d.normal.empty())
        button->loadTextureNormal(d.normal.path, resType(d.normal));
    if (!d.pressed.empty())
        button->loadTexturePressed(d.pressed.path, resType(d.pressed));
    if (!d.disabled.empty())
        button->loadTextureDisabled(d.disabled.path, resType(d.disabled));
    if (d.scale9)
        button->setScale9Enabled(*d.scale9);
    // Cap insets mark the borders that nine-slice drawing keeps unstretched, so they matter only
    // with scale9 on.
    if (d.capInsets)
        button->setCapInsets(*d.capInsets);
    if (d.titleFont)
        button->setTitleFontName(*d.titleFont);
    if (d.titleFontSize)
        button->setTitleFontSize(*d.titleFontSize);
    if (d.titleColor)
        button->setTitleColor(*d.titleColor);
    if (d.title)
        button->setTitleText(*d.title);
    if (d.pressedAction)
        button->setPressedActionEnabled(*d.pressedAction);
    return button;
}

ui::Widget* createText(const NodeDesc& d)
{
    ui::Text* text = ui::Text::create();
    if (d.font)
        text->setFontName(*d.font);
    if (d.fontSize)
        text->setFontSize(*d.fontSize);
    if (d.textColor)
        text->setTextColor(opaque(*d.textColor));
    if (d.hAlign)
        text->setTextHorizontalAlignment(static_cast<TextHAlignment>(*d.hAlign));
    if (d.vAlign)
        text->setTextVerticalAlignment(static_cast<TextVAlignment>(*d.vAlign));
    // Tests whether a text was given, not whether it has characters, so an empty text is still
    // passed on.
    if (d.text)
        text->setString(*d.text);
    // A size written in the layout fixes the text area; without one the text sizes itself.
    if (d.size)
        text->setTextAreaSize(*d.size);
    return text;
}

ui::Widget* createTextField(const NodeDesc& d)
{
    ui::TextField* field = ui::TextField::create();
    if (d.font)
        field->setFontName(*d.font);
    if (d.fontSize)
        field->setFontSize(*d.fontSize);
    if (d.textColor)
        field->setTextColor(opaque(*d.textColor));
    if (d.placeholderColor)
        field->setPlaceHolderColor(*d.placeholderColor);
    if (d.placeholder)
        field->setPlaceHolder(*d.placeholder);
    if (d.hAlign)
        field->setTextHorizontalAlignment(static_cast<TextHAlignment>(*d.hAlign));
    if (d.vAlign)
        field->setTextVerticalAlignment(static_cast<TextVAlignment>(*d.vAlign));
    // The engine applies the length only while the limit is enabled, so one field drives both
    // calls.
    if (d.maxLength) {
        field->setMaxLengthEnabled(true);
        field->setMaxLength(*d.maxLength);
    }
    if (d.passwordChar)
        field->setPasswordStyleText(d.passwordChar->c_str());
    if (d.password)
        field->setPasswordEnabled(*d.password);
    // Comes after the length limit and the password settings, so that these are already in force
    // when the string arrives.
    if (d.text)
        field->setString(*d.text);
    return field;
}

ui::Widget* createCheckBox(const NodeDesc& d)
{
    ui::CheckBox* box = ui::CheckBox::create();
    if (!d.background.empty())
        box->loadTextureBackGround(d.background.path, resType(d.background));
    if (!d.backgroundSelected.empty())
        box->loadTextureBackGroundSelected(d.backgroundSelected.path, resType(d.backgroundSelected));
    if (!d.cross.empty())
        box->loadTextureFrontCross(d.cross.path, resType(d.cross));
    if (!d.backgroundDisabled.empty())
        box->loadTextureBackGroundDisabled(d.backgroundDisabled.path, resType(d.backgroundDisabled));
    if (!d.crossDisabled.empty())
        box->loadTextureFrontCrossDisabled(d.crossDisabled.path, resType(d.crossDisabled));
    // The state is set once the pictures it switches between are loaded.
    if (d.selected)
        box->setSelected(*d.selected);
    return box;
}

ui::Widget* createLoadingBar(const NodeDesc& d)
{
    ui::LoadingBar* bar = ui::LoadingBar::create();
    if (!d.image.empty())
        bar->loadTexture(d.image.path, resType(d.image));
    if (d.scale9)
        bar->setScale9Enabled(*d.scale9);
    if (d.capInsets)
        bar->setCapInsets(*d.capInsets);
    if (d.barDirection)
        bar->setDirection(static_cast<ui::LoadingBar::Direction>(*d.barDirection));
    // Comes last because the visible part is worked out from the loaded texture and the direction.
    if (d.percent)
        bar->setPercent(*d.percent);
    return bar;
}

ui::Widget* createImageView(const NodeDesc& d)
{
    ui::ImageView* image = ui::ImageView::create();
    // showWidgetImage may load another picture later without repeating these two settings.
    if (d.scale9)
        image->setScale9Enabled(*d.scale9);
    if (d.capInsets)
        image->setCapInsets(*d.capInsets);
    if (!d.image.empty())
        image->loadTexture(d.image.path, resType(d.image));
    return image;
}

ui::Widget* createTextAtlas(const NodeDesc& d)
{
    ui::TextAtlas* atlas = ui::TextAtlas::create();
    // The map is cut into cells of itemWidth by itemHeight, the first one showing startChar. With
    // the fallback "0", the character '7' is taken from the eighth cell. Without a map only the
    // text can be set.
    if (!d.charMap.empty())
        atlas->setProperty(d.text.value_or(""), d.charMap, d.itemWidth.value_or(0), d.itemHeight.value_or(0),
                           d.startChar.value_or("0"));
    else if (d.text)
        atlas->setString(*d.text);
    return atlas;
}

ui::Widget* createTextBMFont(const NodeDesc& d)
{
    ui::TextBMFont* label = ui::TextBMFont::create();
    // The glyphs come from the font file, so it is set before the text.
    if (!d.fntFile.empty())
        label->setFntFile(d.fntFile);
    if (d.text)
        label->setString(*d.text);
    return label;
}

// A new widget type needs a case here. Because of the default branch the compiler will not warn
// about a missing one; the type would simply yield null.
ui::Widget* createTyped(const NodeDesc& d)
{
    switch (d.type) {
    case NodeType::Button:
        return createButton(d);
    case NodeType::Text:
        return createText(d);
    case NodeType::TextField:
        return createTextField(d);
    case NodeType::TextAtlas:
        return createTextAtlas(d);
    case NodeType::TextBMFont:
        return createTextBMFont(d);
    case NodeType::ImageView:
        return createImageView(d);
    case NodeType::CheckBox:
        return createCheckBox(d);
    case NodeType::LoadingBar:
        return createLoadingBar(d);
    case NodeType::Layout: {
        ui::Layout* layout = ui::Layout::create();
        applyLayout(layout, d);
        return layout;
    }
    case NodeType::ScrollView: {
        ui::ScrollView* view = ui::ScrollView::create();
        applyScrollView(view, d);
        return view;
    }
    // A list view is a scroll view with item spacing and gravity on top, so only those two are
    // handled here.
    case NodeType::ListView: {
        ui::ListView* list = ui::ListView::create();
        applyScrollView(list, d);
        if (d.itemsMargin)
            list->setItemsMargin(*d.itemsMargin);
        if (d.gravity)
            list->setGravity(static_cast<ui::ListView::Gravity>(*d.gravity));
        return list;
    }
    default:
        return nullptr;
    }
}

} // namespace

// Returns null when the type has no widget factory, which lets the caller tell such nodes apart.
// The widget comes from a create() call and is autoreleased, so it must be added to a parent or
// retained to stay alive.
Node* createWidgetNode(const NodeDesc& desc)
{
    ui::Widget* widget = createTyped(desc);
    if (!widget)
        return nullptr;
    if (desc.enabled)
        widget->setEnabled(*desc.enabled);
    if (desc.touchEnabled)
        widget->setTouchEnabled(*desc.touchEnabled);
    if (desc.swallowTouches)
        widget->setSwallowTouches(*desc.swallowTouches);
    return widget;
}

// Accepts any node: the cast gives null for a null pointer or a node that is not a widget, and
// nothing is changed.
void finishWidgetNode(Node* node, const NodeDesc& desc)
{
    auto* widget = dynamic_cast<ui::Widget*>(node);
    if (!widget)
        return;
    if (desc.flipX)
        widget->setFlippedX(*desc.flipX);
    if (desc.flipY)
        widget->setFlippedY(*desc.flipY);
    // The engine keeps the inner container at least as large as the view: an inner width of 200 in
    // a view 300 wide becomes 300. The view's own size should therefore be set before this runs.
    if (desc.innerSize) {
        if (auto* view = dynamic_cast<ui::ScrollView*>(node))
            view->setInnerContainerSize(*desc.innerSize);
    }
}

// Returns true only for image views. Other widgets with pictures, such as buttons, are left
// untouched and give false.
bool showWidgetImage(Node* node, const ImageRef& image)
{
    if (auto* view = dynamic_cast<ui::ImageView*>(node)) {
        view->loadTexture(image.path, resType(image));
        return true;
    }
    return false;
}

} // namespace editor
} // namespace cocos2d
