#pragma once

#include <string>

#include "math/Geometry.h"
#include "ui/Widget.h"

namespace cocos2d {

class Sprite;

namespace ui {

// One picture a widget shows: an image file or a sprite-sheet frame, remembered by name so that a
// copy of the widget loads the same. A name that cannot be found shows the renderer's placeholder.
class WidgetImage {
public:
    WidgetImage() = default;
    ~WidgetImage();
    WidgetImage(const WidgetImage&) = delete;
    WidgetImage& operator=(const WidgetImage&) = delete;

    // Replaces the picture; an empty name leaves no picture. The sprite is created on demand and
    // stays the same object across loads.
    void load(const std::string& name, Widget::TextureResType type);
    void clear();

    bool isLoaded() const { return !_name.empty(); }
    const std::string& getName() const { return _name; }
    Widget::TextureResType getType() const { return _type; }
    // The picture's own size (the frame's original size); zero when nothing is loaded.
    const Size& getNaturalSize() const { return _naturalSize; }
    // The sprite showing the picture; null until the first load.
    Sprite* getSprite() const { return _sprite; }
    // Creates the (empty) sprite if needed.
    Sprite* ensureSprite();

    // Shows the picture at `size` (stretched), centred in a box of that size.
    void fit(const Size& size);

private:
    Sprite* _sprite = nullptr;
    std::string _name;
    Widget::TextureResType _type = Widget::TextureResType::LOCAL;
    Size _naturalSize;
};

} // namespace ui
} // namespace cocos2d
