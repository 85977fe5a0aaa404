#pragma once

#include "2d/Layer.h"
#include "ui/Widget.h"

#include <functional>
#include <string>

namespace cocos2d {
class Sprite;
namespace ui {
class Button;
}
} // namespace cocos2d

// The corner menu of the hall and the games: a return button that runs the owner's
// `returnCallback`, and a settings button that opens and closes the music and effect switches over
// their background. The switches act on the sound player and their images always show its state.
class UIMainMenu : public cocos2d::Layer {
public:
    enum ButtonTag { kReturnTag = 101, kSettingTag = 102, kMusicTag = 103, kEffectTag = 104 };

    CREATE_FUNC(UIMainMenu);

    bool init() override;

    void onButtonClicked(cocos2d::Ref* sender, cocos2d::ui::Widget::TouchEventType type);
    void updateMusicButton(bool on);
    void updateEffectButton(bool on);
    void moveButtons(float dx, float dy);
    void placeReturnButton(float x, float y);

    // Re-placings for the screens that differ from the layout; the owner calls at most one.
    void layoutForHall();
    void layoutScaled();
    void useShuihuStyle();
    void layoutInCorners();

    std::function<void()> returnCallback;

protected:
    UIMainMenu() = default;
    void hangSwitchesInFrame();

    cocos2d::ui::Button* returnButton = nullptr;
    cocos2d::ui::Button* settingButton = nullptr;
    cocos2d::ui::Button* musicButton = nullptr;
    cocos2d::ui::Button* effectButton = nullptr;
    cocos2d::Sprite* menuBackground = nullptr;
    cocos2d::Node* layoutRoot = nullptr;
    std::string musicTextures[2];
    std::string effectTextures[2];
};
