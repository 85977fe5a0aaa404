#pragma once

#include <string>

#include "ui/Widget.h"

namespace cocos2d {

class Label;

namespace ui {

// The common part of the text widgets drawn by one Label renderer: the text, the renderer, and
// putting a newly built renderer in place. The content size follows the renderer's.
class LabelWidget : public Widget {
public:
    void setString(const std::string& value);
    const std::string& getString() const { return _text; }
    const std::string& getStringValue() const { return _text; }

    Size getVirtualRendererSize() const override;
    Node* getVirtualRenderer() override;

protected:
    LabelWidget() = default;

    // Drops the current renderer and shows `label` (none when null) centred, with the text.
    void replaceLabel(Label* label);

    Label* _label = nullptr;
    std::string _text;
};

} // namespace ui
} // namespace cocos2d
