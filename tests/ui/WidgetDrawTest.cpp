/*
 * Renders small widget trees into a 200 x 160 software frame and judges them by single pixels. A
 * test hangs its widgets below the root node, calls render() and then samples points chosen to lie
 * clearly inside or outside the expected shape. No scene runs and no frame loop turns, so a change
 * to a widget shows up only after another render(). The Director, the file search paths and the
 * frame cache are global state, set up or cleared around each test.
 */
#include "2d/SpriteFrameCache.h"
#include "base/Director.h"
#include "platform/FileUtils.h"
#include "renderer/Renderer.h"
#include "ui/CocosGUI.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

using namespace cocos2d;

// Draws widgets with the software renderer and reads pixels back (design coordinates, origin at
// the bottom left). "ui_button.png" is 80 x 30 of solid red.
class WidgetDrawTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A Director left by an earlier test would bring its own state along, so it goes before
        // the new renderer is attached.
        Director::destroyInstance();
        renderer.reset(Renderer::createSoftware(200, 160));
        ASSERT_NE(renderer, nullptr);
        // The Director gets a plain pointer while the fixture keeps ownership, so the pointer must
        // be taken back before the renderer is freed.
        Director::getInstance()->setRenderer(renderer.get());
        FileUtils::getInstance()->setSearchPaths({std::string(QIX_TEST_DATA_DIR) + "/ui/data"});
        root = Node::create();
        // Node::create() returns an autoreleased node. As root has no parent to hold it, the
        // fixture keeps its own reference.
        root->retain();
    }

    // The order matters: the widgets go while the renderer and the Director still exist, then the
    // Director lets go of the renderer, and then the renderer is freed.
    void TearDown() override
    {
        root->release();
        Director::getInstance()->setRenderer(nullptr);
        Director::destroyInstance();
        renderer.reset();
        SpriteFrameCache::destroyInstance();
        FileUtils::destroyInstance();
    }

    void render()
    {
        // Clearing to opaque black gives a known value wherever nothing is drawn, so red() is
        // false there.
        renderer->beginFrame(Color4B(0, 0, 0, 255));
        root->visit(renderer.get(), AffineTransform::IDENTITY, 0);
        renderer->endFrame();
    }

    // The limits are wide so that blending or filtering at an edge does not matter, yet black (red
    // too low) and white (green and blue too high) both fail. A failed read is reported without
    // stopping the test.
    bool red(int x, int y)
    {
        Color4B c;
        EXPECT_TRUE(renderer->readPixel(x, y, &c));
        return c.r > 150 && c.g < 100 && c.b < 100;
    }

    std::unique_ptr<Renderer> renderer;
    Node* root = nullptr;
};

TEST_F(WidgetDrawTest, LoadingBarShowsOnlyItsPercentFromItsSide)
{
    ui::LoadingBar* bar = ui::LoadingBar::create("ui_button.png", 50);
    bar->setPosition(Vec2(40, 15)); // covers x 0..80, y 0..30
    root->addChild(bar);
    struct Case {
        ui::LoadingBar::Direction direction;
        float percent;
        bool left, right;
    } cases[] = {
        {ui::LoadingBar::Direction::LEFT, 50, true, false},
        {ui::LoadingBar::Direction::RIGHT, 50, false, true},
        {ui::LoadingBar::Direction::LEFT, 100, true, true},
        {ui::LoadingBar::Direction::LEFT, 0, false, false},
    };
    // The points x = 20 and x = 60 are the middles of the two halves. At 50 percent from the left
    // the bar fills 0 to 40, so only 20 is red; from the right it fills 40 to 80, so only 60 is.
    // The bar is reused, so direction and percent are both set in every round.
    for (const Case& c : cases) {
        bar->setDirection(c.direction);
        bar->setPercent(c.percent);
        render();
        EXPECT_EQ(red(20, 15), c.left) << c.percent;
        EXPECT_EQ(red(60, 15), c.right) << c.percent;
    }
}

TEST_F(WidgetDrawTest, ClippingLayoutHidesWhatLiesOutsideIt)
{
    ui::Layout* panel = ui::Layout::create();
    panel->setAnchorPoint(Vec2::ZERO);
    panel->setContentSize(Size(50, 50));
    root->addChild(panel);
    ui::ImageView* image = ui::ImageView::create("ui_button.png");
    image->setPosition(Vec2(60, 15)); // x 20..100
    panel->addChild(image);
    // This first frame is the control: x = 70 lies outside the panel's 0 to 50 but on the picture,
    // and must be red while clipping is off. The point 45 lies in both and must stay red in the
    // two frames.
    render();
    EXPECT_TRUE(red(45, 15));
    EXPECT_TRUE(red(70, 15));
    panel->setClippingEnabled(true);
    render();
    EXPECT_TRUE(red(45, 15));
    EXPECT_FALSE(red(70, 15));
}

// No picture or font named here exists, so every widget has to fall back on something drawable.
// Getting through render() is the main check; the pixel read at the end shows that the frame is
// not empty.
TEST_F(WidgetDrawTest, EveryWidgetDrawsWithoutArt)
{
    ui::ListView* list = ui::ListView::create();
    list->setAnchorPoint(Vec2::ZERO);
    list->setContentSize(Size(200, 160));
    list->setBackGroundColorType(ui::Layout::BackGroundColorType::GRADIENT);
    list->setBackGroundColor(Color3B::BLUE, Color3B::GREEN);
    list->setBackGroundImage("missing_panel.png");
    root->addChild(list);
    ui::Button* b = ui::Button::create("missing_button.png");
    b->setTitleText("OK");
    // The disabled state has no picture of its own either, so this takes the button through one
    // more fallback.
    b->setEnabled(false);
    list->pushBackCustomItem(b);
    list->pushBackCustomItem(ui::Text::create("text\nlines", "", 12));
    list->pushBackCustomItem(ui::TextField::create("name", "", 12));
    list->pushBackCustomItem(ui::TextAtlas::create("12", "missing_digits.png", 10, 12, "0"));
    list->pushBackCustomItem(ui::TextBMFont::create("34", "missing.fnt"));
    list->pushBackCustomItem(ui::CheckBox::create("missing_box.png", "missing_cross.png"));
    list->pushBackCustomItem(ui::ImageView::create("missing_frame.png", ui::Widget::TextureResType::PLIST));
    list->pushBackCustomItem(ui::LoadingBar::create("missing_bar.png", 40));
    render();
    Color4B c;
    EXPECT_TRUE(renderer->readPixel(100, 1, &c));
    // The channels are bytes and are added as int, so the sum cannot wrap round to 0. Above 0
    // means that something covers the black clear colour.
    EXPECT_GT(c.r + c.g + c.b, 0); // the background (its placeholder picture) shows below the items
}
