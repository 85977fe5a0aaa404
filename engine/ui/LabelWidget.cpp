/*
 * Keeps a text and the label that draws it in step, whichever of the two arrives first.
 */
#include "ui/LabelWidget.h"

#include "2d/Label.h"

namespace cocos2d {
namespace ui {

void LabelWidget::setString(const std::string& value)
{
    // Equal text is skipped only when a label exists. Without one the text is just stored, and
    // replaceLabel hands it to the label that comes later.
    if (value == _text && _label)
        return;
    _text = value;
    if (_label)
        _label->setString(value);
    updateContentSizeFromRenderer();
    onSizeChanged();
}

void LabelWidget::replaceLabel(Label* label)
{
    if (_label) {
        removeProtectedChild(_label);
        _label = nullptr;
    }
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

Size LabelWidget::getVirtualRendererSize() const { return _label ? _label->getContentSize() : Size::ZERO; }

Node* LabelWidget::getVirtualRenderer() { return _label; }

} // namespace ui
} // namespace cocos2d
