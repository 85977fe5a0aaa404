/*
 * Checks the notice board: how its text is wrapped and cut, how the scroll view is laid out and
 * how the board holds back touches until it is closed. Tests call show on the owner and then look
 * the board up again by its tag, 45000, so the helpers follow whichever board is there now.
 * Wrapping is tested twice, through the label of a shown board and directly through wrap with
 * chosen widths.
 */
#include "PublicUIFixture.h"

#include "common/PublicUI/UIGonggao.h"
#include "renderer/FontCache.h"
#include "ui/ScrollView.h"
#include "ui/Text.h"

using namespace cocos2d;

namespace {

const char* const kFont = "Fnt/MicrosoftYaHeiGB.ttf";

std::vector<std::string> splitLines(const std::string& s)
{
    std::vector<std::string> lines;
    size_t start = 0;
    for (size_t nl; (nl = s.find('\n', start)) != std::string::npos; start = nl + 1)
        lines.push_back(s.substr(start, nl - start));
    // What follows the last newline is a line too, even when empty: a text ending in a newline
    // gives an empty last line.
    lines.push_back(s.substr(start));
    return lines;
}

std::string withoutLastCharacter(const std::string& line)
{
    size_t end = line.size();
    // UTF-8 continuation bytes have the form 10xxxxxx. For an A followed by a three-byte
    // character, end goes from 4 to 2, just after the lead byte, and the cut leaves the A.
    while (end > 0 && (static_cast<unsigned char>(line[end - 1]) & 0xC0) == 0x80)
        --end;
    return line.substr(0, end > 0 ? end - 1 : 0);
}

std::string repeat(const std::string& piece, int times)
{
    std::string s;
    for (int i = 0; i < times; ++i)
        s += piece;
    return s;
}

} // namespace

class GonggaoTest : public PublicUITest {
protected:
    UIGonggao* board() const { return dynamic_cast<UIGonggao*>(owner->getChildByTag(45000)); }
    ui::Text* label() const
    {
        return dynamic_cast<ui::Text*>(HeadlessHarness::find(board(), "UIGonggao/ScrollView_text/Text_context"));
    }
    ui::ScrollView* view() const
    {
        return dynamic_cast<ui::ScrollView*>(HeadlessHarness::find(board(), "UIGonggao/ScrollView_text"));
    }
};

TEST_F(GonggaoTest, ALongChineseTextBreaksOnlyBetweenCharactersOnceALineIsTooWide)
{
    // Three-byte characters mixed with two- and one-byte ones.
    const std::string text = repeat("\xE4\xBA\xB2\xE7\x88\xB1\xE7\x9A\x84\xE7\x8E\xA9\xE5\xAE\xB6\xC2\xB7, ", 40);
    ASSERT_TRUE(UIGonggao::show(text, owner));
    harness->step();
    ASSERT_NE(label(), nullptr);
    const float limit = view()->getContentSize().width - 20;
    const float size = label()->getFontSize();
    const std::vector<std::string> lines = splitLines(label()->getString());
    ASSERT_GT(lines.size(), 3u);
    std::string joined;
    for (size_t i = 0; i < lines.size(); ++i) {
        SCOPED_TRACE(lines[i]);
        EXPECT_TRUE(text::isValidUTF8(lines[i]));
        joined += lines[i];
        // The last line holds whatever is left and needn't reach the limit.
        if (i + 1 == lines.size())
            continue;
        // Broken at the first whole character that made the line too wide.
        EXPECT_GT(text::measure(lines[i], kFont, size).width, limit);
        EXPECT_LE(text::measure(withoutLastCharacter(lines[i]), kFont, size).width, limit);
    }
    // The text has no newline of its own, so joining the lines must give it back byte for byte.
    EXPECT_EQ(joined, text);
}

TEST_F(GonggaoTest, LinesAreMeasuredOnlyFromTheirFortiethByte)
{
    struct Case {
        std::string text;
        std::string wrapped;
    };
    // 39 and 40 bytes lie on either side of the point where measuring begins. After a break the
    // count starts again, so the single W left over from 41 is one byte long and gets no break
    // after it.
    const std::string w39 = repeat("W", 39), w40 = repeat("W", 40);
    const Case cases[] = {
        {w39, w39},                                  // never measured, however wide
        {w40, w40 + "\n"},                           // measured at its 40th byte and broken
        {w40 + "W", w40 + "\nW"},
        {w39 + "\n" + w39, w39 + "\n" + w39},        // a newline starts the count again
        {repeat("\xE7\x8E\xA9", 14), repeat("\xE7\x8E\xA9", 14) + "\n"}, // the 14th character is byte 42
        {repeat("\xE7\x8E\xA9", 13), repeat("\xE7\x8E\xA9", 13)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(UIGonggao::wrap(c.text, 22, 10), c.wrapped);
    }
    // Wide enough: nothing is broken.
    EXPECT_EQ(UIGonggao::wrap(w40 + w40, 22, 100000), w40 + w40);
}

TEST_F(GonggaoTest, AShortTextStartsAtTheTopOfTheScrollView)
{
    UIGonggao::show("short", owner);
    harness->step();
    const Size viewSize = view()->getContentSize();
    EXPECT_EQ(view()->getInnerContainerSize(), viewSize);
    // With the anchor at the top left, a y equal to the container's height puts the text's first
    // line at the top.
    EXPECT_EQ(label()->getPosition(), Vec2(0, viewSize.height));
    EXPECT_EQ(label()->getAnchorPoint(), Vec2(0, 1));

    // A long one makes the container as tall as the text.
    UIGonggao::show(repeat("line\n", 60), owner);
    // There is no step in between: show itself has to have laid the board out again.
    EXPECT_EQ(view()->getInnerContainerSize().height, label()->getContentSize().height);
    EXPECT_GT(label()->getContentSize().height, viewSize.height);
    EXPECT_EQ(label()->getPositionY(), label()->getContentSize().height);
}

TEST_F(GonggaoTest, ShowTwiceKeepsOneBoardWithTheSecondText)
{
    UIGonggao::show("first", owner);
    UIGonggao::show("second", owner);
    harness->step();
    EXPECT_EQ(owner->getChildrenCount(), 1);
    EXPECT_EQ(board()->getLocalZOrder(), 45000);
    EXPECT_EQ(label()->getString(), "second");
    EXPECT_FALSE(UIGonggao::show("nobody", nullptr));
}

TEST_F(GonggaoTest, AHugeNoticeShowsItsStartOnly)
{
    const std::string character = "\xE5\x85\xAC"; // three bytes
    // That is 6,000,000 bytes, against a shown text that must stay below 20,480.
    UIGonggao::show(repeat(character, 2000000), owner);
    const std::string shown = label()->getString();
    EXPECT_LT(shown.size(), 20u * 1024);
    EXPECT_EQ(shown.substr(shown.size() - 3), "\xE2\x80\xA6") << "ends in an ellipsis";
    EXPECT_EQ(shown.find("\xEF\xBF\xBD"), std::string::npos) << "no character is split";
}

TEST_F(GonggaoTest, SwallowsTouchesBelowUntilClosed)
{
    int clicks = 0;
    ui::Button* below = addButtonBelow(Vec2(60, 40), &clicks);
    UIGonggao::show("notice", owner);
    harness->step();
    tap(below);
    EXPECT_EQ(clicks, 0);
    auto* close = dynamic_cast<ui::Button*>(HeadlessHarness::find(board(), "UIGonggao/Button_close"));
    ASSERT_NE(close, nullptr);
    harness->touchBegan(centreOf(close));
    // The release is off the close button, so the board has to stay.
    harness->touchEnded(Vec2(600, 300));
    harness->step();
    EXPECT_NE(board(), nullptr);
    tap(close);
    EXPECT_EQ(board(), nullptr);
    tap(below);
    EXPECT_EQ(clicks, 1);
}
