// Copies and fills give the pixels of triangles: every kind of quad the nodes draw is drawn once
// with every quad as triangles and once the usual way on the software backend, and the two frames
// are compared pixel by pixel. The usual way must really take its cheap paths, and the geometry-
// only switch must really turn them off.
#include "2d/ClippingNode.h"
#include "2d/DrawNode.h"
#include "2d/Label.h"
#include "2d/Layer.h"
#include "2d/RenderTexture.h"
#include "2d/Sprite.h"
#include "base/Director.h"
#include "platform/FileUtils.h"
#include "renderer/DrawPathCheck.h"
#include "renderer/Image.h"
#include "renderer/ImagePainter.h"
#include "renderer/Renderer.h"
#include "renderer/Texture2D.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

using namespace cocos2d;

namespace {

constexpr int kW = 480, kH = 320;

// A 64 x 40 picture whose white disc sits in one quarter only, so a flip, a turn or a wrong
// texture corner changes the pixels. The translucent kind starts from a ground of alpha 180. Each
// call makes a new texture.
Texture2D* texture(bool opaque)
{
    Image image = ImagePainter::blank(64, 40, ImagePainter::Colour{230, 120, 30, static_cast<unsigned char>(opaque ? 255 : 180)});
    ImagePainter p(image);
    p.fillRect(0, 0, 32, 20, ImagePainter::Colour{30, 160, 220, 255});
    p.fillRect(32, 20, 32, 20, ImagePainter::Colour{30, 160, 220, static_cast<unsigned char>(opaque ? 255 : 90)});
    p.fillCircle(48, 10, 8, ImagePainter::Colour{250, 250, 250, 255});
    if (!opaque)
        p.fillRect(0, 36, 64, 4, ImagePainter::Colour{0, 0, 0, 0});
    auto* t = new Texture2D();
    t->initWithImage(image);
    // Gives up the reference that new made; the sprite built on the texture keeps it alive from
    // then on.
    t->autorelease();
    return t;
}

struct Case {
    const char* what;
    std::function<void(Node* root)> build;
    int copiesAtLeast; // primitives the usual way must send as copies (runs of one picture batch)
};

// The sprite is in the tree before it is returned, so callers can go on changing it in the same
// statement; nothing is drawn until the tree is visited.
Sprite* placed(Node* root, Texture2D* t, float x, float y)
{
    Sprite* s = Sprite::createWithTexture(t);
    s->setPosition(Vec2(x, y));
    root->addChild(s);
    return s;
}

// Gives each test a fresh Director and its own software renderer. The fixture owns the renderer
// and the Director only borrows it.
class DrawPaths : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Must come before the renderer is made: one created while this variable is set sends
        // geometry only, and the copy counts would all fail.
        unsetenv("QIX_RENDER_GEOMETRY_ONLY");
        Director::destroyInstance();
        renderer = Renderer::createSoftware(kW, kH);
        ASSERT_NE(renderer, nullptr);
        Director::getInstance()->setRenderer(renderer);
        // The card face in the pixel comparison is found by a path below this root.
        FileUtils::getInstance()->setResourceRoot(QIX_SOURCE_DIR "/Resources");
        FileUtils::getInstance()->setSearchPaths({"Csb", "Fnt", "Public"});
    }
    void TearDown() override
    {
        // The Director lets go of the renderer before it is deleted, so it never holds a dead
        // pointer. This also runs when SetUp failed to make one; deleting null does nothing.
        Director::getInstance()->setRenderer(nullptr);
        Director::destroyInstance();
        delete renderer;
    }

    // What one frame of the tree handed to SDL.
    std::vector<DrawRecord> recorded(Node* root)
    {
        std::vector<DrawRecord> records;
        renderer->setRecorder(&records);
        renderer->beginFrame();
        root->visit(renderer, AffineTransform::IDENTITY, 0);
        renderer->endFrame();
        // Taken off only after endFrame, since quads held back may go out as late as that, and
        // before the local list is returned, so the renderer keeps no pointer to it.
        renderer->setRecorder(nullptr);
        return records;
    }

    // Draws a whole new frame on every call, so the count follows the renderer's settings at that
    // moment.
    int countOf(Node* root, DrawRecord::Kind kind)
    {
        int n = 0;
        for (const DrawRecord& r : recorded(root))
            n += r.kind == kind ? 1 : 0;
        return n;
    }

    Renderer* renderer = nullptr;
};

// Equal pixels alone would also be found if both frames went out as triangles, so each case is
// drawn once more and its copies are counted against a minimum.
TEST_F(DrawPaths, EveryKindOfQuadDrawsTheSamePixelsAsTriangles)
{
    const std::vector<Case> cases = {
        {"opaque sprite on whole pixels", [](Node* r) { placed(r, texture(true), 100, 80); }, 1},
        {"translucent sprite, scaled, between pixels",
         [](Node* r) { placed(r, texture(false), 120.3f, 90.6f)->setScale(1.7f); }, 1},
        {"shrunk sprite", [](Node* r) { placed(r, texture(false), 60, 60)->setScale(0.45f, 0.6f); }, 1},
        {"tinted, half-transparent sprite",
         [](Node* r) {
             Sprite* s = placed(r, texture(true), 200, 150);
             s->setColor(Color3B(200, 90, 255));
             s->setOpacity(128);
         },
         1},
        {"flipped sprites and a mirrored one",
         [](Node* r) {
             // The four sprites have four different textures, so they cannot join in one batch and
             // each is sent in its own way.
             placed(r, texture(false), 80, 200)->setFlippedX(true);
             placed(r, texture(false), 180, 200)->setFlippedY(true);
             placed(r, texture(false), 280, 200)->setScaleX(-1.5f); // mirrored: triangles on this backend
             placed(r, texture(true), 380, 200)->setScaleY(-1.0f);
         },
         2},
        {"sprites turned by right angles and between",
         [](Node* r) {
             // With a minimum of 0 the copy check passes whatever is sent; only the pixels are
             // judged here.
             placed(r, texture(false), 100, 100)->setRotation(90);
             placed(r, texture(false), 220, 100)->setRotation(180);
             placed(r, texture(false), 340, 100)->setRotation(37);
         },
         0}, // triangles on the software backend, copies on an accelerated window
        {"additive sprite over a layer",
         [](Node* r) {
             // On black, adding gives the same as alpha blending, so a coloured layer goes
             // underneath to make the sum show.
             r->addChild(LayerColor::create(Color4B(40, 60, 90, 255), kW, kH));
             placed(r, texture(false), 240, 160)->setBlendFunc(BlendFunc::ADDITIVE);
         },
         1},
        {"part of a picture, and a nine-slice panel",
         [](Node* r) {
             Sprite* part = Sprite::createWithTexture(texture(false), Rect(8, 4, 40, 30));
             part->setPosition(Vec2(90, 90));
             r->addChild(part);
             Sprite* panel = Sprite::createWithTexture(texture(false));
             // The middle leaves borders of 10 at the sides (64 - 54) and 8 above and below (40 -
             // 32). At 230 x 97.5 the middle grows to 210 x 81.5, which puts slice edges between
             // pixels.
             panel->setNineSlice(true, Rect(10, 8, 44, 24));
             panel->setContentSize(Size(230, 97.5f));
             panel->setPosition(Vec2(300, 160));
             r->addChild(panel);
         },
         1}, // the nine slices of one picture go out as one batch
        {"translucent and opaque colour layers, one turned",
         [](Node* r) {
             // Layers have no picture and go out as fills or triangles, so no copies are asked
             // for.
             r->addChild(LayerColor::create(Color4B(20, 30, 40, 255), kW, kH));
             LayerColor* glass = LayerColor::create(Color4B(200, 100, 50, 120), 200, 90);
             // Puts the edges between pixels, where a fill and a pair of triangles could round
             // differently.
             glass->setPosition(Vec2(30.5f, 40.25f));
             r->addChild(glass);
             LayerColor* turned = LayerColor::create(Color4B(90, 200, 50, 200), 120, 60);
             turned->setPosition(Vec2(300, 200));
             turned->setRotation(20);
             r->addChild(turned);
         },
         0},
        {"skewed and squashed sprites (triangles either way)",
         [](Node* r) {
             placed(r, texture(false), 120, 120)->setSkewX(25);
             placed(r, texture(false), 320, 120)->setRotation3D(Vec3(0, 50, 0));
         },
         0},
        {"text, a card face and missing art",
         [](Node* r) {
             Label* text = Label::createWithSystemFont("Renderer check 123", "", 28);
             text->setPosition(Vec2(240, 280));
             r->addChild(text);
             Label* faded = Label::createWithSystemFont("faded", "", 20);
             faded->setPosition(Vec2(400.5f, 250.5f));
             faded->setOpacity(100);
             faded->setScale(1.3f);
             r->addChild(faded);
             Sprite* card = Sprite::create("Public/Card/heart12.png");
             card->setPosition(Vec2(120, 130));
             r->addChild(card);
             // The minimum of 4 is met by one copy each for the two labels, the card and this
             // sprite, so art that is missing still has to draw something.
             Sprite* missing = Sprite::create("GameHall/qp_btn_start.png");
             missing->setPosition(Vec2(330, 120));
             r->addChild(missing);
         },
         4},
        {"a clipped sprite and a drawn-into texture",
         [](Node* r) {
             DrawNode* stencil = DrawNode::create();
             stencil->drawSolidRect(Vec2(0, 0), Vec2(120, 80), Color4F(1, 1, 1, 1));
             ClippingNode* clip = ClippingNode::create(stencil);
             clip->setPosition(Vec2(40, 40));
             Sprite* clipped = Sprite::createWithTexture(texture(false));
             // 192 x 120 after scaling and centred in the 120 x 80 stencil, so all four sides are
             // cut.
             clipped->setScale(3.0f);
             clipped->setPosition(Vec2(60, 40));
             clip->addChild(clipped);
             r->addChild(clip);
             RenderTexture* canvas = RenderTexture::create(100, 70);
             canvas->beginWithClear(0.2f, 0.3f, 0.4f, 1.0f);
             Sprite* inside = Sprite::createWithTexture(texture(false));
             inside->setPosition(Vec2(50, 35));
             // Visited between beginWithClear and end, so the sprite lands in the canvas and is
             // never a child of root. It leaves a rim of the clear colour, 18 wide at the sides
             // and 15 above and below.
             canvas->visitNode(inside);
             canvas->end();
             canvas->setPosition(Vec2(330, 200));
             r->addChild(canvas);
         },
         2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Node* root = Node::create();
        // Root has no parent to hold it, so this reference keeps it alive through the repeated
        // drawings until the release at the end of the loop.
        root->retain();
        c.build(root);
        Image triangles, usual;
        const DrawPathDifference d = compareDrawPaths(renderer, root, Color4B(0, 0, 0, 255), &triangles, &usual);
        EXPECT_EQ(d.pixels, 0) << "worst " << d.worst << " at " << d.x << "," << d.y;
        if (d.pixels != 0) {
            // The address difference is the case's place in the table, which works because c
            // refers to the element itself: the third case writes /tmp/drawpaths_2_triangles.png
            // and its partner.
            const std::string name = std::string("/tmp/drawpaths_") + std::to_string(&c - cases.data());
            triangles.saveToFile(name + "_triangles.png");
            usual.saveToFile(name + "_usual.png");
        }
        // Relies on compareDrawPaths leaving the renderer on the usual way; in geometry-only mode
        // the count would be 0.
        EXPECT_GE(countOf(root, DrawRecord::Kind::COPY), c.copiesAtLeast);
        root->release();
    }
}

TEST_F(DrawPaths, GeometryOnlySendsNoCopiesAndTheEnvironmentSwitchesItOn)
{
    Node* root = Node::create();
    root->retain();
    root->addChild(LayerColor::create(Color4B(20, 30, 40, 255), kW, kH));
    placed(root, texture(true), 100, 80);
    placed(root, texture(false), 200, 80)->setOpacity(200);
    // The two sprites have separate textures and go out as two copies; the layer is the one fill.
    EXPECT_EQ(countOf(root, DrawRecord::Kind::COPY), 2);
    EXPECT_EQ(countOf(root, DrawRecord::Kind::FILL), 1);
    renderer->setGeometryOnly(true);
    EXPECT_EQ(countOf(root, DrawRecord::Kind::COPY), 0);
    EXPECT_EQ(countOf(root, DrawRecord::Kind::GEOMETRY), 2) << "one batch per texture";
    renderer->setGeometryOnly(false);

    // The variable is read when a renderer is made, so it is set around this creation alone. It is
    // cleared before the assertion, so a failure there cannot leave it set for later tests.
    setenv("QIX_RENDER_GEOMETRY_ONLY", "1", 1);
    Renderer* forced = Renderer::createSoftware(64, 64);
    unsetenv("QIX_RENDER_GEOMETRY_ONLY");
    ASSERT_NE(forced, nullptr);
    EXPECT_TRUE(forced->isGeometryOnly());
    delete forced;
    root->release();
}

// The sprites are 64 wide and 10 apart, so their left edges are 68, 78 and 88; rising x in the
// records therefore proves the order, and the blend modes can be matched to the sprites.
TEST_F(DrawPaths, OpaqueWorkIsNotBlendedAndTheDrawingOrderHolds)
{
    Node* root = Node::create();
    root->retain();
    placed(root, texture(true), 100, 80);                    // opaque picture: copied without blending
    placed(root, texture(false), 110, 85);                   // translucent one over it: blended
    // One step below full opacity is already enough to need blending.
    placed(root, texture(true), 120, 90)->setOpacity(254);   // opaque picture, not fully shown: blended
    std::vector<DrawRecord> copies;
    for (const DrawRecord& r : recorded(root))
        if (r.kind == DrawRecord::Kind::COPY)
            copies.push_back(r);
    // Stops the test here on a wrong count, since the checks below index all three records.
    ASSERT_EQ(copies.size(), 3u);
    EXPECT_EQ(copies[0].blend, SDL_BLENDMODE_NONE);
    EXPECT_EQ(copies[1].blend, SDL_BLENDMODE_BLEND);
    EXPECT_EQ(copies[2].blend, SDL_BLENDMODE_BLEND);
    EXPECT_LT(copies[0].dst.x, copies[1].dst.x) << "drawn in the order of the tree";
    EXPECT_LT(copies[1].dst.x, copies[2].dst.x);
    root->release();
}

TEST_F(DrawPaths, APictureLetGoBeforeItsDrawIsSentStillShows)
{
    // The renderer holds a quad back (as one copy, or in a batch of triangles) until the next one
    // decides how it goes out; a texture freed meanwhile must be drawn before SDL loses it.
    struct Case {
        const char* what;
        bool geometryOnly;
        int quads; // side by side, of the one picture
    };
    const Case cases[] = {{"one copy held back", false, 1},
                          {"two quads batched as triangles", false, 2},
                          {"geometry only", true, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        renderer->setGeometryOnly(c.geometryOnly);
        // Not autoreleased: the release below has to drop the test's reference inside the frame,
        // not whenever a pool is emptied.
        auto* t = new Texture2D();
        ASSERT_TRUE(t->initWithImage(ImagePainter::blank(40, 40, ImagePainter::Colour{250, 40, 40, 255})));
        renderer->beginFrame();
        const SDL_Color white{255, 255, 255, 255};
        for (int i = 0; i < c.quads; ++i) {
            // Quads are 40 wide and start 60 apart, at 100 and 160, so the reads at 120 and 180
            // fall in their middles.
            const float x = 100.0f + 60.0f * static_cast<float>(i);
            // Corners run along one edge and then along the opposite one, not round the outline.
            const SDL_Vertex quad[4] = {{{x, 100}, white, {0, 1}},
                                        {{x + 40, 100}, white, {1, 1}},
                                        {{x, 140}, white, {0, 0}},
                                        {{x + 40, 140}, white, {1, 0}}};
            renderer->drawQuad(t, quad, BlendFunc::ALPHA_PREMULTIPLIED);
        }
        // Comes after the quads are handed over but before endFrame, the moment when a quad may
        // still be waiting.
        t->release();
        renderer->endFrame();
        for (int i = 0; i < c.quads; ++i) {
            Color4B seen;
            ASSERT_TRUE(renderer->readPixel(120 + 60 * i, 120, &seen));
            EXPECT_EQ(static_cast<int>(seen.r), 250) << "quad " << i;
            EXPECT_EQ(static_cast<int>(seen.g), 40) << "quad " << i;
        }
        renderer->setGeometryOnly(false);
    }
}

} // namespace
