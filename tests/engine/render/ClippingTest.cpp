/*
 * Draws small trees with clipping nodes and reads single pixels back to see where the content
 * shows. The clipped trees come from clipOver, which puts a red layer behind whatever stencil the
 * test hands it; render then draws the tree, and pixel reads that frame. Red means the stencil let
 * the content through and black means nothing was drawn there. Probes are in frame coordinates, so
 * they are (20, 10) more than the stencil's own.
 */
#include "RenderFixture.h"

#include "2d/ClippingNode.h"
#include "2d/DrawNode.h"
#include "2d/Layer.h"
#include "2d/Sprite.h"

#include <functional>

using namespace cocos2d;
using namespace colours;

class Clipping : public RenderTest {
protected:
    // A clipping node at (20, 10) whose content is a red layer over the whole frame.
    ClippingNode* clipOver(Node* root, Node* stencil)
    {
        ClippingNode* clip = ClippingNode::create(stencil);
        clip->setPosition(20, 10);
        LayerColor* content = LayerColor::create(Color4B(255, 0, 0, 255), kWidth, kHeight);
        // Undoes the clip's own offset, so the layer starts at the frame's corner and the stencil
        // alone decides what is cut.
        content->setPosition(-20, -10);
        clip->addChild(content);
        root->addChild(clip);
        return clip;
    }
};

TEST_F(Clipping, ChildrenShowOnlyInsideTheStencil)
{
    struct Probe {
        int x, y;
        bool inside;
    };
    struct Case {
        const char* name;
        // A factory, so each stencil is made only when its case runs and goes straight into its
        // clip.
        std::function<Node*()> stencil;
        bool inverted;
        std::vector<Probe> probes;
    };
    const Case cases[] = {
        // A filled rectangle with a border, as the notice strip draws it: (0,0)-(100,30) in clip space.
        {"rectangle",
         [] {
             DrawNode* d = DrawNode::create(2);
             const Vec2 r[4] = {Vec2(0, 0), Vec2(100, 0), Vec2(100, 30), Vec2(0, 30)};
             // In the frame this is (20,10)-(120,40). Probe (118,38) is (98,28) in clip space,
             // just inside; (125,20) is 5 past the right edge, beyond even the border.
             d->drawPolygon(r, 4, Color4F(1, 1, 1, 1), 2, Color4F(1, 1, 1, 1));
             return d;
         },
         false,
         {{25, 15, true}, {118, 38, true}, {70, 60, false}, {10, 15, false}, {125, 20, false}}},
        {"triangle",
         [] {
             DrawNode* d = DrawNode::create();
             const Vec2 t[3] = {Vec2(0, 0), Vec2(100, 0), Vec2(0, 100)};
             // The slanted edge is x + y = 100 in clip space: probe (60,50) gives 40 + 40 = 80,
             // inside, while (80,80) gives 60 + 70 = 130, outside.
             d->drawPolygon(t, 3, Color4F(1, 1, 1, 1), 0, Color4F());
             return d;
         },
         false,
         {{30, 20, true}, {100, 90, false}, {60, 50, true}, {80, 80, false}}},
        {"inverted rectangle",
         [] {
             DrawNode* d = DrawNode::create();
             d->drawSolidRect(Vec2(0, 0), Vec2(50, 50), Color4F(1, 1, 1, 1));
             return d;
         },
         true,
         {{40, 30, false}, {100, 100, true}, {10, 5, true}}},
        {"rotated rectangle",
         [] {
             DrawNode* d = DrawNode::create();
             d->drawSolidRect(Vec2(-10, -10), Vec2(10, 10), Color4F(1, 1, 1, 1));
             d->setPosition(60, 60);
             // The turned square becomes a diamond reaching 14.1 from its centre, (80,70) in the
             // frame. Probe (80,83) is 13 away and shows only because of the turn; (70,60), a
             // corner of the unturned square, is now outside.
             d->setRotation(45);
             return d;
         },
         false,
         {{80, 70, true}, {80, 83, true}, {70, 60, false}, {96, 70, false}}},
    };
    for (const auto& c : cases) {
        Node* root = Node::create();
        ClippingNode* clip = clipOver(root, c.stencil());
        clip->setInverted(c.inverted);
        render(root);
        for (const auto& p : c.probes)
            EXPECT_TRUE(near(pixel(p.x, p.y), p.inside ? red : black)) << c.name << " at " << p.x << "," << p.y;
    }
}

TEST_F(Clipping, SpriteStencilUsesAlphaAboveTheThreshold)
{
    // Left half opaque, right half transparent; 40 x 20 centred at (40, 30) in clip space.
    Image half = blocks({{white, clear}}, 20);
    // At 1 the stencil's alpha is not looked at and the whole quad lets content through; at 0.5
    // the clear half cuts it.
    for (float threshold : {1.0f, 0.5f}) {
        Node* root = Node::create();
        Sprite* stencil = Sprite::createWithTexture(textureOf(half));
        stencil->setPosition(40, 30);
        ClippingNode* clip = clipOver(root, stencil);
        clip->setAlphaThreshold(threshold);
        render(root);
        EXPECT_TRUE(near(pixel(50, 40), red)) << threshold;                          // opaque half
        EXPECT_TRUE(near(pixel(70, 40), threshold < 1 ? black : red)) << threshold; // clear half
        EXPECT_TRUE(near(pixel(50, 60), black)) << threshold;                        // outside the quad
    }
}

TEST_F(Clipping, ClipsNestAndLeaveLaterNodesAlone)
{
    Node* root = Node::create();
    DrawNode* outer = DrawNode::create();
    outer->drawSolidRect(Vec2(0, 0), Vec2(60, 60), Color4F(1, 1, 1, 1));
    ClippingNode* clip = clipOver(root, outer);
    DrawNode* inner = DrawNode::create();
    inner->drawSolidRect(Vec2(40, 40), Vec2(100, 100), Color4F(1, 1, 1, 1));
    ClippingNode* nested = ClippingNode::create(inner);
    nested->addChild(LayerColor::create(Color4B(0, 255, 0, 255), 200, 200));
    // Added after the red layer, so green covers red where both stencils pass: (60,50)-(80,70) in
    // the frame.
    clip->addChild(nested);
    LayerColor* after = LayerColor::create(Color4B(0, 0, 255, 255), 10, 10);
    // Well outside the outer stencil, so a clip left switched on after its node would make this
    // layer vanish.
    after->setPosition(180, 140);
    root->addChild(after);
    render(root);
    EXPECT_TRUE(near(pixel(70, 60), green));   // inside both
    EXPECT_TRUE(near(pixel(30, 30), red));    // outer only
    EXPECT_TRUE(near(pixel(100, 100), black)); // inner only, outside outer
    EXPECT_TRUE(near(pixel(185, 145), blue));  // drawn after the clip: unclipped
}

// Hidden content shows nothing through any mask and costs no pass of its own: the frame is drawn
// with no more calls than one without the clipping node.
TEST_F(Clipping, HiddenContentTakesNoPass)
{
    render(Node::create());
    // Taken from an empty tree, as the count that the hidden clips below must match exactly.
    const unsigned bare = renderer->getDrawCalls();
    for (bool inverted : {false, true}) {
        Node* root = Node::create();
        DrawNode* stencil = DrawNode::create();
        stencil->drawSolidRect(Vec2(0, 0), Vec2(50, 50), Color4F(1, 1, 1, 1));
        ClippingNode* clip = clipOver(root, stencil);
        clip->setInverted(inverted);
        clip->getChildren().at(0)->setVisible(false);
        render(root);
        EXPECT_EQ(renderer->getDrawCalls(), bare) << (inverted ? "inverted" : "plain");
        // One probe lies outside the stencil and the next inside, so whichever side the mask
        // leaves open is looked at in both modes.
        EXPECT_TRUE(near(pixel(100, 100), black)) << (inverted ? "inverted" : "plain");
        EXPECT_TRUE(near(pixel(30, 20), black)) << (inverted ? "inverted" : "plain");
    }
}
