// The Shuihu pictures drawn when their art is missing: icons as named tiles of their own colour,
// grey pictures greyed, every frame of one animation in one colour, frames hollow.
#include "2d/SpriteFrameCache.h"
#include "renderer/SlotFaces.h"

#include <gtest/gtest.h>

#include <string>

using namespace cocos2d;

namespace {

struct Pixel {
    int r, g, b, a;
};
Pixel at(const Image& image, int x, int y)
{
    const unsigned char* p = image.getData() + (static_cast<size_t>(y) * image.getWidth() + x) * 4;
    return {p[0], p[1], p[2], p[3]};
}
Image drawn(const std::string& name)
{
    Image image;
    EXPECT_TRUE(slotfaces::drawSlotImage(name, image)) << name;
    return image;
}

} // namespace

TEST(SlotFaces, IconsAreTilesOfTheirOwnColourAndGreyPicturesAreGreyed)
{
    for (const char* name : {"Shuihu/Public/Bright/0.png", "Shuihu/Public/Gray/5.png", "Shuihu/Public/Common/Roll_09.png",
                             "Shuihu/Public/Box/kuang_03.png", "Shuihu/Line/Line_4.png"})
        EXPECT_TRUE(slotfaces::isSlotImageName(name)) << name;
    for (const char* name : {"Shuihu/Public/Bright/9.png", "Shuihu/unknown.png", "Public/Card/poker.png",
                             "Shuihu/Public/Common/Roll_10.png", "Shuihu/Public/Bright/x.png"})
        EXPECT_FALSE(slotfaces::isSlotImageName(name)) << name;
    // The name test (which paints nothing) and the painter agree on every kind of name.
    for (const char* name :
         {"Shuihu/Public/Bright/8.png", "Shuihu/Public/Gray/0.png", "Shuihu/Public/Box/kuang_05.png",
          "Shuihu/Public/Box/kuang_06.png", "Shuihu/Line/Line_9.png", "Shuihu/Line/Line_10.png",
          "Shuihu/ThirdPart/Light.png", "Shuihu/SecondPart/Dice_06.png", "Shuihu/SecondPart/Dicebox_00.png",
          "Shuihu/SecondPart/Result_03.png", "Shuihu/SecondPart/Result_04.png", "Shuihu/SecondPart/Table_ping.png",
          "Shuihu/SecondPart/Yuanbao.png", "Shuihu/Animation/Icon/0/Act_0_28.png", "Shuihu/Animation/Icon/3/Type_3_2.png",
          "Shuihu/Animation/Icon/9/Act_9_01.png", "Shuihu/Animation/Icon/4/Act_5_01.png",
          "Shuihu/Animation/Boss/Win/7.png", "Shuihu/Animation/FlagWind/Flag_Wind_11.png", "Shuihu/Animation/Boss/x.png"}) {
        Image image;
        EXPECT_EQ(slotfaces::isSlotImageName(name), slotfaces::drawSlotImage(name, image)) << name;
        // The size is known without painting, and it is the painted one.
        int width = 0, height = 0;
        EXPECT_EQ(slotfaces::isSlotImageName(name), slotfaces::slotImageSize(name, width, height)) << name;
        EXPECT_EQ(width, image.getWidth()) << name;
        EXPECT_EQ(height, image.getHeight()) << name;
    }

    const Image wild = drawn("Shuihu/Public/Bright/0.png");
    EXPECT_EQ(wild.getWidth(), 168);
    EXPECT_EQ(wild.getHeight(), 132);
    const Pixel a = at(wild, 20, 110);
    const Pixel b = at(drawn("Shuihu/Public/Bright/1.png"), 20, 110);
    EXPECT_TRUE(a.r != b.r || a.g != b.g || a.b != b.b) << "two icons share a colour";
    const Pixel gray = at(drawn("Shuihu/Public/Gray/0.png"), 20, 110);
    EXPECT_EQ(gray.r, gray.g);
    EXPECT_EQ(gray.g, gray.b);
    // A cell frame leaves the icon under it visible.
    const Image frame = drawn("Shuihu/Public/Box/kuang_02.png");
    EXPECT_EQ(at(frame, 84, 66).a, 0);
    EXPECT_GT(at(frame, 5, 66).a, 0);
}

TEST(SlotFaces, FramesOfOneAnimationKeepOneLook)
{
    const Pixel first = at(drawn("Shuihu/Animation/Icon/8/Act_8_01.png"), 30, 110);
    const Pixel later = at(drawn("Shuihu/Animation/Icon/8/Act_8_13.png"), 30, 110);
    const Pixel bright = at(drawn("Shuihu/Public/Bright/8.png"), 30, 110); // icon 1
    EXPECT_EQ(first.r, later.r);
    EXPECT_EQ(first.g, bright.g);
    const Pixel drumA = at(drawn("Shuihu/Animation/Drum/Drum_01.png"), 60, 60);
    const Pixel drumB = at(drawn("Shuihu/Animation/Drum/Drum_14.png"), 60, 60);
    EXPECT_EQ(drumA.r, drumB.r);
    EXPECT_EQ(drumA.b, drumB.b);
}

// A player reads an icon's name, a figure's name and the dice cup: no icon number, no frame number.
TEST(SlotFaces, PicturesCarryNoNumbersThatMeanNothingToAPlayer)
{
    const Image tile = drawn("Shuihu/Public/Bright/3.png");
    const Pixel fill = at(tile, 40, 20);
    for (int y = 12; y < 30; ++y)
        for (int x = 18; x < 34; ++x) {
            const Pixel p = at(tile, x, y);
            ASSERT_TRUE(p.r == fill.r && p.g == fill.g && p.b == fill.b) << "ink at " << x << "," << y;
        }
    auto sameRows = [](const Image& a, const Image& b, int fromRow, const char* what) {
        ASSERT_EQ(a.getWidth(), b.getWidth());
        ASSERT_EQ(a.getHeight(), b.getHeight());
        for (int y = fromRow; y < a.getHeight(); ++y)
            for (int x = 0; x < a.getWidth(); ++x) {
                const Pixel p = at(a, x, y), q = at(b, x, y);
                ASSERT_TRUE(p.r == q.r && p.g == q.g && p.b == q.b && p.a == q.a) << what << " differ at " << x << "," << y;
            }
    };
    // Frames of a figure differ only in the mark that walks above their lower edge.
    const Image drumA = drawn("Shuihu/Animation/Drum/Drum_01.png");
    sameRows(drumA, drawn("Shuihu/Animation/Drum/Drum_14.png"), drumA.getHeight() - 30, "drum frames");
    sameRows(drawn("Shuihu/SecondPart/Dicebox_00.png"), drawn("Shuihu/SecondPart/Dicebox_05.png"), 0, "dice cups");
}

TEST(SlotFaces, TheFrameCacheServesThemWithoutAPlaceholder)
{
    SpriteFrameCache::destroyInstance();
    SpriteFrame* frame = SpriteFrameCache::getInstance()->getSpriteFrameByName("Shuihu/Public/Bright/3.png");
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->getRect().size.width, 168);
    SpriteFrameCache::destroyInstance();
}
