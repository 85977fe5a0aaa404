/*
 * Checks node geometry and inherited display values against hand-worked numbers: bounding boxes in
 * parent space, conversions between node and world space, default sizes of layers and scenes,
 * rectangle edges, and cascading opacity and colour. The tests share no state; each makes its own
 * HeadlessHarness before it creates nodes. The bounding box test runs a table of BoxCase rows
 * through one loop, and boxes are compared through expectRect.
 */
#include "2d/Layer.h"
#include "2d/Node.h"
#include "2d/Scene.h"
#include "platform/HeadlessHarness.h"

#include <gtest/gtest.h>

using namespace cocos2d;

namespace {

// Compares with a tolerance because scaling and rotation go through float arithmetic; the lower
// corner and the size together fix the whole box.
void expectRect(const Rect& r, float x, float y, float w, float h)
{
    EXPECT_NEAR(r.getMinX(), x, 1e-3f);
    EXPECT_NEAR(r.getMinY(), y, 1e-3f);
    EXPECT_NEAR(r.size.width, w, 1e-3f);
    EXPECT_NEAR(r.size.height, h, 1e-3f);
}

struct BoxCase {
    const char* what;
    Vec2 anchor;
    bool ignoreAnchor;
    float scaleX, scaleY, rotation;
    Rect expected;
};

} // namespace

TEST(NodeGeometry, BoundingBoxInParentSpace)
{
    HeadlessHarness h;
    // Every row uses a 40x20 node at (100, 50). Centre anchor scaled by (2, 3): the corner is 100
    // - 0.5*40*2 = 60 and 50 - 0.5*20*3 = 20, the size 80x60. With the anchor ignored, the
    // unscaled corner sits at (100, 50), so the anchor is at (120, 60), and doubling about it
    // gives the corner (80, 40). The quarter turn swings the width downwards, so y runs from 10 to
    // 50.
    const BoxCase cases[] = {
        {"default anchor at bottom-left", Vec2(0, 0), false, 1, 1, 0, Rect(100, 50, 40, 20)},
        {"centre anchor", Vec2(0.5f, 0.5f), false, 1, 1, 0, Rect(80, 40, 40, 20)},
        {"centre anchor scaled", Vec2(0.5f, 0.5f), false, 2, 3, 0, Rect(60, 20, 80, 60)},
        {"top-right anchor scaled", Vec2(1, 1), false, 0.5f, 0.5f, 0, Rect(80, 40, 20, 10)},
        {"ignore anchor places the corner", Vec2(0.5f, 0.5f), true, 1, 1, 0, Rect(100, 50, 40, 20)},
        {"ignore anchor scales about the anchor", Vec2(0.5f, 0.5f), true, 2, 2, 0, Rect(80, 40, 80, 40)},
        {"negative scale mirrors", Vec2(0, 0), false, -1, 1, 0, Rect(60, 50, 40, 20)},
        {"quarter turn clockwise", Vec2(0, 0), false, 1, 1, 90, Rect(100, 10, 20, 40)},
    };
    for (const BoxCase& c : cases) {
        SCOPED_TRACE(c.what);
        Node* n = Node::create();
        n->setContentSize(Size(40, 20));
        n->setAnchorPoint(c.anchor);
        n->setIgnoreAnchorPointForPosition(c.ignoreAnchor);
        n->setPosition(100, 50);
        n->setScale(c.scaleX, c.scaleY);
        n->setRotation(c.rotation);
        Rect b = n->getBoundingBox();
        expectRect(b, c.expected.getMinX(), c.expected.getMinY(), c.expected.size.width, c.expected.size.height);
    }
}

TEST(NodeGeometry, ConversionsThroughNestedParents)
{
    HeadlessHarness h;
    Node* parent = Node::create();
    parent->setPosition(200, 100);
    parent->setScale(2.0f);
    Node* child = Node::create();
    child->setContentSize(Size(10, 10));
    child->setAnchorPoint(Vec2(0.5f, 0.5f));
    child->setPosition(10, 5);
    parent->addChild(child);

    // The child's bottom-left corner: parent (5, 0) -> world (210, 100).
    Vec2 corner = child->convertToWorldSpace(Vec2::ZERO);
    EXPECT_NEAR(corner.x, 210.0f, 1e-4f);
    EXPECT_NEAR(corner.y, 100.0f, 1e-4f);
    // The AR variants measure from the anchor, here (5, 5) inside the child, which lies at parent
    // (10, 5): world 200 + 2*10 = 220 and 100 + 2*5 = 110.
    Vec2 centre = child->convertToWorldSpaceAR(Vec2::ZERO);
    EXPECT_NEAR(centre.x, 220.0f, 1e-4f);
    EXPECT_NEAR(centre.y, 110.0f, 1e-4f);

    // The inverse path: (220, 110) is parent (10, 5), less the child's corner (5, 0) gives (5, 5).
    Vec2 local = child->convertToNodeSpace(Vec2(220, 110));
    EXPECT_NEAR(local.x, 5.0f, 1e-4f);
    EXPECT_NEAR(local.y, 5.0f, 1e-4f);
    Vec2 localAR = child->convertToNodeSpaceAR(Vec2(220, 110));
    EXPECT_NEAR(localAR.x, 0.0f, 1e-4f);
    EXPECT_NEAR(localAR.y, 0.0f, 1e-4f);

    // Moving the parent later is seen by the child's world transform.
    parent->setPosition(0, 0);
    // The scale of 2 still applies, so the corner's parent x of 5 becomes 10.
    EXPECT_NEAR(child->convertToWorldSpace(Vec2::ZERO).x, 10.0f, 1e-4f);
}

TEST(NodeGeometry, LayersAndScenesTakeTheWindowSize)
{
    HeadlessHarness h;
    Layer* layer = Layer::create();
    EXPECT_EQ(layer->getContentSize(), Size(1136, 640));
    EXPECT_TRUE(layer->isIgnoreAnchorPointForPosition());
    LayerColor* colour = LayerColor::create(Color4B(30, 30, 30, 150));
    EXPECT_EQ(colour->getContentSize(), Size(1136, 640));
    EXPECT_EQ(colour->getOpacity(), 150);
    EXPECT_EQ(colour->getColor(), Color3B(30, 30, 30));
    // Minus half the window size; the box starts exactly there because the position places the
    // layer's corner, not its anchor.
    colour->setPosition(-568, -320);
    expectRect(colour->getBoundingBox(), -568, -320, 1136, 640);
    LayerColor* sized = LayerColor::create(Color4B::RED, 57, 57);
    EXPECT_EQ(sized->getContentSize(), Size(57, 57));
    Scene* scene = Scene::create();
    EXPECT_EQ(scene->getContentSize(), Size(1136, 640));
    // A layer initialised as a plain node keeps an empty size.
    struct PlainLayer : Layer {};
    Layer* plain = new PlainLayer();
    // The qualified call runs Node's own init, so the window size is not taken over.
    plain->Node::init();
    EXPECT_EQ(plain->getContentSize(), Size::ZERO);
    plain->release();
}

TEST(NodeGeometry, RectContainsEdgesAndRotation3DFlattens)
{
    Rect r(10, 10, 20, 20);
    EXPECT_TRUE(r.containsPoint(Vec2(10, 10)));
    // The far edge, 10 + 20 = 30, counts as inside, and below, rectangles that merely touch at a
    // corner intersect.
    EXPECT_TRUE(r.containsPoint(Vec2(30, 30)));
    EXPECT_FALSE(r.containsPoint(Vec2(30.01f, 20)));
    EXPECT_TRUE(r.intersectsRect(Rect(30, 30, 5, 5)));
    EXPECT_FALSE(r.intersectsRect(Rect(31, 10, 5, 5)));

    HeadlessHarness h;
    Node* n = Node::create();
    n->setContentSize(Size(40, 20));
    n->setAnchorPoint(Vec2(0.5f, 0.5f));
    n->setRotation3D(Vec3(0, 60, 0));
    EXPECT_EQ(n->getRotation3D(), Vec3(0, 60, 0));
    // Turning 60 degrees about y shrinks the width to 40 * cos 60 = 20 while the height stays 20;
    // the centre anchor at the origin puts the corner at (-10, -10).
    expectRect(n->getBoundingBox(), -10, -10, 20, 20);
}

TEST(NodeGeometry, CascadingOpacityAndColour)
{
    HeadlessHarness h;
    Node* parent = Node::create();
    Node* child = Node::create();
    parent->addChild(child);
    child->setOpacity(128);
    parent->setOpacity(128);
    EXPECT_EQ(child->getDisplayedOpacity(), 128); // no cascade yet
    parent->setCascadeOpacityEnabled(true);
    // 128 * 128 / 255 is about 64.25, stored as 64; the child's own opacity is left alone, so
    // switching the cascade off can restore 128.
    EXPECT_EQ(child->getDisplayedOpacity(), 64);
    EXPECT_EQ(child->getOpacity(), 128);
    parent->setCascadeColorEnabled(true);
    parent->setColor(Color3B(255, 0, 128));
    child->setColor(Color3B(255, 255, 255));
    EXPECT_EQ(child->getDisplayedColor(), Color3B(255, 0, 128));
    parent->setCascadeOpacityEnabled(false);
    EXPECT_EQ(child->getDisplayedOpacity(), 128);
}
