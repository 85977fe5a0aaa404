/*
 * Checks the main menu: its settings button opens a group with a music and an effect switch, and
 * its return button runs a callback. addMenu puts the menu on the owner and counts the callback's
 * runs, taps go through the harness, and results are read from the buttons' texture names and from
 * the shared SoundPlayer. The switches take no press while the group is closed, so tests tap the
 * settings button before them. Other tests compare the positions, scales and pictures that the
 * menu's styles and layouts set, in a landscape and a portrait window.
 */
#include "PublicUIFixture.h"

#include "2d/Sprite.h"
#include "audio/AudioEngine.h"
#include "renderer/MissingArt.h"
#include "common/PublicUI/UIMainMenu.h"
#include "support/SoundFiles.h"
#include "support/TempDir.h"

using namespace cocos2d;

class MainMenuTest : public PublicUITest {
protected:
    // Sound state that the menu is to start from has to be set before this call. The step lets the
    // harness run once with the menu in place before a test looks up buttons or taps.
    UIMainMenu* addMenu()
    {
        menu = UIMainMenu::create();
        owner->addChild(menu, 2000);
        menu->returnCallback = [this] { ++returns; };
        harness->step();
        return menu;
    }
    ui::Button* button(const char* name) const
    {
        return dynamic_cast<ui::Button*>(HeadlessHarness::find(menu, std::string("UIMainMenu/") + name));
    }
    Node* background() const { return HeadlessHarness::find(menu, "UIMainMenu/Sprite_bg"); }
    SoundPlayer* sound() const { return SoundPlayer::getInstance(); }

    UIMainMenu* menu = nullptr;
    int returns = 0;
};

TEST_F(MainMenuTest, SwitchesChangeTheSoundPlayerAndTheirImages)
{
    addMenu();
    tap(button("Button_setting"));
    struct Case {
        const char* button;
        // A pointer to the getter lets one loop check both switches.
        bool (SoundPlayer::*isOn)() const;
        const char* onImage;
        const char* offImage;
    };
    const Case cases[] = {
        {"Button_music", &SoundPlayer::isMusicOn, "Public/gy_btn_yinyue_01.png", "Public/gy_btn_yinyue_02.png"},
        {"Button_effect", &SoundPlayer::isEffectOn, "Public/gy_btn_yinxiao_01.png", "Public/gy_btn_yinxiao_02.png"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        ui::Button* b = button(c.button);
        EXPECT_EQ(b->getNormalTextureName(), c.onImage);
        tap(b);
        // Both switches start on, so the first tap turns this one off and the second turns it on
        // again.
        EXPECT_FALSE((sound()->*c.isOn)());
        EXPECT_EQ(b->getNormalTextureName(), c.offImage);
        tap(b);
        EXPECT_TRUE((sound()->*c.isOn)());
        EXPECT_EQ(b->getNormalTextureName(), c.onImage);
    }
}

TEST_F(MainMenuTest, SettingsOpensAndClosesTheGroupThatTakesNoPressWhileClosed)
{
    addMenu();
    // Negating the or demands that the switch is neither visible nor enabled; a hidden button that
    // is still enabled would fail.
    for (const char* name : {"Button_music", "Button_effect"})
        EXPECT_FALSE(button(name)->isVisible() || button(name)->isEnabled()) << name;
    EXPECT_FALSE(background()->isVisible());
    tap(button("Button_music"));
    // The tap on the closed group's place changed nothing: music is still on.
    EXPECT_TRUE(sound()->isMusicOn());

    tap(button("Button_setting"));
    EXPECT_TRUE(button("Button_music")->isVisible() && button("Button_music")->isEnabled());
    EXPECT_TRUE(button("Button_effect")->isVisible() && button("Button_effect")->isEnabled());
    EXPECT_TRUE(background()->isVisible());

    tap(button("Button_setting"));
    EXPECT_FALSE(button("Button_music")->isVisible() || button("Button_music")->isEnabled());
    EXPECT_FALSE(background()->isVisible());
    tap(button("Button_music"));
    tap(button("Button_effect"));
    EXPECT_TRUE(sound()->isMusicOn());
    EXPECT_TRUE(sound()->isEffectOn());
}

TEST_F(MainMenuTest, ReturnRunsTheCallbackAndAReleaseOutsideDoesNothing)
{
    addMenu();
    tap(button("Button_return"));
    EXPECT_EQ(returns, 1);
    for (const char* name : {"Button_return", "Button_setting"}) {
        harness->touchBegan(centreOf(button(name)));
        harness->touchEnded(Vec2(568, 320));
        harness->step();
    }
    EXPECT_EQ(returns, 1);
    // The settings press released outside hasn't opened the group.
    EXPECT_FALSE(button("Button_music")->isVisible());
    menu->returnCallback = nullptr;
    // Without a callback the tap must pass quietly, so the count stays at 1.
    tap(button("Button_return"));
    EXPECT_EQ(returns, 1);
}

TEST_F(MainMenuTest, MusicSwitchedOffBeforeTheMenuShowsTheOffImageInBothStyles)
{
    sound()->setMusicOn(false);
    sound()->setEffectOn(false);
    addMenu();
    EXPECT_EQ(button("Button_music")->getNormalTextureName(), "Public/gy_btn_yinyue_02.png");
    EXPECT_EQ(button("Button_effect")->getNormalTextureName(), "Public/gy_btn_yinxiao_02.png");
    // The style has to pick its pictures by the current state: both switches are off, so both get
    // the 02 picture, and one tap brings the 01 picture for music.
    menu->useShuihuStyle();
    EXPECT_EQ(button("Button_music")->getNormalTextureName(), "Shuihu/FirstPart/shuihu_yinyue_02.png");
    EXPECT_EQ(button("Button_effect")->getNormalTextureName(), "Shuihu/FirstPart/shuihu_shengyin_02.png");
    tap(button("Button_setting"));
    tap(button("Button_music"));
    EXPECT_TRUE(sound()->isMusicOn());
    EXPECT_EQ(button("Button_music")->getNormalTextureName(), "Shuihu/FirstPart/shuihu_yinyue_01.png");
}

TEST_F(MainMenuTest, ShuihuStyleSkinsAndPlacesTheButtons)
{
    addMenu();
    menu->useShuihuStyle();
    EXPECT_EQ(button("Button_return")->getNormalTextureName(), "Shuihu/FirstPart/Btfanhui_u.png");
    EXPECT_EQ(button("Button_return")->getPressedTextureName(), "Shuihu/FirstPart/Btfanhui_d.png");
    EXPECT_EQ(button("Button_setting")->getDisabledTextureName(), "Shuihu/FirstPart/shuihu_shezhi_02.png");
    struct Case {
        const char* name;
        Vec2 position;
    };
    for (const Case& c : {Case{"Button_return", Vec2(36, 610)}, Case{"Button_setting", Vec2(1100, 610)},
                          Case{"Button_effect", Vec2(1100, 510)}, Case{"Button_music", Vec2(1100, 450)}}) {
        EXPECT_EQ(button(c.name)->getPosition(), c.position) << c.name;
        EXPECT_EQ(button(c.name)->getContentSize(), Size(57, 57)) << c.name;
    }
    EXPECT_FALSE(background()->isVisible());
}

// The open drop-down: its frame lies inside the window and holds both switches, clear of the
// settings button, of each other and of the frame's top band (without its art the frame names
// itself along its top).
void expectSwitchesInsideTheirFrame(Node* frameNode, const std::vector<std::pair<const char*, Node*>>& buttons,
                                    const Size& window)
{
    using nodebounds::ownWorldRect;
    // A failed ASSERT leaves this helper but not the calling test, which goes on after the call.
    ASSERT_TRUE(frameNode->isVisible());
    const Rect frame = ownWorldRect(frameNode);
    EXPECT_TRUE(nodebounds::contains(Rect(Vec2::ZERO, window), frame)) << nodebounds::describe({"frame", frame});
    // The band is the top fifth: a frame from y 400 to y 500 has it from 480 to 500.
    const Rect band(frame.getMinX(), frame.getMaxY() - frame.size.height / 5, frame.size.width, frame.size.height / 5);
    std::vector<nodebounds::Box> items;
    for (const auto& [name, node] : buttons) {
        const Rect box = ownWorldRect(node);
        items.push_back({name, box});
        // The settings button has to lie clear of the frame, so it skips the checks for boxes
        // inside it, but it is in items already and takes part in the overlap check below.
        if (std::string(name) == "Button_setting") {
            EXPECT_FALSE(nodebounds::overlap(box, frame));
            continue;
        }
        EXPECT_TRUE(nodebounds::contains(frame, box)) << nodebounds::describe({name, box}) << " in "
                                                      << nodebounds::describe({"frame", frame});
        EXPECT_FALSE(nodebounds::overlap(band, box)) << name;
    }
    EXPECT_EQ(nodebounds::overlapsWithin(items), std::vector<std::string>{});
}

TEST_F(MainMenuTest, ShuihuSwitchesReadInsideTheirOpenFrame)
{
    addMenu();
    menu->useShuihuStyle();
    tap(button("Button_setting"));
    // The group must have been opened by the tap above, or the frame would be invisible and the
    // helper would stop at its first check.
    expectSwitchesInsideTheirFrame(background(),
                                   {{"Button_setting", button("Button_setting")},
                                    {"Button_effect", button("Button_effect")},
                                    {"Button_music", button("Button_music")}},
                                   Size(1136, 640));
    // Each switch reads what it switches and whether it is on, in both of its pictures.
    struct Picture {
        const char* name;
        missingart::State state;
    };
    for (const Picture& p : {Picture{"Shuihu/FirstPart/shuihu_yinyue_01.png", missingart::State::On},
                             Picture{"Shuihu/FirstPart/shuihu_yinyue_02.png", missingart::State::Off},
                             Picture{"Shuihu/FirstPart/shuihu_shengyin_01.png", missingart::State::On},
                             Picture{"Shuihu/FirstPart/shuihu_shengyin_02.png", missingart::State::Off}}) {
        EXPECT_NE(missingart::captionFor(p.name), "") << p.name;
        EXPECT_EQ(missingart::stateFor(p.name), p.state) << p.name;
    }
    EXPECT_NE(missingart::captionFor("Shuihu/FirstPart/shuihu_shezhi_01.png"), "");
}

TEST_F(MainMenuTest, HallAndScaledLayouts)
{
    addMenu();
    const char* const names[] = {"Button_return", "Button_setting", "Button_music", "Button_effect"};
    // Places are kept from before either layout call, as both layouts are compared with them.
    std::vector<Vec2> before;
    for (const char* name : names)
        before.push_back(button(name)->getPosition());
    const Vec2 backgroundBefore = background()->getPosition();

    // On the design window the scaled layout keeps the places and only shrinks the items.
    menu->layoutScaled();
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(button(names[i])->getPosition(), before[i]) << names[i];
        EXPECT_FLOAT_EQ(button(names[i])->getScale(), 0.7f) << names[i];
    }
    EXPECT_EQ(background()->getPosition(), backgroundBefore);
    EXPECT_FLOAT_EQ(background()->getScale(), 0.7f);

    menu->layoutForHall();
    EXPECT_EQ(button("Button_return")->getPosition(), Vec2(1050, 595));
    // The return button has a fixed place in the hall, so the loop starts at 1. The others move by
    // (-146, -5): one at (1100, 500) would go to (954, 495).
    for (size_t i = 1; i < 4; ++i)
        EXPECT_EQ(button(names[i])->getPosition(), before[i] + Vec2(-146, -5)) << names[i];
    EXPECT_EQ(background()->getPosition(), backgroundBefore + Vec2(-146, -5));
}

TEST_F(MainMenuTest, SwitchingMusicOnStartsTheTrackThatWaitedForIt)
{
    using cocos2d::experimental::AudioEngine;
    TempDir dir;
    const std::string track = dir.write("bg.wav", makeWav(3000));
    std::vector<std::string> played;
    // The hook notes the path of each sound that is played. It holds a reference to the local
    // vector, so it has to be removed before the test ends.
    AudioEngine::setPlayHook([&played](const AudioEngine::PlayRecord& r) { played.push_back(r.path); });
    sound()->setMusicOn(false);
    // With music off, this track waits and nothing is played until the switch is tapped.
    sound()->playMusic(track.c_str());
    addMenu();
    EXPECT_TRUE(played.empty());
    tap(button("Button_setting"));
    tap(button("Button_music"));
    EXPECT_EQ(played, std::vector<std::string>{track});
    tap(button("Button_music"));
    // Switching off again pauses the track instead of stopping it.
    EXPECT_EQ(AudioEngine::getState(sound()->getMusicId()), AudioEngine::AudioState::PAUSED);
    AudioEngine::setPlayHook(nullptr);
    // The player goes before the engine that it plays through is ended.
    SoundPlayer::destroyInstance();
    AudioEngine::end();
}

class PortraitMenuTest : public MainMenuTest {
protected:
    void SetUp() override
    {
        // Replaces the default start: design and frame size are equal, so the layout's units match
        // the window's pixels one to one.
        HeadlessHarness::Options portrait;
        portrait.designSize = Size(768, 1136);
        portrait.frameSize = Size(768, 1136);
        start(portrait);
    }
};

TEST_F(PortraitMenuTest, CornersOfThePortraitWindow)
{
    addMenu();
    menu->layoutInCorners();
    const Size s = button("Button_setting")->getContentSize();
    // Half the button's size plus a margin of 10 from each edge: a button 60 by 60 would be
    // centred at (728, 1096).
    const Vec2 setting(768 - s.width / 2 - 10, 1136 - s.height / 2 - 10);
    // The return button's place is worked out from the settings button's size, not its own.
    EXPECT_EQ(button("Button_return")->getPosition(), Vec2(s.width / 2 + 10, 1136 - s.height / 2 - 10));
    EXPECT_EQ(button("Button_setting")->getPosition(), setting);
    tap(button("Button_setting"));
    expectSwitchesInsideTheirFrame(background(),
                                   {{"Button_setting", button("Button_setting")},
                                    {"Button_effect", button("Button_effect")},
                                    {"Button_music", button("Button_music")}},
                                   Size(768, 1136));
    tap(button("Button_setting"));
    // The buttons still work where they now are.
    tap(button("Button_return"));
    EXPECT_EQ(returns, 1);
}
