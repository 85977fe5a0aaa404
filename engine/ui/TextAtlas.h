#pragma once

#include <string>

#include "ui/LabelWidget.h"

namespace cocos2d {
namespace ui {

// Text drawn from a char map: one image of equal cells, the cell of a character being its code
// minus the start character. The content size is the text's.
class TextAtlas : public LabelWidget {
public:
    static TextAtlas* create();
    static TextAtlas* create(const std::string& stringValue, const std::string& charMapFile, int itemWidth,
                             int itemHeight, const std::string& startCharMap);
    bool init() override;

    void setProperty(const std::string& stringValue, const std::string& charMapFile, int itemWidth, int itemHeight,
                     const std::string& startCharMap);
    void setStringValue(const std::string& value) { setString(value); }
    ssize_t getStringLength() const { return static_cast<ssize_t>(_text.size()); }

    const std::string& getCharMapFile() const { return _charMapFile; }
    int getItemWidth() const { return _itemWidth; }
    int getItemHeight() const { return _itemHeight; }
    const std::string& getStartCharMap() const { return _startCharMap; }

    std::string getDescription() const override { return "LabelAtlas"; }

protected:
    TextAtlas() = default;
    void onSizeChanged() override;
    void onFlipChanged() override;
    Widget* createCloneInstance() override;
    void copySpecialProperties(Widget* model) override;

private:
    void rebuild();

    std::string _charMapFile;
    int _itemWidth = 0;
    int _itemHeight = 0;
    std::string _startCharMap;
};

} // namespace ui
} // namespace cocos2d
