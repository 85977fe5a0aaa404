// The window renderer (SDL's accelerated one where the system has it) draws what the software
// renderer draws: a reference scene is drawn by both and compared point by point. Needs Xvfb.
#include <SDL.h>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "2d/ClippingNode.h"
#include "2d/DrawNode.h"
#include "2d/Label.h"
#include "2d/Layer.h"
#include "2d/Scene.h"
#include "2d/Sprite.h"
#include "WindowTestSupport.h"
#include "base/Director.h"
#include "renderer/DrawPathCheck.h"
#include "renderer/Image.h"
#include "renderer/ImagePainter.h"
#include "renderer/Renderer.h"
#include "renderer/RendererInfo.h"
#include "renderer/Texture2D.h"

using namespace cocos2d;

namespace {

// The window, the software renderer and the scene share this size, so a pixel in one picture has
// the same place in the other.
constexpr int kW = 1136, kH = 640;

// An orange 64 x 40 picture with its top-left and bottom-right quarters blue. Mirroring it along
// one axis swaps the colours at any point inside a quarter, so a flipped sprite shows up in the
// comparison. The reference from new goes to the autorelease pool; callers must not delete the
// texture.
Texture2D* checkerTexture()
{
    Image image = ImagePainter::blank(64, 40, ImagePainter::Colour{230, 120, 30, 255});
    ImagePainter p(image);
    p.fillRect(0, 0, 32, 20, ImagePainter::Colour{30, 160, 220, 255});
    p.fillRect(32, 20, 32, 20, ImagePainter::Colour{30, 160, 220, 255});
    auto* texture = new Texture2D();
    texture->initWithImage(image);
    texture->autorelease();
    return texture;
}

// Sprites turned and translucent over a colour layer, a clipped sprite, a card face and text.
Scene* referenceScene()
{
    Scene* scene = Scene::createWithSize(Size(kW, kH));
    scene->addChild(LayerColor::create(Color4B(40, 60, 90, 255), kW, kH));
    Texture2D* checker = checkerTexture();
    // Sprite i is turned by 25 degrees more and is 30 less opaque than the one before: number 0 is
    // upright and opaque, number 4 (tag 104) is turned by 100 degrees at opacity 135. The test
    // looks them up and probes them by these values.
    for (int i = 0; i < 6; ++i) {
        Sprite* s = Sprite::createWithTexture(checker);
        s->setScale(2.0f);
        s->setPosition(Vec2(120.0f + i * 150.0f, 140.0f));
        s->setRotation(i * 25.0f);
        s->setOpacity(static_cast<GLubyte>(255 - i * 30));
        scene->addChild(s, 0, 100 + i);
    }
    DrawNode* stencil = DrawNode::create();
    // With the node at (100, 380) the stencil lets through x 100 to 220 and y 380 to 460. The
    // sprite, scaled to 256 x 160 around (160, 420), reaches from x 32 to 288, so the probe at
    // (260, 400) would show it if the clipping failed.
    stencil->drawSolidRect(Vec2(0, 0), Vec2(120, 80), Color4F(1, 1, 1, 1));
    ClippingNode* clip = ClippingNode::create(stencil);
    clip->setPosition(Vec2(100, 380));
    Sprite* clipped = Sprite::createWithTexture(checker);
    clipped->setScale(4.0f);
    clipped->setPosition(Vec2(60, 40));
    clip->addChild(clipped);
    scene->addChild(clip);
    Sprite* card = Sprite::create("Public/Card/heart12.png");
    card->setPosition(Vec2(500, 440));
    scene->addChild(card);
    Label* text = Label::createWithSystemFont("Renderer check 123", "", 40);
    text->setPosition(Vec2(850, 440));
    scene->addChild(text);
    return scene;
}

// Draws one whole frame without the director's loop, so both renderers get the same scene in the
// same state. The capture has to come after the visit, which supplies the drawing, and before
// endFrame.
Image draw(Renderer* renderer, Scene* scene)
{
    renderer->beginFrame(Color4B(0, 0, 0, 255));
    scene->visit(renderer, AffineTransform::IDENTITY, 0);
    Image image = renderer->captureImage(); // before the window shows it
    renderer->endFrame();
    return image;
}

// The largest difference in red, green or blue at one point; alpha is left out. Both images must
// be kW x kH with four bytes a pixel, and the point must lie inside, as nothing is checked here.
int channelDifference(const Image& a, const Image& b, int x, int y)
{
    // Points are given with y up but image rows run from the top: y 50 is row 640 - 1 - 50 = 589.
    const int row = kH - 1 - y;
    const unsigned char* p = a.getData() + (static_cast<size_t>(row) * kW + x) * 4;
    const unsigned char* q = b.getData() + (static_cast<size_t>(row) * kW + x) * 4;
    int worst = 0;
    for (int c = 0; c < 3; ++c)
        worst = std::max(worst, std::abs(p[c] - q[c]));
    return worst;
}

} // namespace

TEST(WindowRenderer, AcceleratedDrawingMatchesTheSoftwareRenderer)
{
#if defined(__SANITIZE_ADDRESS__)
    // Mesa's GL driver behind Xvfb does not finish these frames in time under the sanitizers;
    // the release suite runs this test.
    GTEST_SKIP() << "the GL window renderer is checked in the release build";
#endif
    if (!haveXvfb())
        GTEST_SKIP() << "Xvfb is not installed";
    Xvfb server;
    ASSERT_TRUE(server.start());
    // SDL reads both variables when its video starts, so they are set before SDL_InitSubSystem.
    setenv("DISPLAY", server.display().c_str(), 1);
    setenv("SDL_VIDEODRIVER", "x11", 1);
    Director::destroyInstance();
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    SDL_Window* window = SDL_CreateWindow("renderer check", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kW, kH, 0);
    ASSERT_NE(window, nullptr) << SDL_GetError();
    Renderer* windowed = Renderer::createForWindow(window, kW, kH);
    ASSERT_NE(windowed, nullptr);
    const std::string name = rendererBackendName(windowed);
    std::printf("window renderer: %s\n", name.c_str());
    // Without acceleration the comparison would say nothing about the accelerated path. GTEST_SKIP
    // returns at once, so the renderer, the window and the driver setting are put back here first.
    if (!rendererIsAccelerated(windowed)) {
        delete windowed;
        SDL_DestroyWindow(window);
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        GTEST_SKIP() << "no accelerated renderer here (SDL gave \"" << name << "\")";
    }
    Renderer* software = Renderer::createSoftware(kW, kH);
    ASSERT_NE(software, nullptr);
    {
        Scene* scene = referenceScene();
        // Holds the scene for all the drawings below, which must show the same nodes; released at
        // the end of the block while both renderers still exist.
        scene->retain();
        const Image fromWindow = draw(windowed, scene);
        const Image fromSoftware = draw(software, scene);
        // The pixel offsets in channelDifference are built from kW and kH, so a capture of another
        // size has to stop the test here.
        ASSERT_EQ(fromWindow.getWidth(), kW);
        ASSERT_EQ(fromWindow.getHeight(), kH);
        fromWindow.saveToFile("/tmp/renderer_window.png");
        fromSoftware.saveToFile("/tmp/renderer_software.png");

        struct Point {
            const char* what;
            int x, y;
        };
        // Points well inside areas of colour, in design coordinates with y up. Edges are avoided,
        // since two renderers may round or smooth them differently.
        const Point inside[] = {
            {"background", 1000, 50},       {"upright sprite, blue quarter", 100, 150},
            {"upright sprite, orange", 140, 150}, 
            {"clipped sprite", 130, 400},   {"outside the clip", 260, 400},
            {"card face", 500, 440},        {"card corner ink", 475, 490},
        };
        // Inside two quadrants of the turned, translucent sprite (its picture is 64 x 40).
        Node* turned = scene->getChildByTag(104);
        // The middles of the lower left and lower right quarters in the sprite's own coordinates,
        // one orange and one blue. The node's transform carries them to the scene, so they follow
        // its scale and rotation.
        const Vec2 q1 = turned->convertToWorldSpace(Vec2(16, 10)), q2 = turned->convertToWorldSpace(Vec2(48, 10));
        for (const Vec2& q : {q1, q2})
            EXPECT_LE(channelDifference(fromWindow, fromSoftware, static_cast<int>(q.x), static_cast<int>(q.y)), 6)
                << "turned translucent sprite at " << q.x << "," << q.y;
        for (const Point& p : inside)
            EXPECT_LE(channelDifference(fromWindow, fromSoftware, p.x, p.y), 6) << p.what;
        // The mean over all 727,040 pixels allows for differing edges and text but catches a large
        // part that is missing or misplaced, even where no probe lies.
        double total = 0;
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x)
                total += channelDifference(fromWindow, fromSoftware, x, y);
        EXPECT_LT(total / (kW * kH), 2.0) << "mean difference over the frame";

        // On the window the turned sprites are copies too; drawn as triangles instead, the frame
        // may differ only where the GL driver rounds a turned edge the other way.
        Image asTriangles, asUsual;
        const DrawPathDifference paths = compareDrawPaths(windowed, scene, Color4B(0, 0, 0, 255), &asTriangles, &asUsual);
        std::printf("window, triangles against copies: %d pixels differ, at most by %d\n", paths.pixels, paths.worst);
        double pathTotal = 0;
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x)
                pathTotal += channelDifference(asTriangles, asUsual, x, y);
        EXPECT_LT(pathTotal / (kW * kH), 0.5) << "mean difference between the two ways over the frame";
        // The limit is 2 here instead of 6, because both pictures come from the same renderer and
        // only the way of drawing differs.
        for (const Vec2& q : {q1, q2})
            EXPECT_LE(channelDifference(asTriangles, asUsual, static_cast<int>(q.x), static_cast<int>(q.y)), 2)
                << "inside the turned sprite at " << q.x << "," << q.y;
        for (const Point& p : inside)
            EXPECT_LE(channelDifference(asTriangles, asUsual, p.x, p.y), 2) << p.what;
        scene->release();
    }
    delete software;
    // The renderer draws into the window, so it goes before the window does.
    delete windowed;
    SDL_DestroyWindow(window);
    Director::destroyInstance();
    // Later tests in the same process get the dummy driver again, as the X server started here
    // ends with this test.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
}
