/*
 * Builds the widget tree of widgets.csb through CSLoader and compares the widgets' properties with
 * the layout, then lets the layout's timeline swap a picture. Widgets are fetched with child,
 * which checks the name and the class in one go but does not stop the test, so an ASSERT_NE must
 * stand between a lookup and the first use. The first test just reads the built tree; the second
 * adds it to the scene and runs the timeline on it, since that one needs frames to pass.
 */
#include "EditorFixture.h"

#include "ui/CocosGUI.h"

using namespace cocos2d;
using namespace cocos2d::ui;

namespace {

// Looks among the direct children. A missing node and one of the wrong class both end as null,
// because dynamic_cast passes null through. The check is an EXPECT since ASSERT cannot be used in
// a function that returns a value, so the caller must stop on null itself.
template <class T> T* child(Node* root, const char* name)
{
    auto* node = dynamic_cast<T*>(root->getChildByName(name));
    EXPECT_NE(node, nullptr) << name;
    return node;
}

} // namespace

TEST_F(EditorTest, BuildsWidgetsWithTheirOwnProperties)
{
    Node* root = CSLoader::createNode("widgets.csb");
    auto* panel = dynamic_cast<Layout*>(root);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->getContentSize(), Size(400, 300));
    EXPECT_EQ(panel->getBackGroundColorOpacity(), 100);

    auto* ok = child<Button>(root, "Button_ok");
    ASSERT_NE(ok, nullptr);
    EXPECT_EQ(ok->getTag(), 1600);
    EXPECT_EQ(ok->getTitleText(), "OK");
    EXPECT_FLOAT_EQ(ok->getTitleFontSize(), 20.0f);
    EXPECT_EQ(ok->getTitleColor(), Color3B(255, 255, 0));
    EXPECT_EQ(ok->getContentSize(), Size(16, 16)); // the normal picture's size
    EXPECT_TRUE(ok->isPressedActionEnabled());
    EXPECT_FALSE(ok->isSwallowTouches());
    auto* wide = child<Button>(root, "Button_wide");
    ASSERT_NE(wide, nullptr);
    EXPECT_EQ(wide->getContentSize(), Size(80, 30));
    EXPECT_FALSE(wide->isEnabled());

    auto* text = child<Text>(root, "Text_context");
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->getString(), "hello");
    EXPECT_FLOAT_EQ(text->getFontSize(), 18.0f);
    EXPECT_EQ(text->getTextColor(), Color4B(10, 20, 30, 255));
    // Just an upper bound, since the exact width depends on the font.
    EXPECT_LT(text->getContentSize().width, 100.0f) << "without a size the text fits its string";
    auto* area = child<Text>(root, "Text_area_fixed");
    ASSERT_NE(area, nullptr);
    EXPECT_EQ(area->getContentSize(), Size(300, 60)) << "a size in the layout fixes the text area";

    auto* field = child<TextField>(root, "TextField_pwd");
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->getPlaceHolder(), "password");
    EXPECT_TRUE(field->isPasswordEnabled());
    EXPECT_EQ(field->getMaxLength(), 12);

    // Node names do not tell the class: Text_time is a TextAtlas and Text_area a TextBMFont. The
    // template argument is what pins the class.
    auto* atlas = child<TextAtlas>(root, "Text_time");
    ASSERT_NE(atlas, nullptr);
    EXPECT_EQ(atlas->getString(), "12");
    EXPECT_EQ(atlas->getItemWidth(), 4);
    // Stops on null first, because the next line looks the node up again and uses it at once.
    ASSERT_NE(child<TextBMFont>(root, "Text_area"), nullptr);
    EXPECT_EQ(child<TextBMFont>(root, "Text_area")->getString(), "x2");
    ASSERT_NE(child<ImageView>(root, "Image_result"), nullptr);
    EXPECT_EQ(child<ImageView>(root, "Image_result")->getContentSize(), Size(16, 8));

    auto* box = child<CheckBox>(root, "CheckBox_1");
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->isSelected());
    auto* bar = child<LoadingBar>(root, "LoadingBar_1");
    ASSERT_NE(bar, nullptr);
    EXPECT_FLOAT_EQ(bar->getPercent(), 40.0f);
    EXPECT_EQ(bar->getDirection(), LoadingBar::Direction::RIGHT);

    auto* scroll = child<ScrollView>(root, "ScrollView_1");
    ASSERT_NE(scroll, nullptr);
    EXPECT_EQ(scroll->getInnerContainerSize(), Size(100, 400));
    EXPECT_EQ(scroll->getDirection(), ScrollView::Direction::VERTICAL);
    EXPECT_TRUE(scroll->isClippingEnabled());

    auto* list = child<ListView>(root, "ListView_1");
    ASSERT_NE(list, nullptr);
    EXPECT_FLOAT_EQ(list->getItemsMargin(), 5.0f);
    // Must be an ASSERT: getItem(1) is the second item, counted from 0, and is used without a null
    // check.
    ASSERT_EQ(list->getItems().size(), 2u);
    EXPECT_EQ(list->getItem(1)->getTag(), 5002);
}

TEST_F(EditorTest, TimelineSwitchesAnImageViewsPicture)
{
    Node* root = CSLoader::createNode("widgets.csb");
    scene->addChild(root);
    auto* image = child<ImageView>(root, "Image_result");
    ASSERT_NE(image, nullptr);
    auto* timeline = CSLoader::createTimeline("widgets.csb");
    // The timeline advances as an action of the root, so it has to be run before the harness
    // steps.
    root->runAction(timeline);
    timeline->gotoFrameAndPlay(0, false);
    harness->steps(2);
    // The picture was 16 x 8 when built, as the test above checks, so the new height shows that
    // the key swapped it and that the widget took the new picture's size.
    EXPECT_EQ(image->getContentSize(), Size(16, 16));
}
