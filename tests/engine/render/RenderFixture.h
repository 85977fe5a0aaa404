/*
 * Gives render tests a fresh director with a small software renderer, a temporary folder, and
 * helpers to draw a node tree and compare pixels. A test builds pictures with blocks and
 * textureOf, hangs them in a tree, calls render, and then reads the finished frame with pixel.
 * SetUp and TearDown manage the renderer and the folder, so a derived fixture that overrides them
 * must call these versions.
 */
#pragma once
#include "2d/Node.h"
#include "base/Director.h"
#include "renderer/Image.h"
#include "renderer/Renderer.h"
#include "renderer/Texture2D.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

// A software renderer of a small frame, installed in the director, and a private folder.
class RenderTest : public ::testing::Test {
public:
    static constexpr int kWidth = 200;
    static constexpr int kHeight = 160;

protected:
    void SetUp() override
    {
        cocos2d::Director::destroyInstance();
        renderer = cocos2d::Renderer::createSoftware(kWidth, kHeight);
        // A failed assertion here ends SetUp; the test body is then skipped, but TearDown still
        // runs, and deleting a null renderer does nothing.
        ASSERT_NE(renderer, nullptr);
        cocos2d::Director::getInstance()->setRenderer(renderer);
        // mkdtemp overwrites the X characters in place, so this must be a writable array; dir
        // takes a copy because the array is local.
        char pattern[] = "/tmp/render_test_XXXXXX";
        const char* made = mkdtemp(pattern);
        ASSERT_NE(made, nullptr);
        dir = made;
    }

    void TearDown() override
    {
        // The director lets go of the renderer first, so it holds no pointer to it when it is
        // deleted below.
        cocos2d::Director::getInstance()->setRenderer(nullptr);
        cocos2d::Director::destroyInstance();
        delete renderer;
        std::string command = "rm -rf '" + dir + "'";
        (void)std::system(command.c_str());
    }

    // Draws one frame of a tree over a black background.
    void render(cocos2d::Node* root)
    {
        renderer->beginFrame(cocos2d::Color4B(0, 0, 0, 255));
        root->visit(renderer, cocos2d::AffineTransform::IDENTITY, 0);
        renderer->endFrame();
    }

    // y counts upwards from the bottom of the frame, unlike the rows of an Image, which start at
    // the top.
    cocos2d::Color4B pixel(int x, int y)
    {
        cocos2d::Color4B c;
        EXPECT_TRUE(renderer->readPixel(x, y, &c)) << x << "," << y;
        return c;
    }

public:
    // A picture made of solid blocks: colours[row][column], each block size x size, row 0 on top.
    static cocos2d::Image blocks(const std::vector<std::vector<cocos2d::Color4B>>& colours, int size)
    {
        // Needs at least one row, and rows no shorter than the first.
        const int rows = static_cast<int>(colours.size());
        const int cols = static_cast<int>(colours[0].size());
        std::vector<unsigned char> px(static_cast<size_t>(rows * size) * cols * size * 4);
        for (int y = 0; y < rows * size; ++y)
            for (int x = 0; x < cols * size; ++x) {
                // Integer division picks the block: with size 4, x 5 falls in column 1.
                const cocos2d::Color4B& c = colours[y / size][x / size];
                unsigned char* p = px.data() + (static_cast<size_t>(y) * cols * size + x) * 4;
                p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = c.a;
            }
        cocos2d::Image image;
        image.initWithRGBA(px.data(), cols * size, rows * size);
        return image;
    }

    static cocos2d::Texture2D* textureOf(const cocos2d::Image& image)
    {
        auto* t = new cocos2d::Texture2D();
        t->initWithImage(image);
        t->autorelease();
        return t;
    }

protected:
    std::string path(const std::string& name) const { return dir + "/" + name; }

    cocos2d::Renderer* renderer = nullptr;
    std::string dir;
};

// Colour comparison with a small tolerance for filtering at edges.
inline ::testing::AssertionResult near(const cocos2d::Color4B& got, const cocos2d::Color4B& want, int tolerance = 8)
{
    // Alpha is not compared, so clear matches black here; a difference equal to the tolerance
    // still passes.
    auto close = [&](int a, int b) { return std::abs(a - b) <= tolerance; };
    if (close(got.r, want.r) && close(got.g, want.g) && close(got.b, want.b))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "got (" << int(got.r) << "," << int(got.g) << "," << int(got.b)
                                         << ") want (" << int(want.r) << "," << int(want.g) << "," << int(want.b)
                                         << ")";
}

namespace colours {
const cocos2d::Color4B red(255, 0, 0, 255), green(0, 255, 0, 255), blue(0, 0, 255, 255), white(255, 255, 255, 255),
    black(0, 0, 0, 255), clear(0, 0, 0, 0);
}
