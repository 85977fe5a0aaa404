#pragma once

#include <string>

#include "base/Types.h"
#include "ui/Widget.h"
#include "ui/WidgetImage.h"

namespace cocos2d {
namespace ui {

// A container panel with an optional background (a solid colour, a two-colour gradient or a
// picture) that can clip its children to its rectangle. A clipping layout also limits the touches
// of the widgets inside it to its rectangle. Its size is what is set (no picture decides it).
class Layout : public Widget {
public:
    enum class Type { ABSOLUTE, VERTICAL, HORIZONTAL, RELATIVE };
    enum class ClippingType { STENCIL, SCISSOR };
    enum class BackGroundColorType { NONE, SOLID, GRADIENT };

    static Layout* create();
    bool init() override;

    void setBackGroundColorType(BackGroundColorType type) { _colorType = type; }
    BackGroundColorType getBackGroundColorType() const { return _colorType; }
    void setBackGroundColor(const Color3B& color);
    const Color3B& getBackGroundColor() const { return _color; }
    void setBackGroundColor(const Color3B& startColor, const Color3B& endColor);
    const Color3B& getBackGroundStartColor() const { return _startColor; }
    const Color3B& getBackGroundEndColor() const { return _endColor; }
    void setBackGroundColorOpacity(GLubyte opacity) { _colorOpacity = opacity; }
    GLubyte getBackGroundColorOpacity() const { return _colorOpacity; }
    // The gradient runs from the start colour along this vector (default top to bottom).
    void setBackGroundColorVector(const Vec2& vector) { _colorVector = vector; }
    const Vec2& getBackGroundColorVector() const { return _colorVector; }

    void setBackGroundImage(const std::string& fileName, TextureResType texType = TextureResType::LOCAL);
    const std::string& getBackGroundImageName() const { return _backGroundImage.getName(); }
    void removeBackGroundImage();
    void setBackGroundImageScale9Enabled(bool enabled) { _backGroundScale9 = enabled; }
    bool isBackGroundImageScale9Enabled() const { return _backGroundScale9; }
    void setBackGroundImageCapInsets(const Rect& insets) { _backGroundCapInsets = insets; }
    void setBackGroundImageColor(const Color3B& color);
    void setBackGroundImageOpacity(GLubyte opacity);
    Size getBackGroundImageTextureSize() const { return _backGroundImage.getNaturalSize(); }

    virtual void setClippingEnabled(bool enabled) { _clippingEnabled = enabled; }
    bool isClippingEnabled() const { return _clippingEnabled; }
    void setClippingType(ClippingType type) { _clippingType = type; }
    ClippingType getClippingType() const { return _clippingType; }
    // The rectangle children are clipped to, in world coordinates.
    Rect getClippingRect() const;

    // Kept for layouts; children keep the positions they are given.
    void setLayoutType(Type type) { _layoutType = type; }
    Type getLayoutType() const { return _layoutType; }
    virtual void requestDoLayout() {}
    virtual void forceDoLayout() {}

    void visit(Renderer* renderer, const AffineTransform& parentTransform, uint32_t parentFlags) override;
    std::string getDescription() const override { return "Layout"; }

protected:
    Layout() = default;
    void onSizeChanged() override;
    void visitRenderers(Renderer* renderer, const AffineTransform& transform, uint32_t flags) override;
    Widget* createCloneInstance() override;
    void copySpecialProperties(Widget* model) override;

    bool _clippingEnabled = false;

private:
    ClippingType _clippingType = ClippingType::STENCIL;
    Type _layoutType = Type::ABSOLUTE;
    BackGroundColorType _colorType = BackGroundColorType::NONE;
    Color3B _color = Color3B::WHITE;
    Color3B _startColor = Color3B::WHITE;
    Color3B _endColor = Color3B::WHITE;
    GLubyte _colorOpacity = 255;
    Vec2 _colorVector = Vec2(0.0f, -1.0f);
    WidgetImage _backGroundImage;
    bool _backGroundScale9 = false;
    Rect _backGroundCapInsets;
};

} // namespace ui
} // namespace cocos2d
