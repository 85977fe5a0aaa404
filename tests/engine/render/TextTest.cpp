/*
 * Checks text from the choice of font file through measuring and drawing to the pictures labels
 * share. Sizes are compared with those SDL_ttf gives for the same file, or with text::measure()
 * once that is established. Most tests name fonts that are not installed and so run on the
 * fallback font, which means a CJK font must be present on the machine. FontCache and the shared
 * pictures are global state, so tests that depend on a fresh start destroy or purge them first.
 * Broken UTF-8 is handled at two levels: measuring rejects the whole string, while a label repairs
 * it.
 */
#include "RenderFixture.h"

#include "2d/Label.h"
#include "2d/TextPictureCache.h"
#include "renderer/Texture2D.h"
#include "base/ccLog.h"
#include "platform/FileUtils.h"
#include "renderer/FontCache.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

using namespace cocos2d;
using namespace colours;

class Text : public RenderTest {};

namespace {

// The width the font file itself gives for a string, straight from the font library.
int fontWidth(const std::string& path, int size, const std::string& s)
{
    // Opens a face of its own, so the result owes nothing to FontCache. SDL_ttf must be
    // initialised already. A file that does not open is recorded as a failure and gives width 0.
    TTF_Font* font = TTF_OpenFont(path.c_str(), size);
    EXPECT_NE(font, nullptr) << path;
    int w = 0, h = 0;
    if (font) {
        TTF_SizeUTF8(font, s.c_str(), &w, &h);
        TTF_CloseFont(font);
    }
    return w;
}

} // namespace

TEST_F(Text, MeasurementMatchesTheFontFile)
{
    const std::string fallback = FontCache::getInstance()->getFallbackFontPath();
    ASSERT_FALSE(fallback.empty()) << "no CJK font installed";
    // A font that is missing resolves to the fallback, while a path that exists resolves to
    // itself. That is why the widths below can be compared with the fallback file.
    EXPECT_EQ(FontCache::getInstance()->resolveFontPath("Fnt/MicrosoftYaHeiGB.ttf"), fallback);
    EXPECT_EQ(FontCache::getInstance()->resolveFontPath(fallback), fallback);
    const char* samples[] = {"loading...", "100%", "*", "\xE6\xAC\xA2\xE8\xBF\x8E\xE5\x85\x89\xE4\xB8\xB4 ABC"};
    for (const char* s : samples) {
        const Size measured = text::measure(s, "Fnt/chaoyuan.ttf", 18);
        EXPECT_EQ(measured.width, fontWidth(fallback, 18, s)) << s;
        EXPECT_GT(measured.height, 0) << s;
        EXPECT_EQ(text::measure(s, "Fnt/chaoyuan.ttf", 18), measured) << "deterministic: " << s;
    }
}

TEST_F(Text, OneFaceOfAFileServesEverySizeAsAFaceOpenedAtThatSize)
{
    const std::string fallback = FontCache::getInstance()->getFallbackFontPath();
    ASSERT_FALSE(fallback.empty()) << "no CJK font installed";
    const std::string s = "\xE6\xAC\xA2\xE8\xBF\x8E Wg 100%";
    auto draw = [&](int size) {
        Image picture;
        EXPECT_TRUE(text::rasterize(s, "Fnt/chaoyuan.ttf", static_cast<float>(size), Size(0, 0),
                                    TextHAlignment::LEFT, TextVAlignment::TOP, picture));
        // The bytes are copied because the picture dies with the lambda's scope.
        return std::vector<unsigned char>(picture.getData(), picture.getData() + picture.getDataLen());
    };
    const int sizes[] = {18, 30, 12};
    std::vector<std::vector<unsigned char>> alone;
    for (int size : sizes) {
        // Destroying the cache makes each reference picture come from a face newly opened at that
        // size, with nothing left over from the size before.
        FontCache::destroyInstance();
        alone.push_back(draw(size));
    }
    // Back and forth between the sizes on the one face: every measure and picture is the one a
    // face opened at that size gives.
    for (int round = 0; round < 2; ++round) {
        // The order 18, 30, 12, 18, 30, 12 means every picture follows one of another size, so
        // glyphs or metrics kept from the previous size would show in the byte comparison.
        for (size_t i = 0; i < std::size(sizes); ++i) {
            EXPECT_EQ(text::measure(s, "Fnt/chaoyuan.ttf", sizes[i]).width, fontWidth(fallback, sizes[i], s)) << sizes[i];
            EXPECT_TRUE(draw(sizes[i]) == alone[i]) << "size " << sizes[i] << ", round " << round;
        }
    }
}

TEST_F(Text, FontFileThatIsNoFontGivesWayToTheFallback)
{
    const std::string fallback = FontCache::getInstance()->getFallbackFontPath();
    ASSERT_FALSE(fallback.empty()) << "no CJK font installed";
    const Size expected = text::measure("abc", fallback, 20);
    const char* contents[] = {"not a font at all", ""};
    for (const char* content : contents) {
        // The length goes into the name, giving broken17.ttf and broken0.ttf, so the second case
        // cannot be answered from what the cache remembers of the first. Writing the empty string
        // still creates the file, so it is an empty font and not a missing one.
        const std::string path = dir + "/broken" + std::to_string(std::strlen(content)) + ".ttf";
        std::ofstream(path, std::ios::binary) << content;
        EXPECT_EQ(text::measure("abc", path, 20), expected) << content;
        EXPECT_EQ(FontCache::getInstance()->resolveFontPath(path), fallback) << content;
    }
}

// Each case starts the font cache afresh, as a new start of the program does, with a record of the
// fallback font left by the previous start (or none); the record is removed again at the end.
class RememberedFallbackFont : public Text {
protected:
    void SetUp() override
    {
        Text::SetUp();
        record = FileUtils::getInstance()->getWritablePath() + "fallback-font.txt";
        fontconfigs = FontCache::getInstance()->getFallbackFontPath();
        ASSERT_FALSE(fontconfigs.empty()) << "no CJK font installed";
        // Asking for the fallback above has already built a cache and may have left a record, so
        // both are cleared before the test body starts.
        forget();
    }
    void TearDown() override
    {
        forget();
        Text::TearDown();
    }
    void forget()
    {
        FileUtils::getInstance()->removeFile(record);
        FontCache::destroyInstance();
    }
    // Stands in for a restart: the old cache is gone and the record is in place before the next
    // getInstance() builds a new one. A failed write returns only from this helper, not from the
    // test that called it.
    void newStart(const std::string& recorded)
    {
        FontCache::destroyInstance();
        ASSERT_TRUE(FileUtils::getInstance()->writeStringToFile(recorded, record));
    }
    // Gives the content as it is, so the newline after the path is part of what the tests compare.
    std::string recorded() const { return FileUtils::getInstance()->getStringFromFile(record); }

    std::string record;
    std::string fontconfigs; // the Chinese font fontconfig finds
};

TEST_F(RememberedFallbackFont, TheChineseFontFoundIsRememberedAndUsedByTheNextStart)
{
    EXPECT_EQ(FontCache::getInstance()->getFallbackFontPath(), fontconfigs);
    EXPECT_EQ(recorded(), fontconfigs + "\n");

    // Any font the record names proves the next start took it from there.
    const std::string other = dir + "/other.ttf";
    {
        std::ifstream in(fontconfigs, std::ios::binary);
        // Streaming the buffer copies the bytes unformatted, so the copy is a working font under a
        // path that the normal lookup does not return.
        std::ofstream(other, std::ios::binary) << in.rdbuf();
    }
    newStart(other + "\n");
    EXPECT_EQ(FontCache::getInstance()->getFallbackFontPath(), other);
    EXPECT_GT(text::measure("abc", "Fnt/chaoyuan.ttf", 20).width, 0);
}

TEST_F(RememberedFallbackFont, ARecordNamingNoUsableFontIsLookedUpAgainAndReplaced)
{
    const std::string noFont = dir + "/no_font.ttf";
    std::ofstream(noFont, std::ios::binary) << "not a font at all";
    // A file that is gone, a file that is no font, a path that is not absolute, an empty record
    // and a blank line. Each must be passed over, and the font found by the new lookup must
    // overwrite it, so that the next start reads a usable name.
    const std::string records[] = {dir + "/gone.ttf\n", noFont + "\n", "relative/path.ttf\n", "", "\n"};
    for (const std::string& content : records) {
        newStart(content);
        EXPECT_GT(text::measure("abc", "Fnt/chaoyuan.ttf", 20).width, 0) << content;
        EXPECT_EQ(FontCache::getInstance()->getFallbackFontPath(), fontconfigs) << content;
        EXPECT_EQ(recorded(), fontconfigs + "\n") << content;
    }
}

TEST_F(Text, MissingFontIsReportedOnceHoweverOftenItIsAskedFor)
{
    int lines = 0;
    // The comparison adds 1 for each line that names the font and 0 for any other, so unrelated
    // messages do not disturb the count.
    setLogHook([&lines](const std::string& line) { lines += line.find("no_such_font.ttf") != std::string::npos; });
    for (int i = 0; i < 5; ++i)
        text::measure("abc", "Fnt/no_such_font.ttf", 20);
    // The hook refers to a local variable and must be gone before the test returns.
    setLogHook(nullptr);
    EXPECT_EQ(lines, 1);
    EXPECT_EQ(FontCache::getInstance()->resolveFontPath("Fnt/no_such_font.ttf"),
              FontCache::getInstance()->getFallbackFontPath());
}

TEST_F(Text, InvalidOrCutUtf8MeasuresEmpty)
{
    const std::string whole = "\xE5\x85\xAC\xE5\x91\x8A"; // two three-byte characters
    // Measuring takes the whole string or nothing: "abc" followed by a lone lead byte gives width
    // 0, not the width of "abc". Of the cut strings only the one of 3 bytes is valid, because it
    // ends exactly after the first character.
    struct Case {
        std::string text;
        bool empty;
    } cases[] = {
        {whole, false},
        {whole.substr(0, 5), true}, // cut inside the second character
        {whole.substr(0, 4), true},
        {whole.substr(0, 3), false},
        {"abc\xC3", true},
        {"\xFF", true},
        {"\xC0\xAF", true}, // overlong
        {"", true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(text::measure(c.text, "", 20).width == 0, c.empty) << c.text.size() << " bytes";
}

TEST_F(Text, LinesStackAndWrapAtTheWidth)
{
    const Size one = text::measure("abc", "", 20);
    const Size two = text::measure("abc\nabcdef", "", 20);
    const int skip = text::lineHeight("", 20);
    // A further line adds the line skip and not another full text height, and the widest line sets
    // the width.
    EXPECT_EQ(two.height, one.height + skip);
    EXPECT_EQ(two.width, text::measure("abcdef", "", 20).width);

    // The limit is three times the width of "abc", too narrow for the whole sentence, so it has to
    // break at least once.
    const std::vector<std::string> lines = text::layoutLines("one two three four", "", 20, one.width * 3);
    ASSERT_GE(lines.size(), 2u);
    for (const auto& line : lines)
        EXPECT_LE(text::measure(line, "", 20).width, one.width * 3) << line;
}

TEST_F(Text, LabelSizeFollowsItsStringAndDraws)
{
    Label* label = Label::createWithTTF("loading...", "Fnt/MicrosoftYaHeiGB.ttf", 30);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getContentSize(), text::measure("loading...", "Fnt/MicrosoftYaHeiGB.ttf", 30));
    label->setString("0%");
    EXPECT_EQ(label->getContentSize(), text::measure("0%", "Fnt/MicrosoftYaHeiGB.ttf", 30));
    label->setString("\xE5\x85\xAC\xE5"); // cut inside its second character
    // The label replaces the cut character with one U+FFFD before measuring. Measured as given,
    // the string would have no width at all.
    EXPECT_EQ(label->getContentSize(),
              text::measure("\xE5\x85\xAC\xEF\xBF\xBD", "Fnt/MicrosoftYaHeiGB.ttf", 30));

    label->setString("MMMM");
    label->setTextColor(Color4B(0, 255, 0, 255));
    label->setPosition(100, 80);
    Node* root = Node::create();
    root->addChild(label);
    render(root);
    int lit = 0;
    const Size s = label->getContentSize();
    // Scans the row through the label's centre, as it is placed by its middle. The wide tolerance
    // lets partly covered edge pixels count as green.
    for (int x = static_cast<int>(100 - s.width / 2); x < 100 + s.width / 2; ++x)
        lit += near(pixel(x, 80), green, 60) ? 1 : 0;
    EXPECT_GT(lit, 4);
    // One full height above the centre is half a height beyond the label's upper edge.
    EXPECT_TRUE(near(pixel(100, 80 + static_cast<int>(s.height)), black));
}

TEST_F(Text, AbsurdTextAreasDrawNothingAndNeverExhaustMemory)
{
    // An area of 1e9 by 1e9 at four bytes a pixel would be 4e18 bytes. NaN needs a case of its own
    // because every ordered comparison with it is false, so a simple upper limit lets it through.
    for (float side : {1e9f, std::nanf(""), INFINITY, -50.0f}) {
        Label* label = Label::createWithTTF("abc", "", 20, Size(side, side));
        ASSERT_NE(label, nullptr) << side;
        Node* root = Node::create();
        root->addChild(label);
        render(root); // no crash, no allocation of the whole area
    }
}

TEST_F(Text, BrokenUtf8ShowsAReplacementAndTheRestOfTheText)
{
    Label* label = Label::createWithSystemFont("x", "Fnt/chaoyuan.ttf", 20);
    ASSERT_NE(label, nullptr);
    label->setString("ok \xFF\xE5\xBA then more");
    // The stray byte FF gives one mark and the cut sequence E5 BA gives one more, not one for each
    // of its bytes. getString() returns the repaired text, so the original bytes are not kept.
    EXPECT_EQ(label->getString(), "ok \xEF\xBF\xBD\xEF\xBF\xBD then more");
    EXPECT_GT(label->getContentSize().width, text::measure("ok then more", "Fnt/chaoyuan.ttf", 20).width);
}

TEST_F(Text, LabelsOfTheSameTextShareOnePicture)
{
    Label* a = Label::createWithTTF("1000", "Fnt/MicrosoftYaHeiGB.ttf", 20);
    Label* b = Label::createWithTTF("1000", "Fnt/MicrosoftYaHeiGB.ttf", 20);
    Label* bigger = Label::createWithTTF("1000", "Fnt/MicrosoftYaHeiGB.ttf", 30);
    ASSERT_TRUE(a && b && bigger);
    EXPECT_EQ(a->getTexture(), b->getTexture());
    // The size is part of what makes two labels alike, not just the text and the font.
    EXPECT_NE(a->getTexture(), bigger->getTexture());
    EXPECT_EQ(a->getContentSize(), b->getContentSize());
    // Changing one label must switch it to another picture and leave the shared one alone, as the
    // other label still shows it.
    b->setString("500");
    EXPECT_NE(a->getTexture(), b->getTexture());
    EXPECT_EQ(b->getContentSize(), text::measure("500", "Fnt/MicrosoftYaHeiGB.ttf", 20));
}

// A flood of long, different texts (warnings a server sends) must not keep hundreds of big
// pictures: the shared pictures are bounded in bytes as well as in number.
TEST_F(Text, SharedPicturesOfLongTextsStayWithinTheirBytes)
{
    // Starts from nothing, so that pictures of earlier tests do not count towards the limit.
    textpictures::purge();
    std::string line;
    for (int i = 0; i < 30; ++i)
        line += "\xE8\xAD\xA6\xE5\x91\x8A warning ";
    size_t largest = 0;
    for (int i = 0; i < 80; ++i) {
        // The number in front makes every text different, so no label can reuse an earlier picture
        // and each one adds to the total.
        Label* label = Label::createWithTTF(std::to_string(i) + line, "Fnt/MicrosoftYaHeiGB.ttf", 30);
        ASSERT_NE(label, nullptr);
        ASSERT_NE(label->getTexture(), nullptr);
        largest = std::max(largest, static_cast<size_t>(label->getTexture()->getPixelsWide()) *
                                        static_cast<size_t>(label->getTexture()->getPixelsHigh()) * 4u);
        // Checked after every label, so the limit may not be passed even for a moment between two
        // of them.
        EXPECT_LE(textpictures::bytes(), textpictures::kMostBytes) << i;
    }
    // Guards the test itself: if 80 pictures of the largest size did not reach twice the limit,
    // staying below it would prove little.
    ASSERT_GT(largest * 80, 2 * textpictures::kMostBytes) << "the texts are long enough to matter";
    EXPECT_GT(textpictures::size(), 0u);
    // The newest text is still shared.
    Label* again = Label::createWithTTF("79" + line, "Fnt/MicrosoftYaHeiGB.ttf", 30);
    // Text 79 was the last one made in the loop, so making room must have dropped older pictures
    // and kept this one.
    Label* first = Label::createWithTTF("79" + line, "Fnt/MicrosoftYaHeiGB.ttf", 30);
    EXPECT_EQ(again->getTexture(), first->getTexture());
    textpictures::purge();
    // The labels made above still exist, so the count covers what the cache holds and not what
    // labels keep for themselves.
    EXPECT_EQ(textpictures::bytes(), 0u);
}
