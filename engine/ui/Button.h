#pragma once

#include <string>

#include "base/Types.h"
#include "renderer/FontCache.h"
#include "ui/Widget.h"
#include "ui/WidgetImage.h"

namespace cocos2d {

class Label;

namespace ui {

// A push button with normal, pressed and disabled pictures (files or sheet frames) and an optional
// title. Its size is the normal picture's unless one is set; a set size stretches the pictures and
// is the touch area. Pressed without a pressed picture, the normal one grows by the zoom scale;
// disabled without a disabled picture, the normal one is shown grey.
class Button : public Widget {
public:
    static Button* create();
    static Button* create(const std::string& normalImage, const std::string& selectedImage = "",
                          const std::string& disableImage = "", TextureResType texType = TextureResType::LOCAL);
    bool init() override;
    virtual bool init(const std::string& normalImage, const std::string& selectedImage,
                      const std::string& disableImage, TextureResType texType);

    void loadTextures(const std::string& normal, const std::string& selected, const std::string& disabled = "",
                      TextureResType texType = TextureResType::LOCAL);
    void loadTextureNormal(const std::string& normal, TextureResType texType = TextureResType::LOCAL);
    void loadTexturePressed(const std::string& selected, TextureResType texType = TextureResType::LOCAL);
    void loadTextureDisabled(const std::string& disabled, TextureResType texType = TextureResType::LOCAL);
    const std::string& getNormalTextureName() const { return _normal.getName(); }
    const std::string& getPressedTextureName() const { return _pressed.getName(); }
    const std::string& getDisabledTextureName() const { return _disabled.getName(); }
    Size getNormalTextureSize() const { return _normal.getNaturalSize(); }

    // Kept for layouts; the pictures are stretched whole.
    void setScale9Enabled(bool enabled) { _scale9Enabled = enabled; }
    bool isScale9Enabled() const { return _scale9Enabled; }
    void setCapInsets(const Rect& insets) { _capInsets = insets; }
    const Rect& getCapInsets() const { return _capInsets; }

    void setPressedActionEnabled(bool enabled) { _pressedActionEnabled = enabled; }
    bool isPressedActionEnabled() const { return _pressedActionEnabled; }
    void setZoomScale(float scale) { _zoomScale = scale; }
    float getZoomScale() const { return _zoomScale; }

    void setTitleText(const std::string& text);
    std::string getTitleText() const;
    void setTitleColor(const Color3B& color);
    Color3B getTitleColor() const;
    void setTitleFontSize(float size);
    float getTitleFontSize() const;
    void setTitleFontName(const std::string& fontName);
    const std::string& getTitleFontName() const { return _titleFontName; }
    void setTitleAlignment(TextHAlignment hAlignment);
    void setTitleAlignment(TextHAlignment hAlignment, TextVAlignment vAlignment);
    // Created on first use.
    Label* getTitleRenderer();

    Size getVirtualRendererSize() const override;
    Node* getVirtualRenderer() override;
    std::string getDescription() const override { return "Button"; }

protected:
    Button() = default;
    void onSizeChanged() override;
    void onPressStateChangedToNormal() override;
    void onPressStateChangedToPressed() override;
    void onPressStateChangedToDisabled() override;
    void onFlipChanged() override;
    Widget* createCloneInstance() override;
    void copySpecialProperties(Widget* model) override;

private:
    void afterImageLoaded(WidgetImage& image);
    void layoutRenderers();
    void showState();
    Label* ensureTitle();

    WidgetImage _normal;
    WidgetImage _pressed;
    WidgetImage _disabled;
    Label* _title = nullptr;
    std::string _titleFontName;
    float _titleFontSize = 14.0f;
    Color3B _titleColor = Color3B::WHITE;
    bool _scale9Enabled = false;
    Rect _capInsets;
    bool _pressedActionEnabled = false;
    float _zoomScale = 0.1f;
    enum class Look { NORMAL, PRESSED, DISABLED } _look = Look::NORMAL;
};

} // namespace ui
} // namespace cocos2d
