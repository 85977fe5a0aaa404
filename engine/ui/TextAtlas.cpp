/*
 * Draws a widget's text with a label made from an image of character cells. The factories run
 * init, which builds a first label from empty properties; setProperty then stores new values and
 * calls rebuild, which makes another label and hands it to replaceLabel. onSizeChanged and
 * onFlipChanged place and scale the current label, and a clone goes through setProperty as well.
 */
#include "ui/TextAtlas.h"

#include "2d/Label.h"

namespace cocos2d {
namespace ui {

TextAtlas* TextAtlas::create()
{
    TextAtlas* atlas = new TextAtlas();
    if (atlas->init()) {
        atlas->autorelease();
        return atlas;
    }
    delete atlas;
    return nullptr;
}

TextAtlas* TextAtlas::create(const std::string& stringValue, const std::string& charMapFile, int itemWidth,
                             int itemHeight, const std::string& startCharMap)
{
    TextAtlas* atlas = create();
    if (atlas)
        atlas->setProperty(stringValue, charMapFile, itemWidth, itemHeight, startCharMap);
    return atlas;
}

bool TextAtlas::init()
{
    if (!LabelWidget::init())
        return false;
    rebuild();
    return _label != nullptr;
}

void TextAtlas::setProperty(const std::string& stringValue, const std::string& charMapFile, int itemWidth,
                            int itemHeight, const std::string& startCharMap)
{
    _text = stringValue;
    _charMapFile = charMapFile;
    _itemWidth = itemWidth;
    _itemHeight = itemHeight;
    _startCharMap = startCharMap;
    rebuild();
}

void TextAtlas::rebuild()
{
    // The unsigned cast keeps bytes from 0x80 up positive. A start string of "0" gives 48, so '7'
    // (55) uses cell 7.
    const int startChar = _startCharMap.empty() ? 0 : static_cast<unsigned char>(_startCharMap[0]);
    Label* label = nullptr;
    if (!_charMapFile.empty() && _itemWidth > 0 && _itemHeight > 0)
        label = Label::createWithCharMap(_charMapFile, _itemWidth, _itemHeight, startChar);
    // Reached without a usable map or cell size, or when the map label could not be made.
    if (!label)
        label = Label::createWithTTF("", "", _itemHeight > 0 ? static_cast<float>(_itemHeight) : 20.0f);
    replaceLabel(label);
}

void TextAtlas::onSizeChanged()
{
    if (!_label)
        return;
    _label->setPosition(_contentSize.width / 2, _contentSize.height / 2);
    if (!_ignoreSize) {
        // A fixed size stretches the text to fill it: a box 200 wide over text 50 wide gives 4.
        // Empty extents keep factor 1, which avoids dividing by zero.
        const Size natural = _label->getContentSize();
        const float sx = natural.width > 0 ? _contentSize.width / natural.width : 1.0f;
        const float sy = natural.height > 0 ? _contentSize.height / natural.height : 1.0f;
        _label->setScale(_flippedX ? -sx : sx, _flippedY ? -sy : sy);
    }
}

void TextAtlas::onFlipChanged()
{
    // Flip and stretch share one scale, so a fixed size must recompute both together.
    if (_label && _ignoreSize)
        _label->setScale(_flippedX ? -1.0f : 1.0f, _flippedY ? -1.0f : 1.0f);
    else
        onSizeChanged();
}

Widget* TextAtlas::createCloneInstance() { return TextAtlas::create(); }

void TextAtlas::copySpecialProperties(Widget* widget)
{
    if (TextAtlas* model = dynamic_cast<TextAtlas*>(widget))
        setProperty(model->_text, model->_charMapFile, model->_itemWidth, model->_itemHeight, model->_startCharMap);
}

} // namespace ui
} // namespace cocos2d
