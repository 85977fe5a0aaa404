// What the X server shows of the window is the whole letter-boxed picture: from the first still
// frames of a window that took its size just before it was drawn, and after the window is resized
// from outside (smaller, larger, very wide, very tall and back), with a frame drawn in part after
// each size; and a frame drawn in part shows what a whole one shows. With SDL's software renderer
// and with the accelerated one. Needs Xvfb.
#include <SDL.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "2d/ClippingNode.h"
#include "2d/DrawNode.h"
#include "2d/Layer.h"
#include "2d/Scene.h"
#include "WindowTestSupport.h"
#include "base/Director.h"
#include "platform/GLViewImpl.h"

using namespace cocos2d;

namespace {

constexpr unsigned kBack = 0x2040a0, kTop = 0xe0c020, kBottom = 0x20c060, kLeft = 0xc03030, kRight = 0x8030c0,
                   kMarker = 0xf0f0f0;

LayerColor* layer(unsigned colour, float x, float y, float w, float h)
{
    LayerColor* l = LayerColor::create(Color4B(colour >> 16 & 0xff, colour >> 8 & 0xff, colour & 0xff, 255), w, h);
    l->setPosition(Vec2(x, y));
    return l;
}

// A back colour, strips 40 wide down the left and right sides, then strips 40 high along the top
// and the bottom over the sides' ends, and a small marker square.
LayerColor* addPicture(Scene* scene, const Vec2& marker)
{
    scene->addChild(layer(kBack, 0, 0, 1136, 640));
    scene->addChild(layer(kLeft, 0, 0, 40, 640));
    scene->addChild(layer(kRight, 1096, 0, 40, 640));
    scene->addChild(layer(kTop, 0, 600, 1136, 40));
    scene->addChild(layer(kBottom, 0, 0, 1136, 40));
    LayerColor* square = layer(kMarker, marker.x, marker.y, 40, 40);
    scene->addChild(square);
    return square;
}

bool near(unsigned a, unsigned b)
{
    for (int shift : {0, 8, 16})
        if (std::abs(static_cast<int>(a >> shift & 0xff) - static_cast<int>(b >> shift & 0xff)) > 8)
            return false;
    return true;
}

std::string hex(unsigned colour)
{
    char text[16];
    std::snprintf(text, sizeof text, "%06x", colour);
    return text;
}

// Each strip where the letter box of the window's size puts the 1136 x 640 design, the picture
// whole to within 3 design pixels of every corner, the marker at `marker` and not at `was`, and
// black bands outside the picture.
void expectPicture(const ShownWindow& shown, const Vec2& marker, const Vec2& was)
{
    const int w = shown.width(), h = shown.height();
    const float scale = std::min(w / 1136.0f, h / 640.0f);
    const float left = (w - 1136 * scale) / 2, top = (h - 640 * scale) / 2;
    struct Point {
        const char* what;
        float x, y; // design, y up
        unsigned colour;
    };
    const Point points[] = {
        {"middle", 568, 320, kBack},
        {"top strip", 568, 620, kTop},
        {"bottom strip", 568, 20, kBottom},
        {"left strip", 20, 320, kLeft},
        {"right strip", 1116, 320, kRight},
        {"bottom left corner", 3, 3, kBottom},
        {"bottom right corner", 1133, 3, kBottom},
        {"top left corner", 3, 637, kTop},
        {"top right corner", 1133, 637, kTop},
        {"marker", marker.x + 20, marker.y + 20, kMarker},
        {"where the marker was", was.x + 20, was.y + 20, was == marker ? kMarker : kBack},
    };
    for (const Point& p : points) {
        const int x = static_cast<int>(left + p.x * scale), y = static_cast<int>(top + (640 - p.y) * scale);
        EXPECT_TRUE(near(shown.at(x, y), p.colour))
            << p.what << " in a " << w << "x" << h << " window, at " << x << "," << y << ": " << hex(shown.at(x, y))
            << " instead of " << hex(p.colour);
    }
    // Down a column and across a row through the middle, the colours come in the design's order
    // with nothing between them (no seam of what lies beneath, no strip cut off), and the picture
    // starts and ends where the letter box puts it.
    struct Line {
        const char* what;
        bool down;
        float design; // the column's x or the row's y
        unsigned colours[3];
    };
    const Line lines[] = {{"down the column", true, 1000, {kTop, kBack, kBottom}},
                          {"across the row", false, 320, {kLeft, kBack, kRight}}};
    for (const Line& line : lines) {
        const int length = line.down ? h : w;
        const float start = line.down ? top : left, extent = (line.down ? 640 : 1136) * scale;
        const int across = line.down ? static_cast<int>(left + line.design * scale)
                                     : static_cast<int>(top + (640 - line.design) * scale);
        std::vector<unsigned> runs;
        int first = -1, last = -1;
        for (int i = 0; i < length; ++i) {
            const unsigned c = line.down ? shown.at(across, i) : shown.at(i, across);
            if (c == 0)
                continue;
            if (first < 0)
                first = i;
            last = i;
            if (runs.empty() || !near(runs.back(), c))
                runs.push_back(c);
        }
        std::string seen;
        for (unsigned c : runs)
            seen += hex(c) + " ";
        EXPECT_TRUE(runs.size() == 3 && near(runs[0], line.colours[0]) && near(runs[1], line.colours[1]) &&
                    near(runs[2], line.colours[2]))
            << line.what << " of a " << w << "x" << h << " window shows " << seen;
        EXPECT_NEAR(first, start, 1.0) << line.what << " of a " << w << "x" << h << ": where the picture starts";
        EXPECT_NEAR(last + 1, start + extent, 1.0) << line.what << " of a " << w << "x" << h << ": where it ends";
    }
    if (left >= 4) {
        EXPECT_EQ(shown.at(static_cast<int>(left / 2), h / 2), 0u) << "left band of " << w << "x" << h;
        EXPECT_EQ(shown.at(w - 1 - static_cast<int>(left / 2), h / 2), 0u) << "right band of " << w << "x" << h;
    }
    if (top >= 4) {
        EXPECT_EQ(shown.at(w / 2, static_cast<int>(top / 2)), 0u) << "top band of " << w << "x" << h;
        EXPECT_EQ(shown.at(w / 2, h - 1 - static_cast<int>(top / 2)), 0u) << "bottom band of " << w << "x" << h;
    }
}

struct WindowSize {
    int w, h;
    bool byProgram; // the program's own resize (as the fruit machine turns the window), else from outside
};

// Opens the design window at 1280 x 721 (from its first 1136 x 640, as the client does), shows the
// picture and checks it once the frames rest; then resizes the window to each of `sizes`, checks the picture once the window has the size, moves the marker (a frame drawn in
// part) and checks again.
void runPictureWindow(const char* renderDriver, const WindowSize* sizes, int count)
{
    if (!haveXvfb())
        GTEST_SKIP() << "Xvfb is not installed";
    XvfbWindowSession session;
    ASSERT_TRUE(session.start(renderDriver));

    ShownWindow shown;
    LayerColor* square = nullptr;
    Vec2 marker(200, 150), was = marker;
    int step = -1, sizedAt = 0, movedAt = 0;
    unsigned partlyBefore = 0, partly = 0;
    const auto check = [&](const char* when) {
        SCOPED_TRACE(when);
        ASSERT_TRUE(shown.grab());
        shown.save(std::string("picture-") + (*renderDriver ? renderDriver : "accelerated") + "-" +
                   std::to_string(shown.width()) + "x" + std::to_string(shown.height()) + "-" + when + ".png");
        expectPicture(shown, marker, was);
    };
    const auto resize = [&](const WindowSize& size) {
        if (size.byProgram)
            Director::getInstance()->getOpenGLView()->setFrameSize(static_cast<float>(size.w), static_cast<float>(size.h));
        else
            shown.moveResize(10, 10, size.w, size.h);
    };
    WindowTestApp app;
    app.frameSize = Size(1280, 721);
    app.onFrame = [&](int frame) {
        Director* director = Director::getInstance();
        auto* view = static_cast<GLViewImpl*>(director->getOpenGLView());
        if (frame == 1) {
            square = addPicture(director->getRunningScene(), marker);
            shown.open();
        }
        if (frame > 1500 || step >= count) {
            director->end();
            return;
        }
        if (step < 0) {
            // The picture was drawn in the first frames; the window shows it as it rests.
            if (frame == 30) {
                check("the first still frames");
                if (++step < count)
                    resize(sizes[step]);
            }
            return;
        }
        if (step >= count)
            return;
        int w = 0, h = 0;
        SDL_GetWindowSize(view->getWindow(), &w, &h);
        if (!sizedAt && w == sizes[step].w && h == sizes[step].h)
            sizedAt = frame;
        if (sizedAt && frame == sizedAt + 10) {
            check("after the resize");
            was = marker;
            marker = Vec2(marker.x + 100, marker.y);
            square->setPosition(marker);
            partlyBefore = director->getPartlyDrawnFrames();
            movedAt = frame;
        }
        if (movedAt && frame == movedAt + 10) {
            partly += director->getPartlyDrawnFrames() - partlyBefore;
            check("after a frame drawn in part");
            was = marker;
            sizedAt = movedAt = 0;
            if (++step < count)
                resize(sizes[step]);
        }
    };
    EXPECT_EQ(app.run(), 0);
    EXPECT_EQ(step, count) << "every size was reached";
    EXPECT_EQ(partly, static_cast<unsigned>(count)) << "each marker move drew only a part of the frame";
}

// From outside: smaller, larger, very wide, very tall, and back to the first size; then turned
// portrait and back by the program (the Xvfb screen is 1600 x 1000).
const WindowSize kSizes[] = {{800, 600, false},  {1500, 900, false}, {1580, 300, false}, {400, 980, false},
                             {1280, 721, false}, {621, 918, true},   {1280, 721, true}};

// Over a back colour and a play area, a bar slides down over the bottom edge and shrinks by
// fractions of a design pixel, a square slides out over the right edge, and a row of marks scrolls
// in a clipped strip: one frame drawn in part per step, at window sizes whose scale is not a whole
// number. After each step the window shows, pixel for pixel, what a whole redraw shows.
void runPartFramesWindow(const char* renderDriver)
{
    if (!haveXvfb())
        GTEST_SKIP() << "Xvfb is not installed";
    XvfbWindowSession session;
    ASSERT_TRUE(session.start(renderDriver));

    const WindowSize sizes[] = {{1100, 700, false}, {1500, 950, false}};
    constexpr int kSteps = 5;
    ShownWindow shown;
    LayerColor *bar = nullptr, *side = nullptr;
    Node* marks = nullptr;
    int size = -1, step = 0, sizedAt = 0, movedAt = 0;
    unsigned partlyBefore = 0, partly = 0;
    std::vector<unsigned> drawnInPart;
    WindowTestApp app;
    app.frameSize = Size(1280, 721);
    app.onFrame = [&](int frame) {
        Director* director = Director::getInstance();
        auto* view = static_cast<GLViewImpl*>(director->getOpenGLView());
        if (frame == 1) {
            Scene* scene = director->getRunningScene();
            scene->addChild(layer(kBack, 0, 0, 1136, 640));
            scene->addChild(layer(kLeft, 0, 90, 1136, 460));
            bar = layer(kTop, 0, 0, 1, 1);
            scene->addChild(bar);
            side = layer(kRight, 0, 0, 50.5f, 40.2f);
            scene->addChild(side);
            DrawNode* window = DrawNode::create();
            window->drawSolidRect(Vec2(200.3f, 570.4f), Vec2(900.7f, 610.2f), Color4F(1, 1, 1, 1));
            ClippingNode* strip = ClippingNode::create(window);
            marks = Node::create();
            for (int i = 0; i < 40; ++i)
                marks->addChild(layer(i % 2 ? kMarker : kBottom, 180.6f + i * 19.3f, 565.5f, 11.7f, 50.1f));
            strip->addChild(marks);
            scene->addChild(strip);
            shown.open();
        }
        if (frame > 1500 || size >= 2) {
            director->end();
            return;
        }
        if (size < 0) {
            if (frame == 20) {
                size = 0;
                shown.moveResize(10, 10, sizes[0].w, sizes[0].h);
            }
            return;
        }
        int w = 0, h = 0;
        SDL_GetWindowSize(view->getWindow(), &w, &h);
        if (!sizedAt && w == sizes[size].w && h == sizes[size].h) {
            sizedAt = movedAt = frame;
            bar->setPosition(Vec2(300.4f, 30.6f));
            bar->setContentSize(Size(520.3f, 60.7f));
            side->setPosition(Vec2(1080.2f, 300.3f));
            marks->setPosition(Vec2(0, 0));
        }
        if (!sizedAt || frame < sizedAt + 10)
            return;
        const int since = frame - movedAt;
        if (since == 10) {
            bar->setPosition(Vec2(bar->getPositionX() + 3.3f, bar->getPositionY() - 9.37f));
            bar->setContentSize(Size(bar->getContentSize().width - 41.9f, bar->getContentSize().height - 5.3f));
            side->setPosition(Vec2(side->getPositionX() + 9.37f, side->getPositionY() + 3.3f));
            marks->setPosition(Vec2(marks->getPositionX() - 7.7f, 0));
            partlyBefore = director->getPartlyDrawnFrames();
        } else if (since == 16) {
            partly += director->getPartlyDrawnFrames() - partlyBefore;
            ASSERT_TRUE(shown.grab());
            shown.save("part-" + std::to_string(shown.width()) + "-" + std::to_string(step) + "-a.png");
            drawnInPart.clear();
            for (int y = 0; y < shown.height(); ++y)
                for (int x = 0; x < shown.width(); ++x)
                    drawnInPart.push_back(shown.at(x, y));
            director->requestRedraw();
        } else if (since == 22) {
            ASSERT_TRUE(shown.grab());
            shown.save("part-" + std::to_string(shown.width()) + "-" + std::to_string(step) + "-b.png");
            int differ = 0, x0 = shown.width(), y0 = shown.height(), x1 = -1, y1 = -1;
            for (int y = 0; y < shown.height(); ++y)
                for (int x = 0; x < shown.width(); ++x)
                    if (drawnInPart[static_cast<size_t>(y) * shown.width() + x] != shown.at(x, y)) {
                        ++differ;
                        x0 = std::min(x0, x);
                        y0 = std::min(y0, y);
                        x1 = std::max(x1, x);
                        y1 = std::max(y1, y);
                    }
            EXPECT_EQ(differ, 0) << "step " << step << " at " << shown.width() << "x" << shown.height()
                                 << ": pixels differing from a whole redraw, within " << x0 << "," << y0 << " - " << x1
                                 << "," << y1;
            movedAt = frame - 9; // the next step on the next frame
            if (++step == kSteps) {
                step = 0;
                sizedAt = 0;
                if (++size < 2)
                    shown.moveResize(10, 10, sizes[size].w, sizes[size].h);
            }
        }
    };
    EXPECT_EQ(app.run(), 0);
    EXPECT_EQ(size, 2) << "every size was reached";
    EXPECT_EQ(partly, 2u * kSteps) << "each step drew only a part of the frame";
}

} // namespace

TEST(WindowPicture, SoftwareRendererShowsTheWholePictureAtEverySize)
{
    runPictureWindow("software", kSizes, static_cast<int>(sizeof kSizes / sizeof kSizes[0]));
}

TEST(WindowPicture, AcceleratedRendererShowsTheWholePictureAtEverySize)
{
#if defined(__SANITIZE_ADDRESS__)
    // The GL driver's compiling rasteriser and the sanitizers' unwinder can deadlock (see the smoke
    // test); the release suite runs this test.
    GTEST_SKIP() << "the GL window is checked in the release build";
#endif
    runPictureWindow("", kSizes, static_cast<int>(sizeof kSizes / sizeof kSizes[0]));
}

TEST(WindowPicture, SoftwareRendererDrawsInPartWhatAWholeRedrawDraws)
{
    runPartFramesWindow("software");
}

TEST(WindowPicture, AcceleratedRendererDrawsInPartWhatAWholeRedrawDraws)
{
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the GL window is checked in the release build";
#endif
    runPartFramesWindow("");
}
