/*
 * Checks what size and which picture a widget reports, mostly without drawing a pixel. A widget
 * takes its size from its picture or its text until a size is set, and the tests compare both
 * states through getContentSize() and getVirtualRenderer(). Widgets that are only measured stay
 * outside the scene. Those that are tapped, pressed or faded are added to the fixture's scene
 * first, because the harness drives touches and time through it.
 */
#include "UIFixture.h"

#include "2d/Label.h"
#include "2d/Sprite.h"
#include "actions/ActionFade.h"

using namespace cocos2d;
using TouchType = ui::Widget::TouchEventType;

TEST_F(UITest, ButtonSizeIsItsPictureUnlessSetAndTheSetSizeIsTheTouchArea)
{
    struct Case {
        const char* normal;
        ui::Widget::TextureResType type;
        Size expected;
    } cases[] = {
        {"ui_button.png", ui::Widget::TextureResType::LOCAL, Size(80, 30)},
        {"ui/normal.png", ui::Widget::TextureResType::PLIST, Size(40, 20)},
    };
    for (const Case& c : cases) {
        // The empty names leave the pressed and disabled looks without a picture, so the size can
        // come from the normal one alone.
        ui::Button* b = ui::Button::create(c.normal, "", "", c.type);
        EXPECT_EQ(b->getContentSize(), c.expected) << c.normal;
        // A placeholder could happen to have the right size, so the real picture is asked for as
        // well.
        EXPECT_FALSE(static_cast<Sprite*>(b->getVirtualRenderer())->isPlaceholder()) << c.normal;
    }

    ui::Button* b = ui::Button::create("ui_button.png");
    b->setPosition(Vec2(300, 300));
    scene->addChild(b);
    int ended = 0;
    b->addTouchEventListener([&](Ref*, TouchType t) { ended += t == TouchType::ENDED; });
    // The picture is centred on y = 300 and covers 285 to 315, so 325 misses it. At 57 high the
    // button covers 271.5 to 328.5, and the same point hits.
    harness->tap(Vec2(300, 325)); // above the 30-high picture
    EXPECT_EQ(ended, 0);
    b->setContentSize(Size(57, 57));
    harness->tap(Vec2(300, 325));
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(b->getVirtualRenderer()->getContentSize(), Size(57, 57)); // the picture is stretched
    b->loadTextureNormal("ui/pressed.png", ui::Widget::TextureResType::PLIST);
    EXPECT_EQ(b->getContentSize(), Size(57, 57)); // a set size stays
}

TEST_F(UITest, MissingPicturesShowPlaceholdersOfTheSetSize)
{
    // Both names are missing, yet creation must still return a button. The null check has to be
    // fatal because the next lines use the pointer.
    ui::Button* b = ui::Button::create("no_such_button.png", "no/such_frame.png", "", ui::Widget::TextureResType::LOCAL);
    ASSERT_NE(b, nullptr);
    b->setContentSize(Size(120, 50));
    Sprite* shown = static_cast<Sprite*>(b->getVirtualRenderer());
    EXPECT_TRUE(shown->isPlaceholder());
    EXPECT_EQ(shown->getContentSize(), Size(120, 50));
    // The same rule for a picture looked up by frame name instead of by file.
    ui::ImageView* image = ui::ImageView::create("no/such_frame.png", ui::Widget::TextureResType::PLIST);
    ASSERT_NE(image, nullptr);
    EXPECT_TRUE(static_cast<Sprite*>(image->getVirtualRenderer())->isPlaceholder());
}

TEST_F(UITest, PressedLookFollowsTheFinger)
{
    ui::Button* b = ui::Button::create("ui/normal.png", "ui/pressed.png", "", ui::Widget::TextureResType::PLIST);
    b->setPosition(Vec2(300, 300));
    scene->addChild(b);
    // getVirtualRenderer() returns the node of the current look, so the normal one is remembered
    // before the press changes it.
    Node* normal = b->getVirtualRenderer();
    harness->touchBegan(Vec2(300, 300));
    EXPECT_TRUE(b->isHighlighted());
    EXPECT_NE(b->getVirtualRenderer(), normal);
    // The button is 40 x 20 and covers y 290 to 310. A finger at 400 has left it while still down,
    // and the highlight must go before the release.
    harness->touchMoved(Vec2(300, 400));
    EXPECT_FALSE(b->isHighlighted());
    harness->touchEnded(Vec2(300, 400));
    EXPECT_EQ(b->getVirtualRenderer(), normal);
}

TEST_F(UITest, TextSizeFitsItsLines)
{
    ui::Text* one = ui::Text::create("abc", "Fnt/chaoyuan.ttf", 18);
    ui::Text* two = ui::Text::create("abc\nabc", "Fnt/chaoyuan.ttf", 18);
    ui::Text* wider = ui::Text::create("abcabc", "Fnt/chaoyuan.ttf", 18);
    EXPECT_GT(one->getContentSize().width, 0.0f);
    // The width is that of the widest line, so a second equal line must not change it.
    EXPECT_FLOAT_EQ(two->getContentSize().width, one->getContentSize().width);
    // Two lines should come to about twice the height of one. The factor 1.5 leaves room for line
    // spacing, and in the next check for glyph spacing.
    EXPECT_GT(two->getContentSize().height, one->getContentSize().height * 1.5f);
    EXPECT_GT(wider->getContentSize().width, one->getContentSize().width * 1.5f);
    // A new string must be measured at once, with no frame in between, and end at the width of a
    // text created with it.
    one->setString("abcabc");
    EXPECT_FLOAT_EQ(one->getContentSize().width, wider->getContentSize().width);
    EXPECT_EQ(one->getFontSize(), 18);
    // A size from outside does not stop the text from fitting.
    one->setContentSize(Size(5, 5));
    EXPECT_FLOAT_EQ(one->getContentSize().width, wider->getContentSize().width);
    // A text area is the exception: it fixes the size, whatever the string would need.
    one->setTextAreaSize(Size(300, 100));
    EXPECT_EQ(one->getContentSize(), Size(300, 100));
}

TEST_F(UITest, ImageOpacityAndFadesReachThePicture)
{
    ui::ImageView* image = ui::ImageView::create("ui/normal.png", ui::Widget::TextureResType::PLIST);
    scene->addChild(image);
    EXPECT_EQ(image->getContentSize(), Size(40, 20));
    // The opacity is set on the widget but drawn by its inner node, so the displayed opacity of
    // that node shows whether the value was passed down.
    image->setOpacity(100);
    EXPECT_EQ(image->getVirtualRenderer()->getDisplayedOpacity(), 100);
    image->runAction(FadeOut::create(0.5f));
    // 0.6 s is past the fade's 0.5 s, so the action has reached its end value.
    harness->advance(0.6f);
    EXPECT_EQ(image->getOpacity(), 0);
    EXPECT_EQ(image->getVirtualRenderer()->getDisplayedOpacity(), 0);
    // A fade changes the opacity alone and must leave the visible flag as it was.
    EXPECT_TRUE(image->isVisible());
    // No size was set on this image, so it takes the size of the new picture, unlike a button with
    // a set size.
    image->loadTexture("ui_button.png");
    EXPECT_EQ(image->getContentSize(), Size(80, 30));
}

TEST_F(UITest, SmallTextsAndBars)
{
    // The last argument is the first character of the digit strip. Counting from "-", the text
    // "-1.5" uses cells 0, 4, 1 and 8, so the point and the digits all lie at or after the start.
    ui::TextAtlas* atlas = ui::TextAtlas::create("", "no_such_digits.png", 20, 36, "-");
    ASSERT_NE(atlas, nullptr);
    atlas->setString("-1.5");
    EXPECT_EQ(atlas->getString(), "-1.5");
    ui::TextBMFont* bm = ui::TextBMFont::create("12", "no_such_font.fnt");
    ASSERT_NE(bm, nullptr);
    bm->setString("345");
    EXPECT_EQ(bm->getString(), "345");
    // Even without its font file the text must take up room, or it would vanish from a layout.
    EXPECT_GT(bm->getContentSize().width, 0.0f);

    ui::LoadingBar* bar = ui::LoadingBar::create("ui_button.png", 30);
    EXPECT_EQ(bar->getContentSize(), Size(80, 30));
    struct Case {
        float set, got;
    } cases[] = {{30, 30}, {-5, 0}, {150, 100}, {NAN, 0}, {62.5f, 62.5f}};
    // One bar goes through all cases, so each value replaces the one before. Values are clamped to
    // 0..100: -5 gives 0 and 150 gives 100. NaN needs its own case because it compares false with
    // both limits, and a NaN left in place would fail the comparison here.
    for (const Case& c : cases) {
        bar->setPercent(c.set);
        EXPECT_FLOAT_EQ(bar->getPercent(), c.got) << c.set;
    }
}
