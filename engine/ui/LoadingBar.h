#pragma once

#include <string>

#include "ui/Widget.h"
#include "ui/WidgetImage.h"

namespace cocos2d {
namespace ui {

// A progress bar: the picture is shown from one side up to the percentage (0 to 100) of its width.
class LoadingBar : public Widget {
public:
    enum class Direction { LEFT, RIGHT };

    static LoadingBar* create();
    static LoadingBar* create(const std::string& textureName, float percentage = 0);
    static LoadingBar* create(const std::string& textureName, TextureResType texType, float percentage = 0);
    bool init() override;

    void loadTexture(const std::string& texture, TextureResType texType = TextureResType::LOCAL);
    const std::string& getTextureName() const { return _image.getName(); }
    // Clamped to 0..100.
    void setPercent(float percent);
    float getPercent() const { return _percent; }
    // LEFT fills from the left edge, RIGHT from the right edge.
    void setDirection(Direction direction) { _direction = direction; }
    Direction getDirection() const { return _direction; }
    void setScale9Enabled(bool enabled) { _scale9Enabled = enabled; }
    bool isScale9Enabled() const { return _scale9Enabled; }
    void setCapInsets(const Rect& insets) { _capInsets = insets; }

    Size getVirtualRendererSize() const override;
    Node* getVirtualRenderer() override;
    std::string getDescription() const override { return "LoadingBar"; }

protected:
    LoadingBar() = default;
    void onSizeChanged() override;
    void visitRenderers(Renderer* renderer, const AffineTransform& transform, uint32_t flags) override;
    Widget* createCloneInstance() override;
    void copySpecialProperties(Widget* model) override;

private:
    WidgetImage _image;
    float _percent = 100.0f;
    Direction _direction = Direction::LEFT;
    bool _scale9Enabled = false;
    Rect _capInsets;
};

} // namespace ui
} // namespace cocos2d
