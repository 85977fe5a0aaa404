/*
 * Loads a small sprite sheet written to disk and checks the path from plist text to frames in the
 * cache to pixels on screen. The fixture paints a texture whose blocks match the rectangles in the
 * plist, so a wrong rectangle, offset or rotation shows as a wrong colour. The tests share the
 * SpriteFrameCache singleton, which has to be destroyed after each one, since several of them
 * depend on what is absent from it. The last test needs no sheet and reads rectangles, points and
 * sizes straight from strings.
 */
#include "RenderFixture.h"

#include "2d/Sprite.h"
#include "2d/SpriteFrame.h"
#include "2d/PlistReader.h"
#include "2d/SpriteFrameCache.h"
#include "base/Director.h"

#include <fstream>

using namespace cocos2d;
using namespace colours;

namespace {

// A 40 x 40 picture: red top half, blue bottom half.
const char* kPlist = R"(<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">
<plist version="1.0">
<dict>
  <key>frames</key>
  <dict>
    <key>sheet/plain.png</key>
    <dict>
      <key>frame</key><string>{{0,0},{20,10}}</string>
      <key>offset</key><string>{2,-1}</string>
      <key>rotated</key><false/>
      <key>sourceColorRect</key><string>{{2,1},{20,10}}</string>
      <key>sourceSize</key><string>{28,14}</string>
    </dict>
    <key>sheet/turned.png</key>
    <dict>
      <key>frame</key><string>{{20,0},{20,10}}</string>
      <key>offset</key><string>{0,0}</string>
      <key>rotated</key><true/>
      <key>sourceSize</key><string>{20,10}</string>
    </dict>
    <key>sheet/newer.png</key>
    <dict>
      <key>textureRect</key><string>{{0,20},{10,10}}</string>
      <key>spriteOffset</key><string>{0,0}</string>
      <key>spriteSourceSize</key><string>{10,10}</string>
      <key>textureRotated</key><false/>
      <key>aliases</key><array><string>sheet/alias.png</string></array>
    </dict>
    <key>sheet/outside.png</key>
    <dict>
      <key>frame</key><string>{{35,35},{20,20}}</string>
    </dict>
  </dict>
  <key>metadata</key>
  <dict>
    <key>format</key><integer>2</integer>
    <key>textureFileName</key><string>sheet.png</string>
  </dict>
</dict>
</plist>
)";

} // namespace

// Gives every test its own sheet.png and sheet.plist, but leaves loading them to the test.
class SpriteSheet : public RenderTest {
protected:
    void SetUp() override
    {
        RenderTest::SetUp();
        // Texture 40 x 40.  "plain" (0,0,20,10): left half red, right half green.
        // "turned" occupies (20,0,10,20) holding a 20 x 10 picture turned clockwise: its left half
        // (red) lies in the top of the region, its right half (green) in the bottom.
        std::vector<std::vector<Color4B>> cells(4, std::vector<Color4B>(4, clear));
        // Cells are indexed by row from the top, then by column, 10 px each. The red and green of
        // the turned frame therefore stand one above the other in column 2, and the blue cell at
        // row 2 is the region (0, 20, 10, 10) of "newer".
        cells[0][0] = red;
        cells[0][1] = green;
        cells[0][2] = red;
        cells[1][2] = green;
        cells[2][0] = blue;
        blocks(cells, 10).saveToFile(path("sheet.png"));
        // The temporary stream closes at the end of the statement, so the file is complete before
        // any test reads it.
        std::ofstream(path("sheet.plist")) << kPlist;
    }
    void TearDown() override
    {
        // Without this the frames would still be registered in the next test, and the one that
        // expects a count of zero would fail.
        SpriteFrameCache::destroyInstance();
        RenderTest::TearDown();
    }
};

TEST_F(SpriteSheet, FramesCarryRectsOffsetsRotationAndSourceSizes)
{
    SpriteFrameCache* cache = SpriteFrameCache::getInstance();
    // The call names no picture, so the texture has to be found from the plist, whose metadata
    // gives sheet.png.
    cache->addSpriteFramesWithFile(path("sheet.plist"));
    ASSERT_TRUE(cache->isSpriteFramesWithFileLoaded(path("sheet.plist")));

    SpriteFrame* plain = cache->getSpriteFrameByName("sheet/plain.png");
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->getRect(), Rect(0, 0, 20, 10));
    EXPECT_EQ(plain->getOffset(), Vec2(2, -1));
    EXPECT_EQ(plain->getOriginalSize(), Size(28, 14));
    EXPECT_FALSE(plain->isRotated());

    SpriteFrame* turned = cache->getSpriteFrameByName("sheet/turned.png");
    ASSERT_NE(turned, nullptr);
    EXPECT_TRUE(turned->isRotated());
    // The rectangle keeps the size of the upright picture, 20 x 10, although the region it takes
    // up in the texture is 10 wide and 20 high.
    EXPECT_EQ(turned->getRect(), Rect(20, 0, 20, 10));

    SpriteFrame* newer = cache->getSpriteFrameByName("sheet/newer.png");
    ASSERT_NE(newer, nullptr);
    // This entry uses the other set of key names, textureRect and its companions, in the same
    // plist as the older keys, so both spellings have to be understood side by side.
    EXPECT_EQ(newer->getRect(), Rect(0, 20, 10, 10));
    // An alias leads to the same frame object, not to a copy.
    EXPECT_EQ(cache->getSpriteFrameByName("sheet/alias.png"), newer);
    EXPECT_EQ(cache->getSpriteFrameByName("sheet/outside.png"), nullptr); // outside its texture
    EXPECT_EQ(plain->getTexture(), turned->getTexture());
}

TEST_F(SpriteSheet, PlainAndRotatedFramesLookTheSame)
{
    SpriteFrameCache::getInstance()->addSpriteFramesWithFile(path("sheet.plist"), path("sheet.png"));
    struct Case {
        const char* name;
        bool flipX;
    } cases[] = {{"sheet/plain.png", false}, {"sheet/turned.png", false}, {"sheet/turned.png", true}};
    for (const auto& c : cases) {
        Node* root = Node::create();
        Sprite* sprite = Sprite::createWithSpriteFrameName(c.name);
        ASSERT_FALSE(sprite->isPlaceholder()) << c.name;
        sprite->setAnchorPoint(Vec2::ZERO);
        sprite->setPosition(50, 50);
        sprite->setScale(2);
        sprite->setFlippedX(c.flipX);
        root->addChild(sprite);
        render(root);
        // Plain: trimmed 20 x 10 inside 28 x 14, shifted by the offset (2, -1): x from 6, y from 1.
        const int x0 = std::string(c.name) == "sheet/plain.png" ? 50 + 2 * 6 : 50;
        // The margins come from centring the trimmed picture and adding the offset: (28 - 20) / 2
        // + 2 = 6 on the left and (14 - 10) / 2 - 1 = 1 below. At scale 2 the plain picture starts
        // at (62, 52), and the probes 10 and 30 further right hit the middles of its two halves.
        const int y0 = std::string(c.name) == "sheet/plain.png" ? 50 + 2 * 1 : 50;
        EXPECT_TRUE(near(pixel(x0 + 10, y0 + 10), c.flipX ? green : red)) << c.name << " flip " << c.flipX;
        EXPECT_TRUE(near(pixel(x0 + 30, y0 + 10), c.flipX ? red : green)) << c.name << " flip " << c.flipX;
    }
}

TEST_F(SpriteSheet, UnusedFramesAreDroppedUsedOnesKept)
{
    SpriteFrameCache* cache = SpriteFrameCache::getInstance();
    cache->addSpriteFramesWithFile(path("sheet.plist"), path("sheet.png"));
    Sprite* shown = Sprite::createWithSpriteFrameName("sheet/plain.png");
    // The sprite has no parent, so without this reference the drained pool would free it, and its
    // frame would count as unused too.
    shown->retain();
    Director::getInstance()->mainLoop(0); // a frame drains the autorelease pool
    // The pool must be drained first: references still waiting in it would make frames look used.
    cache->removeUnusedSpriteFrames();
    EXPECT_TRUE(cache->hasSpriteFrame("sheet/plain.png"));
    EXPECT_FALSE(cache->hasSpriteFrame("sheet/turned.png"));
    EXPECT_FALSE(cache->hasSpriteFrame("sheet/alias.png"));
    // The sheet counts as not loaded any more, so loading it again brings the frames back.
    cache->addSpriteFramesWithFile(path("sheet.plist"), path("sheet.png"));
    EXPECT_TRUE(cache->hasSpriteFrame("sheet/turned.png"));
    shown->release();
}

TEST_F(SpriteSheet, BrokenOrMissingSheetsRegisterNothing)
{
    // Four ways to fail: XML cut off in the middle, a root that is an array instead of a
    // dictionary, a plist that does not exist, and a good plist whose picture is missing. A single
    // count at the end covers them all.
    std::ofstream(path("broken.plist")) << "<plist><dict><key>frames</key><dict><key>x</key>";
    std::ofstream(path("empty.plist")) << "<plist><array/></plist>";
    SpriteFrameCache* cache = SpriteFrameCache::getInstance();
    cache->addSpriteFramesWithFile(path("broken.plist"), path("sheet.png"));
    cache->addSpriteFramesWithFile(path("empty.plist"), path("sheet.png"));
    cache->addSpriteFramesWithFile(path("none.plist"), path("sheet.png"));
    cache->addSpriteFramesWithFile(path("sheet.plist"), path("none.png"));
    EXPECT_EQ(cache->getSpriteFrameCount(), 0u);
}

// Numbers fill x, y, width and height in the order they are found, and whatever is missing stays
// 0. Text that is no number is skipped without holding its place, so in the last case the 8
// becomes y although it stands in the second pair. Values that are not finite, including 1e999,
// which overflows, read as 0.
TEST(SheetNumbers, RectsAndPointsReadAsSheetToolsWriteThem)
{
    struct Case {
        const char* text;
        Rect expected;
    } cases[] = {
        {"{{1,2},{30,40}}", Rect(1, 2, 30, 40)},
        {"{{ 1.5 , -2 },{ 3 , 4 }}", Rect(1.5f, -2, 3, 4)},
        {"{{1,2}}", Rect(1, 2, 0, 0)},
        {"", Rect(0, 0, 0, 0)},
        {"{{-nan,inf},{1e999,-1e999}}", Rect(0, 0, 0, 0)},
        {"garbage{{7,x},{8}}", Rect(7, 8, 0, 0)},
    };
    for (const auto& c : cases)
        EXPECT_EQ(plist::parseRect(c.text), c.expected) << c.text;
    EXPECT_EQ(plist::parsePoint("{3,-4}"), Vec2(3, -4));
    EXPECT_EQ(plist::parseSize("{5,6}"), Size(5, 6));
}
