/*
 * Builds the corner menu from a layout and runs it through one click handler that branches on the
 * button's tag. init finds the widgets, hides the drop-down and shows the sound player's state on
 * the switches; a click on a switch changes the player first and then redraws the switch from what
 * the player reports. The layout methods move, resize or reskin what init has found, so they must
 * come after it. A widget missing from the layout is logged and stays null.
 */
#include "common/PublicUI/UIMainMenu.h"

#include "2d/Sprite.h"
#include "base/Director.h"
#include "base/ccLog.h"
#include "common/SoundPlayer.h"
#include "editor/CSLoader.h"
#include "ui/Button.h"

using namespace cocos2d;

namespace {

const float kDesignWidth = 1136.0f;
const float kDesignHeight = 640.0f;

ui::Button* findButton(Node* root, const char* name)
{
    ui::Button* button = dynamic_cast<ui::Button*>(root->getChildByName(name));
    if (!button)
        log("UIMainMenu: the layout has no button \"%s\"", name);
    return button;
}

void move(Node* node, float dx, float dy)
{
    if (node)
        node->setPosition(node->getPositionX() + dx, node->getPositionY() + dy);
}

void place(Node* node, float x, float y)
{
    if (node)
        node->setPosition(x, y);
}

// Disables as well as hides: the settings click reads isEnabled of the music switch to tell
// whether the drop-down is open, so the two must change together.
void setGroupShown(ui::Button* button, bool shown)
{
    if (button) {
        button->setVisible(shown);
        button->setEnabled(shown);
    }
}

// The pressed image also serves as the disabled one. PLIST means the names are sprite frames,
// which must already be in the frame cache.
void loadAll(ui::Button* button, const char* normal, const char* pressed)
{
    if (button)
        button->loadTextures(normal, pressed, pressed, ui::Widget::TextureResType::PLIST);
}

} // namespace

bool UIMainMenu::init()
{
    if (!Layer::init())
        return false;
    layoutRoot = CSLoader::createNode("UIMainMenu.csb");
    addChild(layoutRoot);
    returnButton = findButton(layoutRoot, "Button_return");
    settingButton = findButton(layoutRoot, "Button_setting");
    musicButton = findButton(layoutRoot, "Button_music");
    effectButton = findButton(layoutRoot, "Button_effect");
    menuBackground = dynamic_cast<Sprite*>(layoutRoot->getChildByName("Sprite_bg"));
    if (!menuBackground)
        log("UIMainMenu: the layout has no sprite \"Sprite_bg\"");
    // The tags that onButtonClicked branches on are not set here, so the layout must give these
    // buttons 101 to 104.
    for (ui::Button* button : {settingButton, returnButton, musicButton, effectButton}) {
        if (!button)
            continue;
        button->addTouchEventListener(
            [this](Ref* sender, ui::Widget::TouchEventType type) { onButtonClicked(sender, type); });
        button->setSwallowTouches(true);
    }
    setGroupShown(musicButton, false);
    setGroupShown(effectButton, false);
    if (menuBackground)
        menuBackground->setVisible(false);

    // Index 0 holds the picture for on, index 1 the one for off; the update methods read these
    // arrays, so they are filled before the first update.
    musicTextures[0] = "Public/gy_btn_yinyue_01.png";
    musicTextures[1] = "Public/gy_btn_yinyue_02.png";
    effectTextures[0] = "Public/gy_btn_yinxiao_01.png";
    effectTextures[1] = "Public/gy_btn_yinxiao_02.png";
    SoundPlayer* sound = SoundPlayer::getInstance();
    updateMusicButton(sound->isMusicOn());
    updateEffectButton(sound->isEffectOn());
    return true;
}

void UIMainMenu::onButtonClicked(Ref* sender, ui::Widget::TouchEventType type)
{
    Node* button = dynamic_cast<Node*>(sender);
    if (type != ui::Widget::TouchEventType::ENDED || !button)
        return;
    SoundPlayer* sound = SoundPlayer::getInstance();
    switch (button->getTag()) {
    case kReturnTag:
        if (returnCallback) {
            // A copy: the callback may replace itself or leave the screen.
            std::function<void()> callback = returnCallback;
            callback();
        }
        break;
    case kSettingTag: {
        const bool open = musicButton && musicButton->isEnabled();
        setGroupShown(musicButton, !open);
        setGroupShown(effectButton, !open);
        if (menuBackground)
            menuBackground->setVisible(!open);
        break;
    }
    case kMusicTag:
        sound->setMusicOn(!sound->isMusicOn());
        updateMusicButton(sound->isMusicOn());
        break;
    case kEffectTag:
        sound->setEffectOn(!sound->isEffectOn());
        updateEffectButton(sound->isEffectOn());
        break;
    default:
        break;
    }
}

void UIMainMenu::updateMusicButton(bool on)
{
    if (musicButton)
        musicButton->loadTextureNormal(musicTextures[on ? 0 : 1], ui::Widget::TextureResType::PLIST);
}

void UIMainMenu::updateEffectButton(bool on)
{
    if (effectButton)
        effectButton->loadTextureNormal(effectTextures[on ? 0 : 1], ui::Widget::TextureResType::PLIST);
}

// Shifts from the present position, so a second call shifts again. The return button is left out;
// placeReturnButton gives it absolute coordinates.
void UIMainMenu::moveButtons(float dx, float dy)
{
    move(settingButton, dx, dy);
    move(musicButton, dx, dy);
    move(effectButton, dx, dy);
    move(menuBackground, dx, dy);
}

void UIMainMenu::placeReturnButton(float x, float y)
{
    returnButton = findButton(layoutRoot, "Button_return");
    place(returnButton, x, y);
}

void UIMainMenu::layoutForHall()
{
    moveButtons(-146, -5);
    placeReturnButton(1050, 595);
}

// Positions stretch by window size over design size: at 1420 by 800 both factors are 1.25, and a
// widget at (1000, 600) goes to (1250, 750). The scale is 0.7 at any window size. Since positions
// are multiplied in place, a second call would stretch them again.
void UIMainMenu::layoutScaled()
{
    const Size win = Director::getInstance()->getWinSize();
    const float sx = win.width / kDesignWidth;
    const float sy = win.height / kDesignHeight;
    Node* items[] = {returnButton, settingButton, effectButton, musicButton, menuBackground};
    for (Node* item : items) {
        if (!item)
            continue;
        item->setPosition(item->getPositionX() * sx, item->getPositionY() * sy);
        item->setScale(0.7f);
    }
}

void UIMainMenu::useShuihuStyle()
{
    musicTextures[0] = "Shuihu/FirstPart/shuihu_yinyue_01.png";
    musicTextures[1] = "Shuihu/FirstPart/shuihu_yinyue_02.png";
    effectTextures[0] = "Shuihu/FirstPart/shuihu_shengyin_01.png";
    effectTextures[1] = "Shuihu/FirstPart/shuihu_shengyin_02.png";
    SoundPlayer* sound = SoundPlayer::getInstance();
    updateMusicButton(sound->isMusicOn());
    updateEffectButton(sound->isEffectOn());
    loadAll(returnButton, "Shuihu/FirstPart/Btfanhui_u.png", "Shuihu/FirstPart/Btfanhui_d.png");
    loadAll(settingButton, "Shuihu/FirstPart/shuihu_shezhi_01.png", "Shuihu/FirstPart/shuihu_shezhi_02.png");
    place(returnButton, 36, 610);
    place(settingButton, 1100, 610);
    for (ui::Button* button : {returnButton, settingButton, musicButton, effectButton})
        if (button)
            button->setContentSize(Size(57, 57));
    // Needs the positions and sizes set above, as it hangs everything from the settings button and
    // spaces the switches by the effect button's height.
    hangSwitchesInFrame();
    if (menuBackground)
        menuBackground->setVisible(false);
}

void UIMainMenu::hangSwitchesInFrame()
{
    if (!settingButton)
        return;
    // The drop-down hangs just under the settings button and holds the effect switch above the
    // music switch, each inside the frame by a margin. The frame's top band stays free: without
    // its art the frame names itself there, and a switch over it would hide half of that name.
    const float gap = 3, margin = 7, band = 40;
    // Example with 57 by 57 buttons and the settings button at (1100, 610): top is 610 - 28.5 - 3
    // = 578.5, the effect switch sits at y 510, the music switch 60 lower at 450, and bottom is
    // 450 - 28.5 - 7 = 414.5. The frame is then 71 by 164, centred at y 496.5. Positions count as
    // centres, so the widgets need middle anchors.
    const Vec2 setting = settingButton->getPosition();
    const Size side = effectButton ? effectButton->getContentSize() : Size(57, 57);
    const float spacing = side.height + gap;
    const float top = setting.y - settingButton->getContentSize().height / 2 - gap;
    const float effectY = top - band - side.height / 2;
    place(effectButton, setting.x, effectY);
    place(musicButton, setting.x, effectY - spacing);
    if (menuBackground) {
        const float bottom = effectY - spacing - side.height / 2 - margin;
        menuBackground->setContentSize(Size(side.width + 2 * margin, top - bottom));
        menuBackground->setPosition(setting.x, (top + bottom) / 2);
    }
}

void UIMainMenu::layoutInCorners()
{
    if (!settingButton)
        return;
    const Size win = Director::getInstance()->getWinSize();
    const Size setting = settingButton->getContentSize();
    // The settings button's size serves for both corners, each 10 units off the edges: at 1136 by
    // 640 with 57 by 57 the places are (38.5, 601.5) and (1097.5, 601.5).
    place(returnButton, setting.width / 2 + 10, win.height - setting.height / 2 - 10);
    place(settingButton, win.width - setting.width / 2 - 10, win.height - setting.height / 2 - 10);
    hangSwitchesInFrame();
}
