/*
 * Checks the window icon surface: a picture from the resource folder when one can be decoded,
 * otherwise an emblem drawn in code. Each file case builds its own resource root, points FileUtils
 * at it, and compares the surface's size and the number of log lines. The emblem is then judged by
 * sampling single pixels instead of comparing a whole image. Surfaces returned by either function
 * are freed by the caller.
 */
#include "platform/WindowIcon.h"

#include "base/ccLog.h"
#include "platform/FileUtils.h"
#include "renderer/Image.h"
#include "support/TempDir.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace cocos2d;

namespace {

SDL_Color pixelAt(SDL_Surface* surface, int x, int y)
{
    // The pitch is the length of a row in bytes and may include padding, so the row offset is
    // added before the cast to 32-bit pixels. This requires a surface of 4 bytes per pixel and
    // coordinates inside it.
    const auto* row = static_cast<const Uint8*>(surface->pixels) + y * surface->pitch;
    SDL_Color c{};
    SDL_GetRGBA(reinterpret_cast<const Uint32*>(row)[x], surface->format, &c.r, &c.g, &c.b, &c.a);
    return c;
}

} // namespace

// The icon is made before any window exists, so it must work with no display at all.
TEST(WindowIcon, FileFromTheResourcesElseTheDrawnEmblem)
{
    struct Case {
        const char* what;
        const char* iconContent; // null: no icon.png
        int expectedWidth, expectedHeight;
        bool logsUnreadable;
    };
    const Case cases[] = {
        {"no icon file", nullptr, windowicon::kEmblemSize, windowicon::kEmblemSize, false},
        {"an icon file", "png 48x40", 48, 40, false},
        {"an unreadable icon file", "not a picture", windowicon::kEmblemSize, windowicon::kEmblemSize, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir root;
        // The text "png 48x40" is a marker for a real PNG written through Image, with 48 * 40 * 4
        // = 7680 bytes of pixels. Other content goes into icon.png as it stands.
        if (c.iconContent && std::string(c.iconContent) == "png 48x40") {
            Image picture;
            std::vector<unsigned char> rgba(48 * 40 * 4, 200);
            ASSERT_TRUE(picture.initWithRGBA(rgba.data(), 48, 40));
            ASSERT_TRUE(picture.saveToFile(root.path() + "icon.png"));
        } else if (c.iconContent) {
            root.write("icon.png", c.iconContent);
        }
        FileUtils::getInstance()->setResourceRoot(root.path());
        std::vector<std::string> lines;
        setLogHook([&lines](const std::string& line) { lines.push_back(line); });
        SDL_Surface* icon = windowicon::createIconSurface();
        // Removed before the assertions, since a failing ASSERT returns at once and would leave a
        // hook that refers to the destroyed lines vector.
        setLogHook(nullptr);
        // Drops the instance holding this case's root, because the temporary folder goes away at
        // the end of the iteration.
        FileUtils::destroyInstance();
        ASSERT_NE(icon, nullptr);
        EXPECT_EQ(icon->w, c.expectedWidth);
        EXPECT_EQ(icon->h, c.expectedHeight);
        EXPECT_EQ(lines.size(), c.logsUnreadable ? 1u : 0u);
        SDL_FreeSurface(icon);
    }
}

TEST(WindowIcon, EmblemIsAGoldRingOnAGreenDiscWithClearCorners)
{
    SDL_Surface* emblem = windowicon::drawEmblem();
    ASSERT_NE(emblem, nullptr);
    const int s = windowicon::kEmblemSize;
    EXPECT_EQ(pixelAt(emblem, 0, 0).a, 0);
    EXPECT_EQ(pixelAt(emblem, s - 1, 0).a, 0);
    // Sample points are fractions of the emblem size, so they follow if it changes: near the
    // centre for the hole, a quarter of the way down for the ring, and three quarters across and
    // down for the tail.
    const SDL_Color hole = pixelAt(emblem, s / 2, s / 2 - 1);
    const SDL_Color ring = pixelAt(emblem, s / 2, s / 4 - 1);
    const SDL_Color tail = pixelAt(emblem, s * 3 / 4, s * 3 / 4 + 1);
    EXPECT_EQ(hole.a, 255);
    EXPECT_GT(hole.g, hole.r);
    // Gold is tested loosely, as strong red that exceeds blue, so small changes of shade do not
    // break the test.
    for (const SDL_Color& gold : {ring, tail}) {
        EXPECT_EQ(gold.a, 255);
        EXPECT_GT(gold.r, 200);
        EXPECT_GT(gold.r, gold.b);
    }
    SDL_FreeSurface(emblem);
}
