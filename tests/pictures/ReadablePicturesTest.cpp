// Without its art, every picture that tells the player something still reads: each button and
// each picture of a prompt, a tip, a state, a hand type, a chip value or an area, named by a
// shipped layout or by a game's image table, draws a caption (Resources/captions.json) or carries
// a title. Decoration (backgrounds, frames, glows, cards, digits) may show its placeholder.
#include "2d/Scene.h"
#include "2d/Sprite.h"
#include "editor/LayoutParser.h"
#include "platform/HeadlessHarness.h"
#include "renderer/Renderer.h"
#include "renderer/CardFaces.h"
#include "renderer/MissingArt.h"
#include "renderer/SlotFaces.h"

#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cctype>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

using namespace cocos2d;
namespace fs = std::filesystem;

namespace {

struct Picture {
    std::string image; // as named; a name of an image table may hold printf fields (%d, %02d, %s)
    std::string where;
    bool button = false; // a button's or check box's picture
    bool titled = false; // the button draws a title over it
};

std::string readFile(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

bool contains(const std::string& text, const char* part) { return text.find(part) != std::string::npos; }

// What the name of a picture says it shows.  A button tells what it does; the rest by the marks
// its name carries: _ts_ a prompt or tip, px and ResultType a hand type, chouma/chip a chip value
// (a numbered one too: _num5), quyu/area an area, touxiang a seat's head, a series named by one
// word (yanzi%04d) the thing it shows, and the game's own words for states and hand types.
bool carriesMeaning(const std::string& name, bool button)
{
    static const std::regex digitsAtlas("(.*_num|num_)([^0-9].*|)");
    for (const char* decoration : {"kuang", "_bg", "bg_", "ditu", "guang", "light", "zhezhao", "beijing", "shuzi",
                                   "number_atlas", "loading", "update_bar", "winframe", "frame_best", "zhuozi",
                                   "_lx_", "chip03"})
        if (contains(name, decoration))
            return false;
    if (std::regex_match(name, digitsAtlas))
        return false;
    if (button || contains(name, "btn") || std::regex_match(name, std::regex("Bt[A-Za-z]+_[ud]")) ||
        std::regex_match(name, std::regex("[a-z]+%0[0-9]d")))
        return true;
    for (const char* mark : {"_ts_", "px", "ResultType", "_niu", "wuniu", "meiniu", "jinniu", "chouma", "chip", "quyu",
                             "area", "luzi", "shijian", "touxiang", "baijia_zhuang", "baijia_xian", "baijia_ping", "xsbt_",
                             "ffxs_", "fish ",
                             "jingbaoqi", "danshun", "shuangshun", "feiji", "huojian", "zhadan", "chuntian",
                             "fanchun", "shandian", "kaishixiazhu", "diaoxian", "tuoguan", "trusteeship"})
        if (contains(name, mark))
            return true;
    return false;
}

// Marks of pictures laid over other things: lights, glows, highlight and best-hand frames, the
// wheels' lamps, turn rings and the raise panel's frame.
const char* const kOverlayMarks[] = {"guang", "light", "frame_best", "result_frame", "xuanzhong", "xs_deng", "quyukuang", "lamp",
                                     "chedeng", "jishi", "jiazhukuang", "gerenkuang", "hudie"};

// A printf name of an image table as the pattern of the names it gives.
std::regex patternOf(const std::string& format)
{
    std::string out;
    for (size_t i = 0; i < format.size(); ++i) {
        const char c = format[i];
        if (c == '%') {
            size_t j = i + 1;
            while (j < format.size() && std::isdigit(static_cast<unsigned char>(format[j])))
                ++j;
            if (j < format.size() && (format[j] == 'd' || format[j] == 'x' || format[j] == 'X')) {
                out += "[0-9A-Fa-f]+";
                i = j;
                continue;
            }
            if (j < format.size() && format[j] == 's') {
                out += ".*";
                i = j;
                continue;
            }
        }
        if (std::strchr(".^$|()[]{}*+?\\", c))
            out += '\\';
        out += c;
    }
    return std::regex(out);
}

class ReadablePicturesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        const std::string table = readFile(QIX_SOURCE_DIR "/Resources/captions.json");
        std::string error;
        ASSERT_TRUE(missingart::setCaptionTable(table, &error)) << error;
        rapidjson::Document doc;
        doc.Parse<rapidjson::kParseCommentsFlag>(table.c_str(), table.size());
        ASSERT_TRUE(doc.IsObject() && doc.HasMember("captions"));
        for (auto it = doc["captions"].MemberBegin(); it != doc["captions"].MemberEnd(); ++it)
            captionKeys.push_back(it->name.GetString());
    }
    void TearDown() override { missingart::reset(); }

    // Whether the picture draws something to read without its art.
    bool readable(const Picture& picture) const
    {
        if (picture.titled)
            return true;
        const std::string name = missingart::shortName(picture.image);
        if (name.find('%') == std::string::npos) {
            // A switch draws its box, ticked or not.
            const missingart::State state = missingart::stateFor(picture.image);
            return state == missingart::State::On || state == missingart::State::Off ||
                   !missingart::captionFor(picture.image).empty();
        }
        // A numbered table reads when its names have captions, or its animation has one.
        std::string family = name;
        const std::smatch frame = [&] {
            std::smatch m;
            std::regex_search(family, m, std::regex("_?%0?[0-9]*d$"));
            return m;
        }();
        const std::regex pattern = patternOf(name);
        const std::string stem = frame.empty() ? std::string() : name.substr(0, static_cast<size_t>(frame.position(0)));
        const std::regex stemPattern = patternOf(stem);
        return std::any_of(captionKeys.begin(), captionKeys.end(), [&](const std::string& key) {
            return std::regex_match(key, pattern) || (!stem.empty() && std::regex_match(key, stemPattern));
        });
    }

    std::vector<std::string> captionKeys;
};

void collectNode(const editor::NodeDesc& node, const std::string& file, std::vector<Picture>& out)
{
    const bool button = node.type == editor::NodeType::Button || node.type == editor::NodeType::CheckBox;
    // A title, or a label of its own (a chip's value, a multiple) drawn over the picture.
    bool titled = node.title && !node.title->empty();
    for (const editor::NodeDesc& child : node.children)
        titled = titled || child.type == editor::NodeType::Text || child.type == editor::NodeType::TextAtlas ||
                 child.type == editor::NodeType::TextBMFont;
    for (const editor::ImageRef* ref : {&node.image, &node.normal, &node.pressed, &node.disabled, &node.background,
                                        &node.backgroundSelected, &node.cross, &node.backgroundDisabled,
                                        &node.crossDisabled, &node.backgroundImage})
        if (!ref->empty())
            out.push_back({ref->path, file + " " + node.name, button, titled});
    for (const editor::NodeDesc& child : node.children)
        collectNode(child, file, out);
}

std::vector<Picture> layoutPictures()
{
    std::vector<Picture> out;
    for (const auto& entry : fs::recursive_directory_iterator(QIX_SOURCE_DIR "/Resources")) {
        const std::string path = entry.path().string();
        if (!entry.is_regular_file() || path.size() < 9 || path.compare(path.size() - 9, 9, ".csb.json") != 0)
            continue;
        editor::LayoutDesc layout;
        std::string error;
        EXPECT_TRUE(editor::parseLayout(readFile(entry.path()), layout, error)) << path << ": " << error;
        const std::string file = entry.path().filename().string();
        collectNode(layout.root, file, out);
        for (const editor::TrackDesc& track : layout.timeline.tracks)
            if (track.property == editor::TrackProperty::SpriteFrame)
                for (const editor::KeyFrameDesc& frame : track.frames)
                    if (!frame.image.empty())
                        out.push_back({frame.image.path, file + " timeline " + track.target, false, false});
    }
    return out;
}

// Every picture name a game's code holds: its image tables and the pictures it sets.
std::vector<Picture> codePictures()
{
    std::vector<Picture> out;
    const std::regex literal("\"([^\"\\s]+\\.png)\"");
    for (const auto& entry : fs::recursive_directory_iterator(QIX_SOURCE_DIR "/Classes")) {
        const std::string ext = entry.path().extension().string();
        if (!entry.is_regular_file() || (ext != ".cpp" && ext != ".h"))
            continue;
        const std::string text = readFile(entry.path());
        const std::string file = fs::relative(entry.path(), QIX_SOURCE_DIR "/Classes").string();
        for (std::sregex_iterator it(text.begin(), text.end(), literal), end; it != end; ++it)
            out.push_back({(*it)[1].str(), file, false, false});
    }
    return out;
}

TEST_F(ReadablePicturesTest, EveryMeaningfulPictureReadsWithoutItsArt)
{
    std::vector<Picture> pictures = layoutPictures();
    const size_t fromLayouts = pictures.size();
    ASSERT_GT(fromLayouts, 500u) << "the layouts were found";
    std::vector<Picture> fromCode = codePictures();
    ASSERT_GT(fromCode.size(), 300u) << "the games' image tables were found";
    pictures.insert(pictures.end(), fromCode.begin(), fromCode.end());

    // A picture a titled layout button shows also reads where the code sets it again, and so do
    // the buttons the code gives titles: the web pages' page buttons (each page's title), the
    // trustee button ("托管"), the hall's room buttons (the room face's labels), the show-hand turn
    // buttons and Zha Jin Hua's raise amounts.
    std::set<std::string> titledSomewhere = {"dating_btn_zhengchang_01", "dating_btn_zhengchang_02",
                                             "dating_btn_zhengchang_03", "dating_btn_zhengchang_04",
                                             "dizhu_btn_tuoguan_01", "dizhu_btn_tuoguan_02",
                                             "dating_btn_ff_01", "dating_btn_ff_02", "dating_btn_ff_03"};
    for (const Picture& p : pictures)
        if (p.titled)
            titledSomewhere.insert(missingart::shortName(p.image));
    const auto titledByCode = [](const std::string& name) {
        return name.rfind("suoha_btn_", 0) == 0 || name.rfind("jinhua_btn_jia", 0) == 0;
    };
    const auto titledFamily = [&](const std::string& name) {
        if (name.find('%') == std::string::npos)
            return false;
        const std::regex pattern = patternOf(name);
        return std::any_of(titledSomewhere.begin(), titledSomewhere.end(),
                           [&](const std::string& titled) { return std::regex_match(titled, pattern); });
    };

    std::set<std::string> unreadable;
    for (const Picture& p : pictures) {
        const std::string name = missingart::shortName(p.image);
        if (cardfaces::isCardImageName(p.image) || slotfaces::isSlotImageName(p.image) || !carriesMeaning(name, p.button))
            continue;
        if (titledSomewhere.count(name) || titledByCode(name) || titledFamily(name) || readable(p))
            continue;
        unreadable.insert(name + "  (" + p.where + ")");
    }
    std::string list;
    for (const std::string& line : unreadable)
        list += "  " + line + "\n";
    EXPECT_TRUE(unreadable.empty()) << unreadable.size() << " pictures draw their file name:\n" << list;
}

// Lights, glows, highlight frames and turn rings lie over other things (a light turning over the
// result, a glow over a chip's value, a ring round a head): without art they draw a faint wash and
// no words, unless they have a caption of their own (a lit animal cell says its animal).
TEST_F(ReadablePicturesTest, OverlaysDrawNoWordsOverWhatLiesUnderThem)
{
    std::vector<Picture> pictures = layoutPictures();
    std::vector<Picture> fromCode = codePictures();
    pictures.insert(pictures.end(), fromCode.begin(), fromCode.end());
    std::set<std::string> lettered;
    for (const Picture& p : pictures) {
        const std::string name = missingart::shortName(p.image);
        const bool overlay = std::any_of(std::begin(kOverlayMarks), std::end(kOverlayMarks),
                                         [&](const char* mark) { return contains(name, mark); });
        if (!overlay || name.find('%') != std::string::npos || !missingart::captionFor(p.image).empty())
            continue;
        if (!missingart::isPlain(p.image))
            lettered.insert(name + "  (" + p.where + ")");
    }
    std::string list;
    for (const std::string& line : lettered)
        list += "  " + line + "\n";
    EXPECT_TRUE(lettered.empty()) << lettered.size() << " overlays draw their file names:\n" << list;
}

// On the card tables (Dou Di Zhu, hold'em, Zha Jin Hua, show hand and their shared frames) no
// picture a player may see draws its file name: each has a caption, is plain, is a card, carries
// a title or is an animation's frame (drawn as a numbered stand-in).
TEST_F(ReadablePicturesTest, CardTablePicturesDrawNoFileNames)
{
    const auto onCardTable = [](const std::string& where) {
        for (const char* prefix : {"DDZ", "DZ", "Jinhua", "jinhua", "SH", "common/CardTable", "common/Cards"})
            if (where.rfind(prefix, 0) == 0)
                return true;
        return false;
    };
    // Pictures the code hides for good: the settlement's own background gives way to its frame.
    const std::set<std::string> neverShown = {"gy_jiesuan_bg"};
    std::vector<Picture> pictures = layoutPictures();
    std::vector<Picture> fromCode = codePictures();
    pictures.insert(pictures.end(), fromCode.begin(), fromCode.end());
    std::set<std::string> named;
    for (const Picture& p : pictures) {
        const std::string name = missingart::shortName(p.image);
        const bool fragment = name.empty() || name[0] == '_' || name[0] == '.'; // a suffix the code appends
        if (!onCardTable(p.where) || fragment || p.titled || p.button || name.find('%') != std::string::npos ||
            name.find("btn") != std::string::npos || cardfaces::isCardImageName(p.image) || neverShown.count(name))
            continue;
        if (missingart::captionFor(p.image).empty() && !missingart::isPlain(p.image))
            named.insert(name + "  (" + p.where + ")");
    }
    std::string list;
    for (const std::string& line : named)
        list += "  " + line + "\n";
    EXPECT_TRUE(named.empty()) << named.size() << " card-table pictures draw their file names:\n" << list;
}

// The walk's own rules: what counts as meaning and how a numbered table finds its captions.
TEST_F(ReadablePicturesTest, MeaningAndNumberedTables)
{
    EXPECT_TRUE(carriesMeaning("BtStart_u", false));
    EXPECT_TRUE(carriesMeaning("baijia_ts_kaishixiazhu", false));
    EXPECT_TRUE(carriesMeaning("sangong_px_09", false));
    EXPECT_TRUE(carriesMeaning("anything", true));
    EXPECT_FALSE(carriesMeaning("dizhu_bg", false));
    EXPECT_FALSE(carriesMeaning("benchi_xs_quyukuang", false));
    EXPECT_TRUE(std::regex_match("benchi_xs_chouma_03", patternOf("benchi_xs_chouma_%02d")));
    EXPECT_FALSE(std::regex_match("benchi_xs_choumaX03", patternOf("benchi_xs_chouma_%02d")));
    EXPECT_TRUE(readable({"Dizhu/dizhu_ts_bujiao.png", "", false, false}));
    EXPECT_FALSE(readable({"Dizhu/not_captioned.png", "", false, false}));
    EXPECT_TRUE(readable({"Dizhu/not_captioned.png", "", true, true}));
}

} // namespace

// A caption on a sprite that turns round or mirrors (a fish swimming back, a chip turned over) is
// drawn the right way up: the turned sprite looks exactly like the upright one.
TEST(UprightCaptions, TurnedOrMirroredPlaceholdersReadTheSame)
{
    HeadlessHarness::Options options;
    options.draw = true;
    options.designSize = options.frameSize = Size(200, 120);
    HeadlessHarness harness(options);
    ASSERT_TRUE(missingart::setCaptionTable(R"({"captions": {"turning_fish": "金鲨 ×18"}})"));
    Scene* scene = Scene::create();
    Sprite* fish = Sprite::create("Missing/turning_fish.png");
    ASSERT_NE(fish, nullptr);
    fish->setContentSize(Size(120, 60));
    fish->setPosition(100, 60);
    scene->addChild(fish);
    harness.runScene(scene);

    int shot = 0;
    constexpr int kLeft = 42, kBottom = 32, kWidth = 116, kHeight = 56;
    const auto pixels = [&] {
        harness.step();
        if (const char* folder = std::getenv("QIX_FRAME_DIR"))
            harness.saveFrame(std::string(folder) + "/upright-" + std::to_string(shot++) + ".png");
        std::vector<Color4B> out;
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x) {
                Color4B c;
                EXPECT_TRUE(harness.renderer()->readPixel(kLeft + x, kBottom + y, &c));
                out.push_back(c);
            }
        return out;
    };
    // The same picture, allowing the pixel a turned quad may sample off.
    const auto same = [&](const std::vector<Color4B>& a, const std::vector<Color4B>& b) {
        const auto close = [](const Color4B& p, const Color4B& q) {
            return std::abs(p.r - q.r) <= 40 && std::abs(p.g - q.g) <= 40 && std::abs(p.b - q.b) <= 40;
        };
        size_t differing = 0;
        for (int y = 1; y + 1 < kHeight; ++y)
            for (int x = 1; x + 1 < kWidth; ++x) {
                bool found = false;
                for (int dy = -1; dy <= 1 && !found; ++dy)
                    for (int dx = -1; dx <= 1 && !found; ++dx)
                        found = close(a[static_cast<size_t>(y * kWidth + x)],
                                      b[static_cast<size_t>((y + dy) * kWidth + x + dx)]);
                differing += !found;
            }
        return differing < 20;
    };
    const std::vector<Color4B> upright = pixels();
    fish->setRotation(180);
    EXPECT_TRUE(same(pixels(), upright)) << "turned round";
    fish->setRotation(0);
    fish->setFlippedX(true);
    EXPECT_TRUE(same(pixels(), upright)) << "mirrored";
    fish->setScaleY(-1);
    fish->setFlippedX(false);
    EXPECT_TRUE(same(pixels(), upright)) << "upside down";
    missingart::reset();
}
