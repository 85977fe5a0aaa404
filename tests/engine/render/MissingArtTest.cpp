/*
 * Checks what appears when an image name has no art behind it: a drawn placeholder, or a drawn
 * playing card when the name is a card name. The early tests go through sprites and the frame
 * cache and read pixels of a rendered frame. The later ones call the drawing functions directly
 * and count pixels by colour in the image they get back. Captions come from a table that lives
 * outside the fixture, so a test that needs it loads it first.
 */
#include <cstdlib>
#include "RenderFixture.h"

#include "2d/Sprite.h"
#include "2d/SpriteFrameCache.h"
#include "base/ccLog.h"
#include "renderer/CardFaces.h"
#include "renderer/MissingArt.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>

using namespace cocos2d;
using namespace colours;

class MissingArt : public RenderTest {
protected:
    void SetUp() override
    {
        RenderTest::SetUp();
        setLogHook([this](const std::string& line) { lines.push_back(line); });
    }
    void TearDown() override
    {
        // The hook must go before the fixture is destroyed, since its lambda writes to lines
        // through this; a message logged later would reach a dead object. Clearing it before the
        // base teardown also keeps messages from that step out of the list.
        setLogHook(nullptr);
        RenderTest::TearDown();
    }
    size_t count(const std::string& line) const { return std::count(lines.begin(), lines.end(), line); }
    std::vector<std::string> lines;
};

TEST_F(MissingArt, MissingFileDrawsANamedPlaceholderAndLogsOnce)
{
    Node* root = Node::create();
    Sprite* first = Sprite::create("GameHall/no_such_button.png");
    Sprite* second = Sprite::create("GameHall/no_such_button.png");
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_TRUE(first->isPlaceholder());
    EXPECT_EQ(first->getContentSize(), Size(64, 64));
    EXPECT_EQ(count("missing image: GameHall/no_such_button.png"), 1u);

    // A 64 x 64 sprite centred on (100, 80) covers x 68 to 132 and y 48 to 112. So (68, 48) is the
    // corner pixel of the border, (75, 60) lies inside the body and (30, 30) is clear of the
    // picture.
    first->setPosition(100, 80);
    root->addChild(first);
    render(root);
    EXPECT_FALSE(near(pixel(100, 100), black, 20)); // the tinted body
    // The border is darker than the body.
    const Color4B body = pixel(75, 60), border = pixel(68, 48);
    EXPECT_LT(border.r + border.g + border.b, body.r + body.g + body.b);
    EXPECT_TRUE(near(pixel(30, 30), black)); // nothing outside
}

TEST_F(MissingArt, PlaceholderTakesTheSizeALayoutGivesIt)
{
    Node* root = Node::create();
    Sprite* sprite = Sprite::createWithSpriteFrameName("Public/no_frame.png");
    ASSERT_NE(sprite, nullptr);
    EXPECT_TRUE(sprite->isPlaceholder());
    sprite->setContentSize(Size(180, 20));
    EXPECT_TRUE(sprite->isPlaceholder());
    EXPECT_EQ(sprite->getTexture()->getPixelsWide(), 180); // redrawn, not stretched
    EXPECT_EQ(sprite->getContentSize(), Size(180, 20));
    // Widths that no texture should be made for: not a number, far too large, and negative. The
    // sprite must stay a placeholder and keep its 64 pixel wide texture.
    for (float bad : {std::nanf(""), 1e30f, -5.0f}) {
        Sprite* odd = Sprite::createWithSpriteFrameName("Public/no_frame.png");
        odd->setContentSize(Size(bad, 30));
        EXPECT_TRUE(odd->isPlaceholder());
        EXPECT_EQ(odd->getTexture()->getPixelsWide(), 64) << bad; // kept, only stretched
    }
    // At 180 x 20 the sprite covers x 10 to 190 and y 70 to 90. The first probe, at x 30, would
    // miss a 64 wide picture (68 to 132); the second, at y 95, would hit a 64 high one (48 to
    // 112).
    sprite->setPosition(100, 80);
    root->addChild(sprite);
    render(root);
    EXPECT_FALSE(near(pixel(30, 76), black, 20));
    EXPECT_TRUE(near(pixel(100, 95), black));
}

TEST_F(MissingArt, UnknownOrEmptyFrameNamesNeverCrash)
{
    Sprite* sprite = Sprite::createWithTexture(textureOf(blocks({{red}}, 4)));
    sprite->setSpriteFrame("");
    EXPECT_FALSE(sprite->isPlaceholder()); // empty name keeps the picture
    sprite->setSpriteFrame("Shuihu/unknown.png");
    EXPECT_TRUE(sprite->isPlaceholder());
    EXPECT_EQ(SpriteFrameCache::getInstance()->getSpriteFrameByName("Shuihu/unknown.png"), nullptr);
    SpriteFrame* standIn = SpriteFrameCache::getInstance()->getSpriteFrameOrPlaceholder("Shuihu/unknown.png");
    ASSERT_NE(standIn, nullptr);
    EXPECT_TRUE(missingart::isPlaceholder(standIn->getTexture()));
    EXPECT_FALSE(SpriteFrameCache::getInstance()->hasSpriteFrame("Shuihu/unknown.png"));
    // An empty name means no picture at all, so even the placeholder lookup gives null, and so do
    // both sprite factories. Callers must be ready for null there.
    EXPECT_EQ(SpriteFrameCache::getInstance()->getSpriteFrameOrPlaceholder(""), nullptr);
    EXPECT_EQ(Sprite::create(""), nullptr);
    EXPECT_EQ(Sprite::createWithSpriteFrameName(""), nullptr);
}

TEST_F(MissingArt, CardNamesAreDrawnAsCards)
{
    // The false rows mark the edges of the name rule: a suit takes ranks 1 to 13 without a leading
    // zero, and case matters. The ddzcard codes need two hex digits, so 0x1 fails. The folder
    // counts too: jinhua_winmpai is a card under Jinhua but not under Public/Card.
    struct Case {
        const char* name;
        bool card;
    } cases[] = {
        {"Public/Card/poker.png", true},      {"Public/Card/club1.png", true},
        {"Public/Card/diamond13.png", true},  {"Public/Card/heart7.png", true},
        {"Public/Card/spade10.png", true},    {"Public/Card/JokerSmall.png", true},
        {"Public/Card/JokerBig.png", true},   {"Public/Card/club0.png", false},
        {"Public/Card/club14.png", false},    {"Public/Card/club01.png", false},
        {"Public/Card/Heart1.png", false},    {"ddzcard/0x00.png", true},
        {"ddzcard/0x01.png", true},           {"ddzcard/0x3D.png", true},
        {"ddzcard/0x4E.png", true},           {"ddzcard/0x4F.png", true},
        {"ddzcard/card_mark.png", true},      {"ddzcard/0x0E.png", false},
        {"ddzcard/0x40.png", false},          {"ddzcard/0x50.png", false},
        {"ddzcard/0x1.png", false},
        {"Public/Card/poker_qipai.png", true}, {"Public/Card/poker_shupai.png", true},
        {"Public/Card/jinhua_xs_kanpai.png", true}, {"Jinhua/jinhua_winmpai.png", true},
        {"Public/Card/jinhua_winmpai.png", false}, {"Jinhua/poker_qipai.png", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(cardfaces::isCardImageName(c.name), c.card) << c.name;
        Sprite* byFrame = Sprite::createWithSpriteFrameName(c.name);
        Sprite* byFile = Sprite::create(c.name);
        ASSERT_NE(byFrame, nullptr) << c.name;
        ASSERT_NE(byFile, nullptr) << c.name;
        EXPECT_EQ(byFrame->isPlaceholder(), !c.card) << c.name;
        EXPECT_EQ(byFile->isPlaceholder(), !c.card) << c.name;
        if (c.card) {
            EXPECT_EQ(byFrame->getContentSize(), Size(cardfaces::kCardWidth, cardfaces::kCardHeight)) << c.name;
        }
    }
}

// The marked backs are card backs (blue pattern at the edges) with a band across the middle in a
// colour of their own, and all four differ from each other and from the plain back.
TEST_F(MissingArt, MarkedCardBacksShowTheirBand)
{
    const char* names[] = {"Public/Card/poker.png", "Public/Card/poker_qipai.png", "Public/Card/poker_shupai.png",
                           "Public/Card/jinhua_xs_kanpai.png", "Jinhua/jinhua_winmpai.png"};
    std::vector<Image> images;
    for (const char* name : names) {
        Image image;
        ASSERT_TRUE(cardfaces::drawCardImage(name, image)) << name;
        EXPECT_EQ(image.getWidth(), cardfaces::kCardWidth);
        EXPECT_EQ(image.getHeight(), cardfaces::kCardHeight);
        images.push_back(image);
    }
    auto at = [](const Image& image, int x, int y) {
        const unsigned char* p = image.getData() + (static_cast<size_t>(y) * image.getWidth() + x) * 4;
        return Color4B(p[0], p[1], p[2], p[3]);
    };
    // band[i] belongs to images[i + 1], as index 0 is the plain back, so the order of names must
    // stay as it is. Column 8 is left of columns 20 to 99, where the white lettering is looked
    // for, so the samples show the band's own colour.
    const Color4B band[] = {at(images[1], 8, 80), at(images[2], 8, 80), at(images[3], 8, 80), at(images[4], 8, 80)};
    EXPECT_GT(band[1].r, band[1].b + 100);             // lost: red
    EXPECT_GT(band[2].g, band[2].r + 60);              // looked: green
    EXPECT_GT(band[3].r, band[3].b + 100);             // compare: gold
    // Red and gold both pass the red-over-blue check, so the green channel is what tells them
    // apart.
    EXPECT_GT(band[3].g, band[1].g + 80);
    EXPECT_LT(std::abs(band[0].r - band[0].b), 20);    // given up: grey
    EXPECT_GT(at(images[0], 8, 80).b, at(images[0], 8, 80).r); // the plain back is blue there
    // The word is drawn in white on the band.
    for (int i = 1; i < 5; ++i) {
        int white = 0;
        for (int y = 62; y < 98; ++y)
            for (int x = 20; x < 100; ++x)
                white += at(images[i], x, y).r > 230 && at(images[i], x, y).g > 230 && at(images[i], x, y).b > 230;
        EXPECT_GT(white, 60) << names[i];
    }
    // Still a back at the edge.
    EXPECT_GT(at(images[3], 20, 20).b, at(images[3], 20, 20).r);
    images[1].saveToFile("/tmp/card_given_up.png");
    images[2].saveToFile("/tmp/card_lost.png");
    images[3].saveToFile("/tmp/card_looked.png");
    images[4].saveToFile("/tmp/card_compare.png");
}

TEST_F(MissingArt, SuitColourFollowsTheCardCode)
{
    // Hearts and diamonds carry red ink, clubs and spades dark ink; the back is mostly blue.
    auto inkOf = [](const std::string& name) {
        // Sorts pixels into three groups that cannot overlap: red ink needs blue under 80, dark
        // ink needs red and blue under 60, and the blue of a back needs blue over 120. So (200,
        // 30, 30) is red and (20, 20, 20) dark, while white falls into none.
        Image image;
        EXPECT_TRUE(cardfaces::drawCardImage(name, image)) << name;
        long red = 0, dark = 0, blueish = 0;
        for (size_t i = 0; i < image.getDataLen(); i += 4) {
            const unsigned char* p = image.getData() + i;
            if (p[3] < 200)
                continue;
            if (p[0] > 150 && p[1] < 80 && p[2] < 80)
                ++red;
            if (p[0] < 60 && p[1] < 60 && p[2] < 60)
                ++dark;
            if (p[2] > 120 && p[0] < 100)
                ++blueish;
        }
        return std::make_tuple(red, dark, blueish);
    };
    struct Case {
        const char* name;
        bool red;
    } faces[] = {{"Public/Card/heart1.png", true},  {"Public/Card/diamond5.png", true},
                 {"Public/Card/club12.png", false}, {"Public/Card/spade13.png", false},
                 {"ddzcard/0x2D.png", true},        {"ddzcard/0x31.png", false}};
    for (const auto& c : faces) {
        auto [red, dark, blueish] = inkOf(c.name);
        EXPECT_EQ(red > dark, c.red) << c.name << " red " << red << " dark " << dark;
    }
    auto [red, dark, blueish] = inkOf("Public/Card/poker.png");
    EXPECT_GT(blueish, red + dark);
}

namespace {

std::string shippedCaptions()
{
    std::ifstream in(QIX_SOURCE_DIR "/Resources/captions.json");
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

struct Ink {
    int white = 0;  // caption ink
    int bright = 0; // the selected frame's colour
    int tick = 0;   // the check box's tick
    int grey = 0;   // body pixels without colour
    long brightness = 0;
};

// Counts pixels by colour, with inset as the width of the frame in pixels. White and grey are
// counted inside that frame, bright on it, and ticks over the whole image. Alpha is ignored. The
// groups can overlap: a pure white inner pixel raises both white and grey.
Ink inkOf(const Image& image, int inset)
{
    Ink ink;
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x) {
            const unsigned char* p = image.getData() + (static_cast<size_t>(y) * image.getWidth() + x) * 4;
            // For 100 x 60 with inset 6, x runs from 6 to 93 and y from 6 to 53, which leaves 88 x
            // 48 = 4224 inner pixels and 1776 in the frame.
            const bool inner = x >= inset && y >= inset && x < image.getWidth() - inset && y < image.getHeight() - inset;
            ink.white += inner && p[0] > 235 && p[1] > 235 && p[2] > 235;
            ink.bright += !inner && p[0] > 240 && p[1] > 190 && p[1] < 240 && p[2] < 110;
            ink.tick += p[1] > 200 && p[0] < 130 && p[2] < 130;
            ink.grey += inner && p[0] == p[1] && p[1] == p[2];
            ink.brightness += p[0] + p[1] + p[2];
        }
    return ink;
}

} // namespace

TEST_F(MissingArt, CaptionedPlaceholderShowsItsCaptionLargeInTheMiddle)
{
    std::string error;
    ASSERT_TRUE(missingart::setCaptionTable(shippedCaptions(), &error)) << error;
    EXPECT_EQ(missingart::captionFor("Dizhu/dizhu_ts_buyao.png"), "不要");
    EXPECT_EQ(missingart::captionFor("Public/gy_btn_shezhi_02.png"), "设置") << "the state suffix may be left off";
    EXPECT_EQ(missingart::captionFor("GameHall/dw_baibianditu.png"), "百人牛牛");
    EXPECT_EQ(missingart::captionFor("Niuniu2/baibian_niu_07.png"), "牛七");
    EXPECT_EQ(missingart::captionFor("Niuniu/niuniu_niu_07.png"), "牛七");
    EXPECT_EQ(missingart::captionFor("Niuniu/niuniu_niu.png"), "牛牛");
    EXPECT_EQ(missingart::captionFor("Dizhu/dizhu_xs_nongmingtouxiang.png"), "农民");
    EXPECT_EQ(missingart::captionFor("Benz/benchi_xs_da_01.png"), "大一");
    EXPECT_EQ(missingart::captionFor("Benz/benchi_xs_zhongbiaobeishu_05.png"), "x40");
    EXPECT_EQ(missingart::captionFor("Animal/feiqin_xs_xiaoyanzi_03.png"), "燕子") << "a numbered history picture";
    EXPECT_EQ(missingart::captionFor("Animal/score_24.png"), "x24");
    EXPECT_EQ(missingart::captionFor("Public/no_caption_01.png"), "");

    const Image captioned = missingart::drawPlaceholder("Dizhu/dizhu_ts_buyao.png", 160, 60);
    const Image plain = missingart::drawPlaceholder("Dizhu/no_caption.png", 160, 60);
    // White caption ink fills the middle; a name without caption keeps its small dark label.
    EXPECT_GT(inkOf(captioned, 10).white, 150);
    EXPECT_EQ(inkOf(plain, 10).white, 0);
    // Large and centred: the ink's box is tall and sits in the middle.
    int left = 160, right = -1, top = 60, bottom = -1;
    // The box starts inside out, so without white pixels bottom - top is -1 - 60 = -61 and the
    // height check fails. The centre check alone would let that through: (160 - 1) / 2.0 is 79.5,
    // within 6 of 80.
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 160; ++x) {
            const unsigned char* p = captioned.getData() + (static_cast<size_t>(y) * 160 + x) * 4;
            if (p[0] > 235 && p[1] > 235 && p[2] > 235) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        }
    EXPECT_GE(bottom - top, 20);
    EXPECT_NEAR((left + right) / 2.0, 80, 6);
    EXPECT_NEAR((top + bottom) / 2.0, 30, 6);
    // A new table replaces the old one and takes effect at the next draw: the same name and size
    // must now give other pixels. The bytes are copied into vectors because comparing the data
    // pointers would compare addresses.
    ASSERT_TRUE(missingart::setCaptionTable(R"({"captions": {"dizhu_ts_buyao": "要不起"}})"));
    const Image other = missingart::drawPlaceholder("Dizhu/dizhu_ts_buyao.png", 160, 60);
    EXPECT_NE(std::vector<unsigned char>(other.getData(), other.getData() + other.getDataLen()),
              std::vector<unsigned char>(captioned.getData(), captioned.getData() + captioned.getDataLen()));

    // A caption that is not text rejects the table with a message, and the name gets no caption.
    // An unknown state word is rejected as well, here without asking for the message.
    EXPECT_FALSE(missingart::setCaptionTable(R"({"captions": {"a": 5}})", &error));
    EXPECT_NE(error.find("must be a text"), std::string::npos);
    EXPECT_EQ(missingart::captionFor("a.png"), "");
    EXPECT_FALSE(missingart::setCaptionTable(R"({"states": {"a_01": "shiny"}})"));
}

TEST_F(MissingArt, StatePicturesDifferAtAGlance)
{
    // The table outlives a test, and the one before this leaves other contents in it, so the
    // shipped captions are loaded again.
    ASSERT_TRUE(missingart::setCaptionTable(shippedCaptions()));
    // With inset 6 a 140 x 50 picture has 7000 - 128 * 38 = 2136 frame pixels; over 300 of them
    // must be bright when selected, and none when not.
    const Ink tab = inkOf(missingart::drawPlaceholder("GameHall/dating_btn_zhengchang_01.png", 140, 50), 6);
    const Ink selectedTab = inkOf(missingart::drawPlaceholder("GameHall/dating_btn_zhengchang_02.png", 140, 50), 6);
    const Ink selectedPressed = inkOf(missingart::drawPlaceholder("GameHall/dating_btn_zhengchang_03.png", 140, 50), 6);
    EXPECT_EQ(tab.bright, 0);
    EXPECT_GT(selectedTab.bright, 300) << "a bright frame";
    EXPECT_GT(selectedPressed.bright, 300);
    // The number alone does not set the state: _03 is normal for dating_btn_ff, but gives a
    // disabled look for gy_btn_shezhi further down.
    EXPECT_EQ(missingart::stateFor("GameHall/dating_btn_zhengchang_04.png"), missingart::State::Selected);
    // The hall's three room pictures are kinds of room, not states: an open room never looks disabled.
    EXPECT_EQ(missingart::stateFor("GameHall/dating_btn_ff_03.png"), missingart::State::Normal);
    EXPECT_EQ(missingart::stateFor("Dizhu/dizhu_btn_hui.png"), missingart::State::Disabled);
    // The wheels' six chips are a series, not states: before the player picks one, none looks
    // chosen or disabled.
    for (const char* chips : {"Benz/benchi_btn_chouma_%02d.png", "Animal/feiqin_btn_chouma_%02d.png"})
        for (int chip = 1; chip <= 6; ++chip) {
            char name[64];
            std::snprintf(name, sizeof name, chips, chip);
            EXPECT_EQ(missingart::stateFor(name), missingart::State::Normal) << name;
        }

    const Ink button = inkOf(missingart::drawPlaceholder("Public/gy_btn_shezhi_01.png", 100, 60), 6);
    const Ink pressed = inkOf(missingart::drawPlaceholder("Public/gy_btn_shezhi_02.png", 100, 60), 6);
    const Ink disabled = inkOf(missingart::drawPlaceholder("Public/gy_btn_shezhi_03.png", 100, 60), 6);
    EXPECT_GT(pressed.bright, 300);
    EXPECT_GT(button.white, 100);
    // The inner area is 88 x 48 = 4224 pixels, so 2500 grey ones make up more than half. White
    // pixels would count as grey too, which the next check rules out.
    EXPECT_GT(disabled.grey, 100 * 50 / 2) << "a grey body";
    EXPECT_EQ(disabled.white, 0) << "a greyed caption";

    const Ink off = inkOf(missingart::drawPlaceholder("Login/denglu_xs_jizhu_01.png", 36, 36), 4);
    const Ink on = inkOf(missingart::drawPlaceholder("Login/denglu_xs_jizhu_02.png", 36, 36), 4);
    EXPECT_EQ(off.tick, 0);
    EXPECT_GT(on.tick, 40) << "a tick";
    const Ink musicOn = inkOf(missingart::drawPlaceholder("Public/gy_btn_yinyue_01.png", 140, 50), 6);
    const Ink musicOff = inkOf(missingart::drawPlaceholder("Public/gy_btn_yinyue_02.png", 140, 50), 6);
    EXPECT_GT(musicOn.tick, 40);
    EXPECT_EQ(musicOff.tick, 0);
    EXPECT_GT(musicOff.white, 50) << "the switch keeps its caption";
}

// The menu's square switches (64 x 64) say what they switch: the box at the top, the caption below.
TEST_F(MissingArt, SquareSwitchShowsItsCaptionBelowTheBox)
{
    ASSERT_TRUE(missingart::setCaptionTable(shippedCaptions()));
    const auto captionInk = [](const Image& image) {
        int white = 0;
        // For 64 x 64 the rows run from 64 * 5 / 8 = 40 to 60 and the columns from 3 to 60, so the
        // outer 3 pixels at the sides and bottom are left out.
        for (int y = image.getHeight() * 5 / 8; y < image.getHeight() - 3; ++y)   // below the box
            for (int x = 3; x < image.getWidth() - 3; ++x) {
                const unsigned char* p = image.getData() + (static_cast<size_t>(y) * image.getWidth() + x) * 4;
                white += p[0] > 235 && p[1] > 235 && p[2] > 235;
            }
        return white;
    };
    for (const char* name : {"Public/gy_btn_yinyue_01.png", "Public/gy_btn_yinxiao_02.png"}) {
        const Image square = missingart::drawPlaceholder(name, 64, 64);
        EXPECT_GT(captionInk(square), 30) << name;
        EXPECT_EQ(inkOf(square, 4).tick > 20, std::string(name).find("_01") != std::string::npos) << name;
    }
}
