/*
 * Draws small scenes of flat-coloured sprites and layers and checks single pixels or the number of
 * draw calls. The tests build a fresh root, render it once and then read the result, so no scene
 * carries over from one case to the next. Probes use screen coordinates with y going up and sit
 * away from block edges, where filtering could mix colours. The draw call tests pin down when
 * neighbouring sprites share a batch and which sprites are left out before batching.
 */
#include "RenderFixture.h"

#include "2d/Layer.h"
#include "2d/Sprite.h"

#include <cmath>
#include <functional>

using namespace cocos2d;
using namespace colours;

namespace {

// 20 x 20: red | green on top, blue | white below.
Image quadrants()
{
    // The first row of cells is the top of the picture, and each cell becomes a block of 10 x 10
    // pixels.
    return RenderTest::blocks({{red, green}, {blue, white}}, 10);
}

struct TransformCase {
    const char* name;
    // Runs after the sprite has its position and scale, so a case changes only what it is about.
    std::function<void(Sprite*)> setup;
    Vec2 point;
    Color4B expected;
};

} // namespace

class SpriteDraw : public RenderTest {};

// Some cases in numbers: a clockwise quarter turn carries the red block's centre from (90, 90) to
// (110, 90). With the anchor at the origin the quad spans 100..140 by 80..120, so (110, 110) is in
// its upper left. A turn of 60 degrees about y halves the width, as cos 60 is 0.5, leaving about
// 90..110 and (112, 90) bare. A content size of 40 x 20 at scale 2 spans 60..140, so x = 135 is
// still green.
TEST_F(SpriteDraw, TransformsPlaceTheRightTexels)
{
    // The sprite is scaled x2 around its centre at (100, 80): 80..120 by 60..100.
    const TransformCase cases[] = {
        {"plain top-left", [](Sprite*) {}, Vec2(90, 90), red},
        {"plain top-right", [](Sprite*) {}, Vec2(110, 90), green},
        {"plain bottom-left", [](Sprite*) {}, Vec2(90, 70), blue},
        {"plain bottom-right", [](Sprite*) {}, Vec2(110, 70), white},
        {"flip x", [](Sprite* s) { s->setFlippedX(true); }, Vec2(90, 90), green},
        {"flip y", [](Sprite* s) { s->setFlippedY(true); }, Vec2(90, 90), blue},
        {"rotation is clockwise", [](Sprite* s) { s->setRotation(90); }, Vec2(110, 90), red},
        {"rotation bottom-left goes up", [](Sprite* s) { s->setRotation(90); }, Vec2(90, 90), blue},
        {"anchor at origin", [](Sprite* s) { s->setAnchorPoint(Vec2::ZERO); }, Vec2(110, 110), red},
        {"outside the quad", [](Sprite*) {}, Vec2(125, 80), black},
        {"half opacity", [](Sprite* s) { s->setOpacity(128); }, Vec2(90, 90), Color4B(128, 0, 0, 255)},
        {"colour tints", [](Sprite* s) { s->setColor(Color3B(0, 255, 0)); }, Vec2(110, 70), green},
        {"turned about y shows it narrower", [](Sprite* s) { s->setRotation3D(Vec3(0, 60, 0)); }, Vec2(112, 90),
         black},
        {"content size stretches", [](Sprite* s) { s->setContentSize(Size(40, 20)); }, Vec2(135, 90), green},
    };
    Texture2D* texture = textureOf(quadrants());
    for (const auto& c : cases) {
        Node* root = Node::create();
        Sprite* sprite = Sprite::createWithTexture(texture);
        ASSERT_NE(sprite, nullptr);
        sprite->setPosition(100, 80);
        sprite->setScale(2);
        root->addChild(sprite);
        c.setup(sprite);
        render(root);
        EXPECT_TRUE(near(pixel(static_cast<int>(c.point.x), static_cast<int>(c.point.y)), c.expected)) << c.name;
    }
}

TEST_F(SpriteDraw, OpacityCascadesToChildrenWhenEnabled)
{
    Texture2D* texture = textureOf(blocks({{red}}, 20));
    for (bool cascade : {true, false}) {
        Node* root = Node::create();
        Node* parent = Node::create();
        root->addChild(parent);
        Sprite* sprite = Sprite::createWithTexture(texture);
        sprite->setPosition(50, 50);
        parent->addChild(sprite);
        // Set after the sprite was added, so the change has to reach children already there.
        // Opacity 102 is 102 / 255 = 0.4, which leaves 255 * 0.4 = 102 of the red over black;
        // without the cascade the sprite keeps its own full opacity.
        parent->setCascadeOpacityEnabled(cascade);
        parent->setOpacity(102);
        render(root);
        EXPECT_TRUE(near(pixel(50, 50), cascade ? Color4B(102, 0, 0, 255) : red)) << "cascade " << cascade;
    }
}

TEST_F(SpriteDraw, LayerColorFillsItsRectangle)
{
    Node* root = Node::create();
    LayerColor* layer = LayerColor::create(Color4B(0, 0, 255, 255), 50, 40);
    // The position is the layer's lower left corner, not its centre: it covers 10..60 by 10..50,
    // and the probes lie two pixels or more to either side of those edges.
    layer->setPosition(10, 10);
    root->addChild(layer);
    render(root);
    EXPECT_TRUE(near(pixel(20, 20), blue));
    EXPECT_TRUE(near(pixel(58, 48), blue));
    EXPECT_TRUE(near(pixel(62, 20), black));
    EXPECT_TRUE(near(pixel(20, 52), black));
}

TEST_F(SpriteDraw, LaterSiblingsDrawAboveAndNegativeZBelowTheParent)
{
    Node* root = Node::create();
    Sprite* parent = Sprite::createWithTexture(textureOf(blocks({{red}}, 20)));
    parent->setPosition(50, 50);
    root->addChild(parent);
    Sprite* below = Sprite::createWithTexture(textureOf(blocks({{green}}, 40)));
    // Children are placed from the parent's lower left corner, so (10, 10) is the centre of the 20
    // x 20 parent and all three share the centre (50, 50). Green covers 30..70, red 40..60 and
    // blue 45..55, which leaves each colour a ring of its own to probe.
    below->setPosition(10, 10);
    parent->addChild(below, -1);
    Sprite* above = Sprite::createWithTexture(textureOf(blocks({{blue}}, 10)));
    above->setPosition(10, 10);
    parent->addChild(above);
    render(root);
    EXPECT_TRUE(near(pixel(50, 50), blue));   // child above its parent
    EXPECT_TRUE(near(pixel(44, 44), red));    // parent above the z < 0 child
    EXPECT_TRUE(near(pixel(62, 62), green));  // the z < 0 child where the parent is not
}

TEST_F(SpriteDraw, SpritesSharingATextureAreBatched)
{
    Texture2D* a = textureOf(blocks({{red}}, 8));
    Texture2D* b = textureOf(blocks({{green}}, 8));
    struct Case {
        std::vector<Texture2D*> order;
        // Only neighbours in drawing order can share a call. The order a, b, a needs three even
        // though the sprites do not overlap, because nothing is reordered to bring equal textures
        // together.
        unsigned drawCalls;
    } cases[] = {{{a, a, a}, 1}, {{a, b, a}, 3}, {{a, a, b, b}, 2}};
    for (const auto& c : cases) {
        Node* root = Node::create();
        float x = 10;
        for (Texture2D* t : c.order) {
            Sprite* s = Sprite::createWithTexture(t);
            s->setPosition(x, 20);
            x += 12;
            root->addChild(s);
        }
        render(root);
        EXPECT_EQ(renderer->getDrawCalls(), c.drawCalls) << c.order.size() << " sprites";
    }
    // A sprite wholly off screen costs nothing and does not split the batch around it.
    Node* root = Node::create();
    for (Texture2D* t : {a, b, a}) {
        Sprite* s = Sprite::createWithTexture(t);
        // The two sprites left on screen use the same texture and become neighbours once the
        // middle one is dropped, hence a single call.
        s->setPosition(t == b ? -500.0f : 20.0f, 20);
        root->addChild(s);
    }
    render(root);
    EXPECT_EQ(renderer->getDrawCalls(), 1u);
}

TEST_F(SpriteDraw, BadGeometryIsDroppedWithoutSpoilingTheBatch)
{
    Texture2D* texture = textureOf(blocks({{red}}, 20));
    struct Case {
        const char* name;
        std::function<void(Sprite*)> spoil;
    } cases[] = {
        {"rectangle beyond the texture", [](Sprite* s) { s->setTextureRect(Rect(10, 10, 40, 40)); }},
        {"not a number", [](Sprite* s) { s->setScale(std::nanf("")); }},
        {"enormous", [](Sprite* s) { s->setScale(1e30f); }},
        {"infinite position", [](Sprite* s) { s->setPosition(INFINITY, 0); }},
    };
    for (const auto& c : cases) {
        Node* root = Node::create();
        Sprite* bad = Sprite::createWithTexture(texture);
        bad->setPosition(150, 120);
        // The spoiling comes last so that it can override the position set above. The bad sprite
        // is also added before the good one, so its vertices would come first in a batch they
        // share, as both use one texture.
        c.spoil(bad);
        root->addChild(bad);
        Sprite* good = Sprite::createWithTexture(texture);
        good->setPosition(40, 40);
        root->addChild(good);
        render(root);
        EXPECT_TRUE(near(pixel(40, 40), red)) << c.name;
    }
}

TEST_F(SpriteDraw, NineSliceKeepsCornersAndStretchesTheMiddle)
{
    // 30 x 30: red corners, green edges, blue centre, 10 px each.
    Texture2D* texture = textureOf(blocks({{red, green, red}, {green, blue, green}, {red, green, red}}, 10));
    // Sliced, the 90 x 60 panel keeps 10 px corners and the middle takes the rest. Stretched, each
    // block grows to 30 x 20. Probe (75, 65) lies 25 right and 15 up from the panel's corner: past
    // the 10 px border when sliced, so blue, but still in the red block when stretched. It is the
    // only probe whose colour tells the two apart.
    struct Probe {
        int x, y;
        Color4B sliced, stretched;
    } probes[] = {
        {55, 55, red, red},      {95, 55, green, green},   {55, 80, green, green},
        {95, 80, blue, blue},    {135, 105, red, red},   {75, 65, blue, red},
    };
    for (bool sliced : {true, false}) {
        Node* root = Node::create();
        Sprite* panel = Sprite::createWithTexture(texture);
        panel->setNineSlice(sliced);
        panel->setContentSize(Size(90, 60));
        panel->setAnchorPoint(Vec2::ZERO);
        panel->setPosition(50, 50);
        root->addChild(panel);
        render(root);
        for (const auto& p : probes)
            EXPECT_TRUE(near(pixel(p.x, p.y), sliced ? p.sliced : p.stretched))
                << "sliced " << sliced << " at " << p.x << "," << p.y;
    }
}

TEST_F(SpriteDraw, ATransparentSpriteCostsNothing)
{
    Texture2D* a = textureOf(blocks({{red}}, 8));
    Texture2D* b = textureOf(blocks({{green}}, 8));
    Node* root = Node::create();
    float x = 10;
    for (Texture2D* t : {a, b, a}) {
        Sprite* s = Sprite::createWithTexture(t);
        s->setPosition(x, 20);
        if (t == b)
            s->setOpacity(0);
        x += 12;
        root->addChild(s);
    }
    render(root);
    EXPECT_EQ(renderer->getDrawCalls(), 1u) << "the transparent sprite neither draws nor splits the batch";
    // The sprites stand at x = 10, 22 and 34, so this is the centre of the transparent one.
    EXPECT_FALSE(near(pixel(22, 20), green));
}

