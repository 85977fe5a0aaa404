// What the betting wheels share: the whole-percent rate, the pixel-exact
// area test and the bet-refusal texts.
#include "common/Wheel/PixelHit.h"
#include "common/ServerValues.h"
#include "common/Wheel/WheelBets.h"
#include "2d/Sprite.h"
#include "base/Director.h"
#include "renderer/Image.h"
#include "renderer/TextureCache.h"

#include <gtest/gtest.h>

using namespace cocos2d;

TEST(WheelBets, WholePercentDropsTheNoiseOfSinglePrecision)
{
    const struct {
        float rate;
        int percent;
    } cases[] = {{0.05f, 5}, {0.03f, 3}, {0.29f, 29}, {0.057f, 5}, {0.0f, 0}, {1.0f, 100}, {0.999f, 99}, {-0.05f, -5}};
    for (const auto& c : cases)
        EXPECT_EQ(wholePercent(c.rate), c.percent) << c.rate;
    EXPECT_EQ(wheel::roomRateLabel("飞禽场", 0.05f), "飞禽场(抽水:5%)");
    EXPECT_EQ(wholePercent(1e30f), 2147483647) << "saturates";
}

TEST(WheelBets, RefusalTexts)
{
    EXPECT_STREQ(wheel::betRefusalKey(1), "USER_NOT_MONEY");
    EXPECT_STREQ(wheel::betRefusalKey(2), "Benz_up_person_can_chip");
    EXPECT_STREQ(wheel::betRefusalKey(3), "Benz_up_common_can_chip");
    EXPECT_STREQ(wheel::betRefusalKey(0), "");
}

namespace {

class PixelHitTest : public ::testing::Test {
protected:
    void TearDown() override { Director::reset(); }

    // A 4 x 3 picture under `name`: opaque but for its top-left texel.
    Sprite* fixture(const char* name)
    {
        std::vector<unsigned char> pixels(4 * 3 * 4, 255);
        pixels[3] = 0; // row 0 (the top), column 0
        Image image;
        EXPECT_TRUE(image.initWithRGBA(pixels.data(), 4, 3));
        Director::getInstance()->getTextureCache()->addImage(image, name);
        Sprite* sprite = Sprite::create(name);
        sprite->setAnchorPoint(Vec2::ZERO);
        sprite->setPosition(Vec2(100, 200));
        return sprite;
    }
};

} // namespace

TEST_F(PixelHitTest, OpaquePixelsHitTransparentOnesAndTheFarEdgesMiss)
{
    Sprite* sprite = fixture("pixel_hit_fixture.png");
    const struct {
        Vec2 point;
        bool hit;
    } cases[] = {
        {{101, 200}, true},    // bottom row
        {{100.5f, 202.5f}, false}, // the transparent top-left texel
        {{103.9f, 202.9f}, true},
        {{104, 201}, false},   // x equal to the width
        {{102, 203}, false},   // the top edge: row -1
        {{99.9f, 201}, false}, // outside
    };
    for (const auto& c : cases)
        EXPECT_EQ(wheel::isPixelHit(sprite, c.point), c.hit) << c.point.x << "," << c.point.y;
    EXPECT_FALSE(wheel::isPixelHit(nullptr, Vec2(101, 201)));
    EXPECT_FALSE(wheel::isPixelHit(Sprite::create(), Vec2(0, 0))) << "no texture";
}
