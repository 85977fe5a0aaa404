#pragma once

#include "2d/Node.h"
#include "math/Geometry.h"

#include <string>

namespace cocos2d {
class DrawNode;
namespace ui {
class Text;
}
} // namespace cocos2d

// A one-line strip in which a notice scrolls from right to left, one unit a frame, a given number
// of passes. The text shows only inside the strip's clip (x 50 to width - 25, y 0 to 30 of the
// notice's own coordinates, the width 600 unless the owner sets another); the owner places the
// notice on its screen.
class UINotice : public cocos2d::Node {
public:
    CREATE_FUNC(UINotice);

    bool init() override;

    // Replaces whatever scrolls now; `times` of 0 or less still shows one pass.
    void show(const std::string& text, int times);
    void stop();
    void scrollStep(float dt);
    // A narrower (or wider) strip, for a screen whose free band is shorter.
    void setStripWidth(float width);

    // Where the text shows, in the notice's own coordinates.
    cocos2d::Rect getStripRect() const { return cocos2d::Rect(50, 0, stripSize.width - 75, stripSize.height); }
    int getRemainingPasses() const { return remainingPasses; }
    cocos2d::ui::Text* getNoticeText() const { return noticeText; }

    ~UINotice() override;

protected:
    UINotice() = default;

    cocos2d::ui::Text* noticeText = nullptr;
    int remainingPasses = 0;
    void drawStencil();

    cocos2d::DrawNode* stencil = nullptr;
    cocos2d::Size stripSize;
};
