// A stand-in's words give way to the text its picture carries: a chip's value stays readable under
// the caption "筹码", and a button's title is not crossed by the button's file name.
#include "2d/Label.h"
#include "Benz/UI/BenzNodes.h"
#include "common/Wheel/ChipCheckBoxes.h"
#include "editor/CSLoader.h"
#include "platform/FileUtils.h"
#include "2d/Scene.h"
#include "2d/Sprite.h"
#include "platform/HeadlessHarness.h"
#include "renderer/MissingArt.h"
#include "renderer/Renderer.h"
#include "ui/Button.h"
#include "ui/CheckBox.h"
#include "ui/ImageView.h"
#include "ui/Text.h"
#include "ui/TextAtlas.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

using namespace cocos2d;
using missingart::Lettering;

namespace {

const char kCaptions[] =
    R"({"captions": {"chip": "筹码", "title_art": "开始", "lamp": "灯", "head": "农民", "offline": "掉线"},
        "states": {"tick": "on"}, "plain": ["lamp"], "covers": ["offline"]})";

// Where the caption goes, from the text boxes alone (picture 72 x 72, y up).
TEST(TextOverPlaceholders, CaptionTakesTheEdgeClearOfTheText)
{
    ASSERT_TRUE(missingart::setCaptionTable(kCaptions));
    const int strip = missingart::edgeStripHeight(72);
    struct Case {
        const char* name;
        std::vector<missingart::TextOver> texts;
        Lettering expected;
    } cases[] = {
        {"chip", {}, Lettering::Whole},
        {"chip", {{"  ", Rect(10, 20, 50, 30)}}, Lettering::Whole},
        {"chip", {{"100", Rect(20, 23, 32, 26)}}, Lettering::CaptionAtTop},
        {"chip", {{"100", Rect(20, 60, 32, 12)}}, Lettering::CaptionAtBottom},
        {"chip", {{"100", Rect(20, 72 - strip - 1 + 2, 32, 10)}, {"5", Rect(0, 0, 10, 10)}}, Lettering::None},
        {"chip", {{"100", Rect(-40, 30, 20, 10)}}, Lettering::CaptionAtTop}, // beside it, not over it
        {"title_art", {{"开始", Rect(10, 30, 50, 20)}}, Lettering::None},   // the title says it already
        {"no_caption", {{"登录", Rect(10, 30, 50, 20)}}, Lettering::None},  // no file name over a title
        {"tick", {{"100", Rect(20, 23, 32, 26)}}, Lettering::CaptionAtTop},   // a check box keeps its box
        {"lamp", {{"100", Rect(20, 23, 32, 26)}}, Lettering::None},           // a light has no words
    };
    for (const Case& c : cases)
        EXPECT_EQ(missingart::letteringUnder(c.name, 72, 72, c.texts), c.expected)
            << c.name << " with " << c.texts.size() << " texts";
    EXPECT_EQ(missingart::letteringUnder("chip", 72, 20, {{"1", Rect(0, 0, 5, 5)}}), Lettering::None)
        << "too low for a strip beside the text";
    missingart::reset();
}

class TextOverPlaceholdersScreen : public ::testing::Test {
protected:
    void SetUp() override
    {
        HeadlessHarness::Options options;
        options.draw = true;
        options.designSize = options.frameSize = Size(320, 120);
        harness = std::make_unique<HeadlessHarness>(options);
        ASSERT_TRUE(missingart::setCaptionTable(kCaptions));
        scene = Scene::create();
        harness->runScene(scene);
    }
    void TearDown() override
    {
        harness.reset();
        missingart::reset();
    }

    // Pixels of the caption's white ink in a rectangle of the screen.
    int whiteIn(const Rect& r)
    {
        int n = 0;
        for (int y = static_cast<int>(r.getMinY()); y < static_cast<int>(r.getMaxY()); ++y)
            for (int x = static_cast<int>(r.getMinX()); x < static_cast<int>(r.getMaxX()); ++x) {
                Color4B c;
                if (harness->renderer()->readPixel(x, y, &c) && c.r > 235 && c.g > 235 && c.b > 235)
                    ++n;
            }
        return n;
    }

    std::unique_ptr<HeadlessHarness> harness;
    Scene* scene = nullptr;
};

Rect worldBox(const Node* node)
{
    const Size& s = node->getContentSize();
    return RectApplyAffineTransform(Rect(0, 0, s.width, s.height), node->getNodeToWorldAffineTransform());
}

// A chip whose value the server sets: the value's box holds none of the caption's ink, and the
// caption still reads along the chip's top edge.
TEST_F(TextOverPlaceholdersScreen, ChipValueIsNotCoveredByTheCaption)
{
    ui::Button* chip = ui::Button::create("Chips/chip_06.png");
    chip->ignoreContentAdaptWithSize(false);
    chip->setContentSize(Size(72, 72));
    chip->setPosition(Vec2(60, 60));
    ui::Text* value = ui::Text::create("100", "", 20);
    value->setTextColor(Color4B(0, 0, 0, 255));
    value->setPosition(Vec2(36, 36));
    chip->addChild(value);
    scene->addChild(chip);
    // The same chip without its value shows the caption large in the middle.
    ui::Button* bare = ui::Button::create("Chips/chip_06.png");
    bare->ignoreContentAdaptWithSize(false);
    bare->setContentSize(Size(72, 72));
    bare->setPosition(Vec2(200, 60));
    scene->addChild(bare);
    harness->step();
    if (const char* folder = std::getenv("QIX_FRAME_DIR"))
        harness->saveFrame(std::string(folder) + "/chip-value.png");

    const Rect valueBox = worldBox(value);
    const Rect chipBox = worldBox(chip);
    EXPECT_EQ(whiteIn(valueBox), 0) << "the caption crosses the value";
    EXPECT_GT(whiteIn(Rect(chipBox.getMinX(), valueBox.getMaxY(), 72, chipBox.getMaxY() - valueBox.getMaxY())), 20)
        << "the caption moved to the top edge";
    EXPECT_GT(whiteIn(Rect(valueBox.origin.x + 140, valueBox.origin.y, valueBox.size.width, valueBox.size.height)), 20)
        << "without a value the caption fills the middle";
}

// An offline mark laid over a head: the head's caption still reads through it, none of the mark's
// words cross it, and the mark says 掉线 along the bottom.
TEST_F(TextOverPlaceholdersScreen, AMarkOverAHeadLeavesTheHeadReadable)
{
    auto sprite = [this](const char* file, float x) {
        Sprite* s = Sprite::create(file);
        s->setContentSize(Size(90, 90));
        s->setPosition(Vec2(x, 60));
        scene->addChild(s);
        return s;
    };
    Sprite* bare = sprite("Heads/head.png", 60);
    Sprite* covered = sprite("Heads/head.png", 200);
    sprite("Marks/offline.png", 200);
    harness->step();
    if (const char* folder = std::getenv("QIX_FRAME_DIR"))
        harness->saveFrame(std::string(folder) + "/offline-mark.png");

    auto bright = [this](int x, int y, int level) {
        Color4B c;
        return harness->renderer()->readPixel(x, y, &c) && c.r > level && c.g > level && c.b > level;
    };
    const Rect bareBox = worldBox(bare), coveredBox = worldBox(covered);
    const int strip = missingart::edgeStripHeight(90);
    int headInk = 0, seenThrough = 0, strayInk = 0;
    // Inside the mark's rim and above its strip.
    for (int dy = strip + 6; dy < 84; ++dy)
        for (int dx = 6; dx < 84; ++dx) {
            const int bx = static_cast<int>(bareBox.getMinX()) + dx, by = static_cast<int>(bareBox.getMinY()) + dy;
            const bool ink = bright(bx, by, 235);
            const bool shows = bright(static_cast<int>(coveredBox.getMinX()) + dx, static_cast<int>(coveredBox.getMinY()) + dy, 110);
            headInk += ink;
            seenThrough += ink && shows;
            // Bright under the mark where the bare head is not even half bright: the mark's own ink.
            strayInk += shows && !bright(bx, by, 150);
        }
    ASSERT_GT(headInk, 40) << "the bare head shows its caption";
    EXPECT_GT(seenThrough, headInk * 3 / 4) << "the head's caption reads through the mark";
    EXPECT_LT(strayInk, 5) << "the mark's words cross the head";
    EXPECT_GT(whiteIn(Rect(coveredBox.getMinX(), coveredBox.getMinY(), 90, static_cast<float>(strip))), 10)
        << "the mark says what it is along the bottom";

    // The tables' offline, folded and out marks are such marks.
    std::ifstream in(QIX_SOURCE_DIR "/Resources/captions.json", std::ios::binary);
    std::stringstream table;
    table << in.rdbuf();
    ASSERT_TRUE(missingart::setCaptionTable(table.str()));
    for (const char* mark : {"Public/gy_xs_diaoxianzhezhao.png", "DZPoke/dezhou_xs_qipaizhezhao.png", "Jinhua/jinhua_xs_chuju.png"})
        EXPECT_TRUE(missingart::isCover(mark)) << mark;
}

// Every picture that carries text gives way, whichever widget shows it; a hidden or empty text
// does not count, and a panel's background carries nothing.
TEST_F(TextOverPlaceholdersScreen, PicturesGiveWayToTheTextTheyCarry)
{
    ui::Button* titled = ui::Button::create("Buttons/no_caption_btn.png");
    titled->setTitleText("登录");
    ui::Button* echoed = ui::Button::create("Buttons/title_art.png");
    echoed->setTitleText("开始");
    ui::Button* untitled = ui::Button::create("Buttons/no_caption_btn.png");
    ui::ImageView* emptyText = ui::ImageView::create("Chips/chip_01.png");
    emptyText->addChild(ui::Text::create("", "", 20));
    ui::ImageView* hiddenText = ui::ImageView::create("Chips/chip_02.png");
    ui::Text* hidden = ui::Text::create("5", "", 20);
    hidden->setVisible(false);
    hiddenText->addChild(hidden);
    ui::CheckBox* box = ui::CheckBox::create("Chips/chip_03.png", "Chips/cross.png");
    box->ignoreContentAdaptWithSize(false);
    box->setContentSize(Size(80, 60));
    ui::Text* boxValue = ui::Text::create("50", "", 18);
    boxValue->setPosition(Vec2(40, 16));
    box->addChild(boxValue);
    Sprite* plain = Sprite::create("Chips/chip_04.png");
    plain->setContentSize(Size(72, 72));
    Label* own = Label::createWithTTF("10", "", 18);
    own->setPosition(Vec2(36, 60));
    plain->addChild(own);
    for (Node* n : std::initializer_list<Node*>{titled, echoed, untitled, emptyText, hiddenText, box, plain})
        scene->addChild(n);
    harness->step();

    struct Case {
        const char* what;
        Sprite* sprite;
        Lettering expected;
    } cases[] = {
        {"button with a title", dynamic_cast<Sprite*>(titled->getVirtualRenderer()), Lettering::None},
        {"title saying the caption", dynamic_cast<Sprite*>(echoed->getVirtualRenderer()), Lettering::None},
        {"button without a title", dynamic_cast<Sprite*>(untitled->getVirtualRenderer()), Lettering::Whole},
        {"empty text", dynamic_cast<Sprite*>(emptyText->getVirtualRenderer()), Lettering::Whole},
        {"hidden text", dynamic_cast<Sprite*>(hiddenText->getVirtualRenderer()), Lettering::Whole},
        {"check box with its value low", dynamic_cast<Sprite*>(box->getVirtualRenderer()), Lettering::CaptionAtTop},
        {"sprite with a label high", plain, Lettering::CaptionAtBottom},
    };
    for (const Case& c : cases) {
        ASSERT_NE(c.sprite, nullptr) << c.what;
        ASSERT_TRUE(c.sprite->isPlaceholder()) << c.what;
        EXPECT_EQ(c.sprite->placeholderLettering(), c.expected) << c.what;
    }
}

// The wheels' chips: the value the layout lays over each chip is the chip's own text, so the
// shipped caption "筹码" moves clear of it.
TEST_F(TextOverPlaceholdersScreen, WheelChipsCarryTheirValues)
{
    std::ifstream in(QIX_SOURCE_DIR "/Resources/captions.json", std::ios::binary);
    std::stringstream table;
    table << in.rdbuf();
    ASSERT_TRUE(missingart::setCaptionTable(table.str()));
    FileUtils::getInstance()->setResourceRoot(QIX_SOURCE_DIR "/Resources");
    FileUtils::getInstance()->setSearchPaths({"Csb", "Fnt", "Public"});
    for (const char* layout : {"AnimalGameLayer.csb", "BenzGameLayer.csb"}) {
        Node* root = CSLoader::createNode(layout);
        ASSERT_NE(root, nullptr) << layout;
        scene->addChild(root);
        wheel::ChipCheckBoxes chips;
        chips.attach(root, nullptr);
        for (int i = 0; i < wheel::ChipCheckBoxes::kChips; ++i)
            chips.setValue(i, 1000.0f * static_cast<float>(i + 1));
        harness->step();
        for (int i = 0; i < wheel::ChipCheckBoxes::kChips; ++i) {
            ASSERT_NE(chips.box(i), nullptr) << layout << " chip " << i;
            auto* picture = dynamic_cast<Sprite*>(chips.box(i)->getVirtualRenderer());
            ASSERT_TRUE(picture && picture->isPlaceholder()) << layout << " chip " << i;
            EXPECT_EQ(picture->placeholderLettering(), Lettering::CaptionAtTop) << layout << " chip " << i;
        }
        root->removeFromParent();
    }
    // A chip flown onto a Benz area carries its value too.
    Benz::BenzBet* bet = Benz::BenzBet::create(1);
    ASSERT_NE(bet, nullptr);
    bet->setValue(100);
    scene->addChild(bet);
    harness->step();
    auto* flown = dynamic_cast<Sprite*>(bet->getLabel() ? bet->getLabel()->getParent() : nullptr);
    ASSERT_TRUE(flown && flown->isPlaceholder()) << "the value lies on the chip";
    EXPECT_NE(flown->placeholderLettering(), Lettering::Whole);
    CSLoader::destroyInstance();
    FileUtils::destroyInstance();
}

} // namespace
