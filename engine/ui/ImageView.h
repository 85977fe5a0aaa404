#pragma once

#include <string>

#include "ui/Widget.h"
#include "ui/WidgetImage.h"

namespace cocos2d {
namespace ui {

// A picture from a file or a sheet frame. Its size is the picture's unless one is set, which
// stretches it. Opacity (and so fades) applies to the picture.
class ImageView : public Widget {
public:
    static ImageView* create();
    static ImageView* create(const std::string& imageFileName, TextureResType texType = TextureResType::LOCAL);
    bool init() override;
    virtual bool init(const std::string& imageFileName, TextureResType texType);

    void loadTexture(const std::string& fileName, TextureResType texType = TextureResType::LOCAL);
    const std::string& getTextureName() const { return _image.getName(); }
    TextureResType getTextureResType() const { return _image.getType(); }

    // Kept for layouts; the picture is stretched whole.
    void setScale9Enabled(bool enabled) { _scale9Enabled = enabled; }
    bool isScale9Enabled() const { return _scale9Enabled; }
    void setCapInsets(const Rect& insets) { _capInsets = insets; }
    const Rect& getCapInsets() const { return _capInsets; }

    Size getVirtualRendererSize() const override;
    Node* getVirtualRenderer() override;
    std::string getDescription() const override { return "ImageView"; }

protected:
    ImageView() = default;
    void onSizeChanged() override;
    void onFlipChanged() override;
    Widget* createCloneInstance() override;
    void copySpecialProperties(Widget* model) override;

private:
    WidgetImage _image;
    bool _scale9Enabled = false;
    Rect _capInsets;
};

} // namespace ui
} // namespace cocos2d
