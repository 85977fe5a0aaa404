#pragma once

#include "2d/Node.h"
#include "math/Geometry.h"

#include <string>

namespace cocos2d {
namespace ui {
class Text;
}
} // namespace cocos2d

// A one-line strip in which a notice scrolls from right to left, one unit a frame, a given number
// of passes. The text shows only inside the strip's clip (x 50 to 575, y 0 to 30 of the notice's
// own coordinates); the owner places the notice on its screen.
class UINotice : public cocos2d::Node {
public:
    CREATE_FUNC(UINotice);

    bool init() override;

    // Replaces whatever scrolls now; `times` of 0 or less still shows one pass.
    void show(const std::string& text, int times);
    void stop();
    void scrollStep(float dt);

    int getRemainingPasses() const { return remainingPasses; }
    cocos2d::ui::Text* getNoticeText() const { return noticeText; }

    ~UINotice() override;

protected:
    UINotice() = default;

    cocos2d::ui::Text* noticeText = nullptr;
    int remainingPasses = 0;
    cocos2d::Size stripSize;
};
