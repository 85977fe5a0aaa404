/*
 * Checks that layout files become node trees with the right types, properties, sprite sheets and
 * nested layouts. The tests share the plain fixture and mostly load screen.csb, then find nodes by
 * name or tag and compare them with the values in that file. Loading never yields null in these
 * cases: a layout that cannot be read gives an empty node, and the reason goes to the log.
 */
#include "EditorFixture.h"

#include "2d/Layer.h"
#include "2d/Sprite.h"
#include "2d/SpriteFrame.h"

using namespace cocos2d;

TEST_F(EditorTest, BuildsTheTreeWithNamesTagsTypesAndProperties)
{
    Node* root = CSLoader::createNode("screen.csb");
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->getName(), "Scene");
    EXPECT_EQ(root->getContentSize().width, 1136.0f);
    ASSERT_EQ(root->getChildrenCount(), 4u);
    // The layer's z-order -1 puts it first.
    EXPECT_EQ(root->getChildren().at(0)->getName(), "Layer_bg");

    // The cast checks the type along with the tag: a missing child and a child of another class
    // both end up null.
    auto* layer = dynamic_cast<Layer*>(root->getChildByTag(5));
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->getLocalZOrder(), -1);

    auto* logo = dynamic_cast<Sprite*>(root->getChildByName("Sprite_logo"));
    ASSERT_NE(logo, nullptr);
    EXPECT_EQ(logo->getTag(), 101);
    EXPECT_EQ(logo->getPosition(), Vec2(100, 200));
    EXPECT_EQ(logo->getAnchorPoint(), Vec2(0, 1));
    EXPECT_FLOAT_EQ(logo->getScaleX(), 2.0f);
    EXPECT_FLOAT_EQ(logo->getScaleY(), 3.0f);
    EXPECT_FLOAT_EQ(logo->getRotation(), 45.0f);
    EXPECT_EQ(logo->getOpacity(), 128);
    EXPECT_EQ(logo->getColor(), Color3B(255, 0, 0));
    EXPECT_TRUE(logo->isFlippedX());
    EXPECT_FALSE(logo->isPlaceholder());
    // The content size is that of the picture before scaling, so it stays 16 by 16 despite the
    // scales of 2 and 3.
    EXPECT_EQ(logo->getContentSize(), Size(16, 16));

    Node* markers = root->getChildByName("Node_pos");
    ASSERT_NE(markers, nullptr);
    // A hidden node is still built with all its properties, and its children can be looked up as
    // usual.
    EXPECT_FALSE(markers->isVisible());
    ASSERT_NE(markers->getChildByTag(1002), nullptr);
    EXPECT_EQ(markers->getChildByTag(1002)->getPosition(), Vec2(30, 40));
    EXPECT_EQ(markers->getChildByTag(1001)->getName(), "Node_pos1");
}

TEST_F(EditorTest, LoadsTheSheetsItNamesBeforeBuilding)
{
    // Makes sure the frames are not there beforehand; otherwise the checks below would pass
    // without the layout loading its sheet.
    ASSERT_FALSE(SpriteFrameCache::getInstance()->hasSpriteFrame("editor/red.png"));
    CSLoader::createNode("screen.csb");
    EXPECT_TRUE(SpriteFrameCache::getInstance()->isSpriteFramesWithFileLoaded("editor_sheet.plist"));
    EXPECT_TRUE(SpriteFrameCache::getInstance()->hasSpriteFrame("editor/blue.png"));
}

TEST_F(EditorTest, ProjectNodeNestsAnotherLayoutWithItsOwnProperties)
{
    Node* root = CSLoader::createNode("screen.csb");
    Node* seat = root->getChildByName("Node_player");
    ASSERT_NE(seat, nullptr);
    // Tag and position are set on the nested node itself, while its child comes from the layout it
    // embeds.
    EXPECT_EQ(seat->getTag(), 300);
    EXPECT_EQ(seat->getPosition(), Vec2(500, 300));
    auto* head = dynamic_cast<Sprite*>(seat->getChildByName("Sprite_head"));
    ASSERT_NE(head, nullptr);
    EXPECT_EQ(head->getContentSize(), Size(16, 8));
}

TEST_F(EditorTest, EachCallBuildsAFreshTree)
{
    Node* first = CSLoader::createNode("screen.csb");
    Node* second = CSLoader::createNode("screen.csb");
    EXPECT_NE(first, second);
    // Moving the logo in one tree must leave the other at its loaded position, which shows that
    // the two share no nodes.
    first->getChildByName("Sprite_logo")->setPosition(1, 1);
    EXPECT_EQ(second->getChildByName("Sprite_logo")->getPosition(), Vec2(100, 200));
}

TEST_F(EditorTest, MissingBrokenOrSelfNestingLayoutsGiveLoggedEmptyNodes)
{
    struct Case {
        const char* file;
        const char* message;
    };
    // For a wrong value the message gives its path: "root/children[0]/tag" is the tag of the
    // root's first child.
    const Case cases[] = {
        {"nothing_here.csb", "layout \"nothing_here.csb\" not found"},
        {"broken.csb", "layout \"broken.csb\" is malformed: root/children[0]/tag: not an integer"},
        {"truncated.csb", "layout \"truncated.csb\" is malformed"},
    };
    for (const Case& c : cases) {
        // Emptied for each row so that a message from an earlier file cannot satisfy the check.
        logLines.clear();
        Node* node = CSLoader::createNode(c.file);
        ASSERT_NE(node, nullptr) << c.file;
        EXPECT_EQ(node->getChildrenCount(), 0u) << c.file;
        EXPECT_TRUE(logged(c.message)) << c.file;
        // The timeline follows the same rule as the node: an object with duration 0 in place of
        // null.
        auto* timeline = CSLoader::createTimeline(c.file);
        ASSERT_NE(timeline, nullptr) << c.file;
        EXPECT_EQ(timeline->getDuration(), 0) << c.file;
    }

    // A layout that contains itself stops at the first repetition.
    logLines.clear();
    Node* outer = CSLoader::createNode("loop.csb");
    ASSERT_NE(outer->getChildByName("Inner"), nullptr);
    // The outer tree is built as usual and the repeated layout inside it becomes a node without
    // children, which ends the recursion.
    EXPECT_EQ(outer->getChildByName("Inner")->getChildrenCount(), 0u);
    EXPECT_TRUE(logged("layout \"loop.csb\" contains itself"));
}
