/*
 * Checks labels that take their glyphs from pictures: a character map of equal cells and a bitmap
 * font with its own metrics. Both tests write their small font files first, then load them through
 * Label and check the kind and size; the character map is also drawn and its pixels read.
 */
#include "RenderFixture.h"

#include "2d/Label.h"

#include <fstream>

using namespace cocos2d;
using namespace colours;

class GlyphLabel : public RenderTest {};

TEST_F(GlyphLabel, CharMapCellsFollowTheStartCharacter)
{
    // Cells of 10 x 12 for '-', '.', '/', '0': red, green, blue, white.
    std::vector<std::vector<Color4B>> row = {{red, green, blue, white}};
    Image map;
    {
        std::vector<unsigned char> px(40 * 12 * 4);
        for (int y = 0; y < 12; ++y)
            for (int x = 0; x < 40; ++x) {
                const Color4B& c = row[0][x / 10];
                // Rows are packed with four bytes a pixel, and x / 10 picks the cell: x = 25 falls
                // in cell 2, blue.
                unsigned char* p = px.data() + (static_cast<size_t>(y) * 40 + x) * 4;
                p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = 255;
            }
        map.initWithRGBA(px.data(), 40, 12);
    }
    ASSERT_TRUE(map.saveToFile(path("digits.png")));
    // A cell is the character's code less that of '-' (45): '0' is 48, so cell 3, white; '9' is
    // 57, so cell 12, past the four there are.
    Label* label = Label::createWithCharMap(path("digits.png"), 10, 12, '-');
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getKind(), Label::Kind::CHARMAP);
    label->setString("0.-9");
    // Four characters of 10 each: '9' keeps its width although it draws nothing.
    EXPECT_EQ(label->getContentSize(), Size(40, 12));
    // Puts the label's corner at (50,50), so the reads at 55, 65, 75 and 85 fall in the middle of
    // each character.
    label->setAnchorPoint(Vec2::ZERO);
    label->setPosition(50, 50);
    Node* root = Node::create();
    root->addChild(label);
    render(root);
    EXPECT_TRUE(near(pixel(55, 56), white));
    EXPECT_TRUE(near(pixel(65, 56), green));
    EXPECT_TRUE(near(pixel(75, 56), red));
    EXPECT_TRUE(near(pixel(85, 56), black)); // '9' has no cell
}

TEST_F(GlyphLabel, BitmapFontAdvancesAndFallsBackWhenMissing)
{
    blocks({{red, green}}, 8).saveToFile(path("font.png"));
    // The unnamed stream closes at the end of this statement, so the file is complete before the
    // label reads it.
    std::ofstream(path("font.fnt")) << "info face=\"x\" size=8\n"
                                       "common lineHeight=10 base=8 scaleW=16 scaleH=8 pages=1\n"
                                       "page id=0 file=\"font.png\"\n"
                                       "chars count=2\n"
                                       "char id=65 x=0 y=0 width=8 height=8 xoffset=0 yoffset=1 xadvance=9 page=0\n"
                                       "char id=66 x=8 y=0 width=8 height=8 xoffset=1 yoffset=1 xadvance=7 page=0\n"
                                       "kerning first=65 second=66 amount=-1\n";
    Label* label = Label::createWithBMFont(path("font.fnt"), "AB");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getKind(), Label::Kind::BMFONT);
    // Advance of A, kerning of the pair, advance of B: 15 wide, with one line height of 10.
    EXPECT_EQ(label->getContentSize(), Size(9 - 1 + 7, 10));
    label->setString("A\nA");
    // As wide as the widest line and two line heights high; no kerning applies across the break.
    EXPECT_EQ(label->getContentSize(), Size(9, 20));

    Label* fallback = Label::createWithBMFont(path("nofont.fnt"), "123");
    ASSERT_NE(fallback, nullptr);
    EXPECT_EQ(fallback->getKind(), Label::Kind::TTF);
    EXPECT_GT(fallback->getContentSize().width, 0);
}
