/*
 * Checks how widgets are copied and how a list lays out its items. The clone test builds a row
 * with three kinds of children, compares the copy piece by piece and then taps it in the scene.
 * The list tests add, insert, remove and resize items and compare their edges with positions
 * worked out by hand, where y grows upward and the first item is at the top. The template test
 * joins the two: a row is taken out of a list, cloned back into it, and then the whole list is
 * cloned.
 */
#include "UIFixture.h"

#include "2d/Sprite.h"

using namespace cocos2d;
using TouchType = ui::Widget::TouchEventType;

TEST_F(UITest, CloneKeepsNamesTagsVisibilityAndPropertiesButNotHandlers)
{
    ui::Layout* row = ui::Layout::create();
    row->setName("Panel_row");
    row->setTag(7);
    row->setContentSize(Size(300, 60));
    row->setBackGroundColorType(ui::Layout::BackGroundColorType::SOLID);
    // PLIST makes the names refer to frames of the sprite sheet that the fixture loads, not to
    // picture files.
    ui::Button* b = ui::Button::create("ui/normal.png", "ui/pressed.png", "", ui::Widget::TextureResType::PLIST);
    b->setName("Button_continue");
    b->setTag(1600);
    b->setTitleText(" 兑换 ");
    b->setContentSize(Size(57, 57));
    b->setPosition(Vec2(50, 30));
    // The z-order is given here so that the copy's order can be checked against a value other than
    // the default.
    row->addChild(b, 3);
    ui::Text* text = ui::Text::create("hello", "", 18);
    text->setName("Text_name");
    text->setVisible(false);
    row->addChild(text);
    Sprite* mark = Sprite::createWithSpriteFrameName("ui/pressed.png");
    mark->setName("Sprite_mark");
    mark->setScale(0.5f);
    row->addChild(mark);
    int clicks = 0;
    // Only ENDED counts, so a full tap adds one although it reports BEGAN as well.
    b->addTouchEventListener([&](Ref*, TouchType t) { clicks += t == TouchType::ENDED; });

    ui::Widget* copy = row->clone();
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->getParent(), nullptr);
    EXPECT_EQ(copy->getName(), "Panel_row");
    EXPECT_EQ(copy->getTag(), 7);
    EXPECT_EQ(copy->getContentSize(), Size(300, 60));
    EXPECT_EQ(static_cast<ui::Layout*>(copy)->getBackGroundColorType(), ui::Layout::BackGroundColorType::SOLID);
    // The count includes the Sprite, so plain nodes are copied along with widgets.
    ASSERT_EQ(copy->getChildrenCount(), 3);

    auto* cb = dynamic_cast<ui::Button*>(copy->getChildByName("Button_continue"));
    ASSERT_NE(cb, nullptr);
    EXPECT_NE(cb, b);
    EXPECT_EQ(cb->getTag(), 1600);
    EXPECT_EQ(cb->getLocalZOrder(), 3);
    EXPECT_EQ(cb->getTitleText(), " 兑换 ");
    EXPECT_EQ(cb->getNormalTextureName(), "ui/normal.png");
    EXPECT_EQ(cb->getPressedTextureName(), "ui/pressed.png");
    EXPECT_EQ(cb->getContentSize(), Size(57, 57));
    EXPECT_EQ(cb->getPosition(), Vec2(50, 30));
    EXPECT_TRUE(cb->isTouchEnabled());

    auto* ct = dynamic_cast<ui::Text*>(copy->getChildByName("Text_name"));
    ASSERT_NE(ct, nullptr);
    EXPECT_FALSE(ct->isVisible());
    EXPECT_EQ(ct->getString(), "hello");
    auto* cm = dynamic_cast<Sprite*>(copy->getChildByName("Sprite_mark"));
    ASSERT_NE(cm, nullptr);
    EXPECT_FLOAT_EQ(cm->getScale(), 0.5f);
    // This is the frame's own size; the scale of 0.5 does not change the content size.
    EXPECT_EQ(cm->getContentSize(), Size(40, 20));

    // The copy works on screen; its handler is the caller's to set.
    copy->setAnchorPoint(Vec2::ZERO);
    // With its anchor at zero the row starts at the scene's origin, so the button at (50, 30) in
    // the row is at the same point on screen. The original row was never added to the scene, so
    // only the copy can take the tap.
    scene->addChild(copy);
    harness->tap(Vec2(50, 30));
    EXPECT_EQ(clicks, 0);
    int copyClicks = 0;
    cb->addTouchEventListener([&](Ref* sender, TouchType t) {
        EXPECT_EQ(sender, cb);
        copyClicks += t == TouchType::ENDED;
    });
    harness->tap(Vec2(50, 30));
    EXPECT_EQ(copyClicks, 1);
}

namespace {

// An empty box of fixed size; the tag tells which item it is after inserts and removals.
ui::Widget* item(float w, float h, int tag)
{
    ui::Layout* l = ui::Layout::create();
    l->setContentSize(Size(w, h));
    l->setTag(tag);
    return l;
}

// The bounding box is in the parent's coordinates and accounts for the anchor, so these edges can
// be compared whatever anchor the list gives its items.
float top(Node* n) { return n->getBoundingBox().getMaxY(); }
float left(Node* n) { return n->getBoundingBox().getMinX(); }

} // namespace

TEST_F(UITest, ListViewStacksItemsAndKeepsThemInOrder)
{
    ui::ListView* list = ui::ListView::create();
    list->setContentSize(Size(200, 100));
    list->setItemsMargin(5);
    list->pushBackCustomItem(item(100, 40, 1));
    list->pushBackCustomItem(item(100, 30, 2));
    // Inserted in front of the other two, so that tags 0, 1, 2 match the indexes.
    list->insertCustomItem(item(100, 20, 0), 0);
    // Heights 20, 40, 30 and two margins make 100: exactly the view.
    ASSERT_EQ(list->getItems().size(), 3u);
    EXPECT_EQ(list->getInnerContainerSize(), Size(200, 100));
    // Each top is the one before less that item's height and the margin: 100, then 100 - 20 - 5 =
    // 75, then 75 - 40 - 5 = 30. The last item ends exactly at 0.
    EXPECT_FLOAT_EQ(top(list->getItem(0)), 100);
    EXPECT_FLOAT_EQ(top(list->getItem(1)), 75);
    EXPECT_FLOAT_EQ(top(list->getItem(2)), 30);
    EXPECT_FLOAT_EQ(left(list->getItem(1)), 0);
    EXPECT_EQ(list->getItem(0)->getTag(), 0);
    // Items are found through the list itself, although they are laid out in its inner container.
    EXPECT_EQ(list->getChildByTag(2), list->getItem(2));

    list->pushBackCustomItem(item(100, 50, 3)); // grows past the view, top first
    // 100 + 5 + 50 = 155. The container then sits at 100 - 155 = -55, which keeps its top edge on
    // the view's top.
    EXPECT_EQ(list->getInnerContainerSize(), Size(200, 155));
    EXPECT_FLOAT_EQ(list->getInnerContainerPosition().y, -55);
    list->removeLastItem();
    list->removeItem(0);
    ASSERT_EQ(list->getItems().size(), 2u);
    EXPECT_EQ(list->getItem(0)->getTag(), 1);
    // Items 1 and 2 need only 40 + 5 + 30 = 75, less than the view, so the container is back at
    // height 100 and the first item starts at its top.
    EXPECT_FLOAT_EQ(top(list->getItem(0)), 100);
    list->removeAllItems();
    EXPECT_TRUE(list->getItems().empty());
    EXPECT_EQ(list->getChildrenCount(), 0);
}

TEST_F(UITest, HorizontalListRunsLeftToRight)
{
    ui::ListView* list = ui::ListView::create();
    list->setDirection(ui::ScrollView::Direction::HORIZONTAL);
    list->setContentSize(Size(100, 60));
    list->setItemsMargin(10);
    for (int i = 0; i < 3; ++i)
        list->pushBackCustomItem(item(50, 20, i));
    // Three widths of 50 and two margins of 10 make 170, and the third item starts after two of
    // each, at 120. Across the direction the items are centred: half of 60 is 30.
    EXPECT_EQ(list->getInnerContainerSize(), Size(170, 60));
    EXPECT_FLOAT_EQ(left(list->getItem(2)), 120);
    EXPECT_FLOAT_EQ(list->getItem(2)->getBoundingBox().getMidY(), 30);
}

// A layout's list holds a template row that the screen takes out, keeps and copies.
TEST_F(UITest, TemplateInsideAListIsFoundKeptAndCopied)
{
    ui::ListView* list = ui::ListView::create();
    list->setContentSize(Size(200, 300));
    ui::Button* example = ui::Button::create("ui/normal.png", "", "", ui::Widget::TextureResType::PLIST);
    example->setName("Button_example");
    // A plain addChild must register the widget as an item too, not just as a child.
    list->addChild(example); // as the loader adds it
    ASSERT_EQ(list->getItems().size(), 1u);
    scene->addChild(list);

    auto* found = dynamic_cast<ui::Button*>(list->getChildByName("Button_example"));
    ASSERT_EQ(found, example);
    // Leaving the list drops the list's reference, so the template is retained for as long as it
    // is being cloned; the release after the loop balances this.
    found->retain();
    found->removeFromParent();
    // Removal that starts from the child must also take it out of the list's items.
    EXPECT_TRUE(list->getItems().empty());
    list->removeAllItems();
    for (int i = 0; i < 3; ++i) {
        ui::Widget* copy = found->clone();
        copy->setTag(100 + i);
        list->pushBackCustomItem(copy);
    }
    found->release();
    ASSERT_EQ(list->getItems().size(), 3u);
    EXPECT_EQ(list->getItem(2)->getTag(), 102);
    EXPECT_EQ(list->getItem(2)->getName(), "Button_example");

    // The copied list must know its children as items, in the same order and places, and not
    // merely hold them as nodes.
    ui::ListView* copied = static_cast<ui::ListView*>(list->clone());
    ASSERT_EQ(copied->getItems().size(), 3u);
    EXPECT_EQ(copied->getItem(1)->getTag(), 101);
    EXPECT_EQ(copied->getItem(1)->getPosition(), list->getItem(1)->getPosition());
}

// Rows get their text after they are appended; the list follows their new sizes.
TEST_F(UITest, ListFollowsItemsThatChangeSize)
{
    ui::ListView* list = ui::ListView::create();
    list->setContentSize(Size(300, 200));
    ui::Text* first = ui::Text::create("a", "", 18);
    ui::Text* second = ui::Text::create("a", "", 18);
    list->pushBackCustomItem(first);
    list->pushBackCustomItem(second);
    // Where the second row starts while the first is still one line high.
    const float lineTop = top(second);
    // No frame is run between this change and the checks, so the new layout must be in place
    // without one.
    first->setString("a much longer line\nand a second one");
    EXPECT_FLOAT_EQ(left(first), 0.0f);
    EXPECT_FLOAT_EQ(top(first), 200.0f);
    EXPECT_LT(top(second), lineTop);
    // No margin is set, so the second row starts right where the taller first row ends.
    EXPECT_FLOAT_EQ(top(second), 200.0f - first->getContentSize().height);
}
