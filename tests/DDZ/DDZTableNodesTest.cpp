// The table's smaller nodes on the headless engine: operator panel, clock, seat ring, played
// cards, settlement rows and the voice and tip tables.
#include "CocosNet/NetSettingsFixture.h"

#include "2d/ProgressTimer.h"
#include "2d/Scene.h"
#include "DDZ/DDZAutoNode.h"
#include "DDZ/DDZOperatorNode.h"
#include "DDZ/DDZPokerCard.h"
#include "renderer/Texture2D.h"
#include "DDZ/DDZSeatNodes.h"
#include "DDZ/DDZTableEffects.h"
#include "DDZ/DDZUIResultLayer.h"
#include "base/EventDispatcher.h"
#include "base/EventListenerCustom.h"
#include "platform/FileUtils.h"
#include "platform/HeadlessHarness.h"
#include "ui/Button.h"
#include "ui/Helper.h"
#include "ui/ListView.h"
#include "ui/Text.h"

#include <cstdlib>
#include <string>

#include <gtest/gtest.h>

using namespace cocos2d;

namespace {

// Drives the table's smaller nodes without a window and checks what a player would see of them.
// SetUp runs an empty scene; a test then creates one node, calls its methods, lets simulated time
// pass through the harness and reads the node's state back. The time at a check is the sum of the
// advances before it, so inserting one shifts the checks after it. The last test needs no scene,
// because it only looks up sounds and pictures by number.
class DDZTableNodesTest : public NetSettingsFixture {
protected:
    void SetUp() override
    {
        NetSettingsFixture::SetUp();
        FileUtils::getInstance()->setSearchPaths({"Csb", "Fnt", "Public"});
        scene = Scene::create();
        harness.runScene(scene);
        harness.step();
    }

    HeadlessHarness harness;
    Scene* scene = nullptr;
};

TEST_F(DDZTableNodesTest, OperatorPanelOffersOnlyWhatTheTurnAllows)
{
    DDZOperatorNode* panel = DDZOperatorNode::create();
    scene->addChild(panel);
    // The cases below call straight through getButton, so a missing button has to end the test
    // here.
    for (int tag = 101; tag <= 109; ++tag)
        ASSERT_NE(panel->getButton(tag), nullptr) << tag;
    // The rows share one panel and run in this order, so they also show that showPanel undoes an
    // earlier row: mode 3 switches 108 off at value 1 and on again at value 0. In mode 1 the value
    // 2 leaves 103 usable while 101 and 102 are not.
    const struct {
        int mode, value, tag;
        bool usable;
    } cases[] = {{1, 0, 101, true}, {1, 0, 102, true}, {1, 1, 101, false}, {1, 1, 102, true},
                 {1, 2, 101, false}, {1, 2, 102, false}, {1, 2, 103, true}, {3, 1, 108, false},
                 {3, 0, 108, true}};
    for (const auto& c : cases) {
        panel->showPanel(c.mode, c.value);
        EXPECT_EQ(panel->getButton(c.tag)->isEnabled(), c.usable) << c.mode << " " << c.value << " " << c.tag;
        EXPECT_EQ(panel->getButton(c.tag)->isBright(), c.usable);
        EXPECT_TRUE(panel->getButton(c.tag)->getParent()->isVisible());
    }
    panel->showPanel(2, -1);
    EXPECT_FALSE(panel->getButton(101)->getParent()->isVisible());
    EXPECT_TRUE(panel->getButton(105)->getParent()->isVisible());

    int closeEvents = 0;
    auto* listener = EventListenerCustom::create(DDZOperatorNode::kCloseChipEvent, [&](EventCustom*) { ++closeEvents; });
    // A listener with a fixed priority is tied to no node, so no node's end removes it. The
    // priority must not be 0, which cocos2d reserves for scene graph listeners.
    scene->getEventDispatcher()->addEventListenerWithFixedPriority(listener, 1);
    // No time passes between the two calls, so the second meets a running slide. Had it been
    // queued or obeyed, the panel would not rest at its shown position with no event counted.
    panel->slidePanel(true);
    panel->slidePanel(false);   // dropped: a slide is running
    harness.advance(0.4f);
    EXPECT_TRUE(panel->isVisible());
    EXPECT_EQ(panel->getPosition(), DDZOperatorNode::kShownPosition);
    EXPECT_EQ(closeEvents, 0);
    panel->slidePanel(false);
    harness.advance(0.4f);
    EXPECT_FALSE(panel->isVisible());
    EXPECT_EQ(closeEvents, 1);
    // The callback writes to closeEvents on this stack frame, so it has to go before the test
    // returns.
    scene->getEventDispatcher()->removeEventListener(listener);
}

TEST_F(DDZTableNodesTest, ClockCountsDownAndHides)
{
    DDZClockNode* clock = DDZClockNode::create(scene);
    scene->addChild(clock);
    EXPECT_FALSE(clock->isVisible());
    clock->startClock(15);
    EXPECT_TRUE(clock->isVisible());
    EXPECT_EQ(clock->getShownText(), "15");
    // The first number does not last a full second: 14 shows within 0.12 s. Another 14 s lead to
    // 00 at 14.12 s, and the clock stays up for that number before it hides, by 15.12 s at the
    // latest.
    harness.advance(0.12f);
    EXPECT_EQ(clock->getShownText(), "14");
    harness.advance(14.0f);
    EXPECT_EQ(clock->getShownText(), "00");
    EXPECT_TRUE(clock->isVisible());
    harness.advance(1.0f);
    EXPECT_FALSE(clock->isVisible());
}

TEST_F(DDZTableNodesTest, SeatRingChangesColourAsTimeRunsOut)
{
    DDZPlayerNode* seat = DDZPlayerNode::create(false);
    scene->addChild(seat);
    seat->startTimer(20, 0);
    // Here "at" is the time since startTimer, not the wait for the row, so the loop advances by
    // the difference: 3 s, then 7, then 6. The 4.1 s after the loop then pass the end of the 20 s.
    const struct {
        float at;
        int red, green;
    } cases[] = {{3, 180, 255}, {10, -1, 145}, {16, -1, 45}};   // -1: not looked at
    float now = 0;
    for (const auto& c : cases) {
        harness.advance(c.at - now, 0.01f);
        now = c.at;
        if (c.red >= 0) {
            EXPECT_NEAR(seat->getRed(), c.red, 3) << c.at;
        }
        EXPECT_NEAR(seat->getGreen(), c.green, 3) << c.at;
        EXPECT_TRUE(seat->getRing()->isVisible());
    }
    harness.advance(4.1f, 0.01f);
    EXPECT_FALSE(seat->getRing()->isVisible());

    // The second call must not add a light beside the first, or repeated warnings would pile up
    // children.
    seat->showCardWarning();
    seat->showCardWarning();
    ASSERT_NE(seat->getWarningNode(), nullptr);
    EXPECT_EQ(seat->getWarningNode()->getChildrenCount(), 1u) << "one alarm light, restarted";
    seat->setOnline(false);
    EXPECT_TRUE(seat->getMaskSprite()->isVisible());
    EXPECT_TRUE(seat->getResultSprite()->isVisible()) << "the offline bubble";
    seat->setOnline(true);
    EXPECT_FALSE(seat->getMaskSprite()->isVisible());
    seat->resetPlayer();
    EXPECT_EQ(seat->getWarningNode()->getChildrenCount(), 0u);
}

TEST_F(DDZTableNodesTest, PlayedCardsWrapInRowsOfTwelveBesideASeat)
{
    DDZCardOutList* list = DDZCardOutList::create(1);
    std::vector<unsigned char> cards;
    // The high four bits run through 0 to 3 and the low ones through 1 to 13, so the fifteen codes
    // all differ: i = 0 gives 0x01, i = 13 gives 0x11 and i = 14 gives 0x22.
    for (int i = 0; i < 15; ++i)
        cards.push_back(static_cast<unsigned char>((i % 4) << 4 | (i % 13 + 1)));
    list->setOutCards(cards);
    const auto& sprites = list->getCardSprites();
    ASSERT_EQ(sprites.size(), 15u);
    // A played card counts with 0.6 of its width, and neighbours lie 25 apart. A full row of
    // twelve is therefore 11 * 25 + w = 275 + w wide, and the card at index 12 starts again at the
    // left, 70 lower. The list made with 0 does not wrap: fifteen cards take 14 gaps, 350 + w.
    const float w = sprites.at(0)->getContentSize().width * 0.6f;
    EXPECT_FLOAT_EQ(list->getContentSize().width, w + 275);
    EXPECT_FLOAT_EQ(sprites.at(11)->getPositionY(), 0);
    EXPECT_FLOAT_EQ(sprites.at(12)->getPositionY(), -70);
    EXPECT_FLOAT_EQ(sprites.at(12)->getPositionX(), sprites.at(0)->getPositionX());
    DDZCardOutList* centred = DDZCardOutList::create(0);
    centred->setOutCards(cards);
    EXPECT_FLOAT_EQ(centred->getContentSize().width, 14 * 25 + w);
    centred->clearOutCards();
    EXPECT_EQ(centred->getChildrenCount(), 0u);
}

TEST_F(DDZTableNodesTest, SettlementRowsShowTheRecords)
{
    DDZUIResultLayer* layer = DDZUIResultLayer::create(nullptr);
    scene->addChild(layer);
    layer->setLandlordMarks({false, true, false});
    ui::ListView* marks = layer->getList(0);
    ASSERT_NE(marks, nullptr);
    EXPECT_FALSE(marks->getChildByTag(100)->isVisible());
    EXPECT_TRUE(marks->getChildByTag(101)->isVisible());
    layer->setCoinResults({-120, 60, 12.5f});
    layer->setDoubleMarks({true, false, false});
    layer->setNicknameNumbers({10001, 20001, 20002});
    // Fits only lists whose rows are ui::Text themselves, as 1, 3 and 4 are here: the cast gives
    // nullptr for another kind of row, and its result is used at once.
    const auto rowText = [&](int list, int row) {
        return dynamic_cast<ui::Text*>(layer->getList(list)->getItem(row))->getString();
    };
    EXPECT_EQ(rowText(4, 0), "-120");
    EXPECT_EQ(rowText(4, 2), "12.5");
    EXPECT_EQ(rowText(3, 0), "2");
    EXPECT_EQ(rowText(3, 1), "1");
    EXPECT_EQ(rowText(1, 2), "20002");
    // Two marks make two rows although the other setters got three entries: the list follows its
    // input.
    layer->setWinMarks({true, false});
    EXPECT_EQ(layer->getList(2)->getItems().size(), 2u);
    ASSERT_NE(layer->getContinueButton(), nullptr);
    EXPECT_TRUE(layer->getContinueButton()->isVisible());
}

TEST_F(DDZTableNodesTest, CancelShadeBlocksTouchesBelow)
{
    ui::Button* below = ui::Button::create();
    below->setContentSize(Size(200, 100));
    below->setPosition(Vec2(568, 320));
    int pressed = 0;
    below->addTouchEventListener([&](Ref*, ui::Widget::TouchEventType type) {
        pressed += type == ui::Widget::TouchEventType::ENDED ? 1 : 0;
    });
    scene->addChild(below);
    harness.step();
    // This tap proves that the button can be hit at this point. Without it, an unchanged count
    // under the shade would also fit a button that never reacts.
    harness.tap(Vec2(568, 320));
    ASSERT_EQ(pressed, 1);
    scene->addChild(DDZCancelAuto::create(scene), 10);
    harness.step();
    harness.tap(Vec2(568, 320));
    EXPECT_EQ(pressed, 1);
}

TEST_F(DDZTableNodesTest, SettlementAndTrusteeshipPanelsLieOnTheScreen)
{
    // Where each backing panel must be drawn, in screen coordinates: the settlement panel round
    // the centre, the trusteeship shade along the bottom with its cancel button at its top.
    DDZUIResultLayer* result = DDZUIResultLayer::create(nullptr);
    scene->addChild(result);
    DDZAutoNode* trustee = DDZAutoNode::create(scene, nullptr);
    scene->addChild(trustee);
    harness.step();
    const struct {
        Node* owner;
        const char* name;
        Rect expected;
    } cases[] = {
        {result, "Panel_bg", Rect(208, 100, 720, 440)},
        {trustee, "Panel_layoutbg", Rect(0, 0, 1136, 276)},
        {trustee, "Button_cancleAuto", Rect(540, 208, 200, 64)},
    };
    for (const auto& c : cases) {
        Node* node = ui::Helper::seekNodeByName(c.owner, c.name);
        ASSERT_NE(node, nullptr) << c.name;
        // The zero point is the node's lower left corner whatever its anchor, so it can be
        // compared with a rectangle's origin.
        const Vec2 low = node->convertToWorldSpace(Vec2::ZERO);
        EXPECT_NEAR(low.x, c.expected.origin.x, 0.5f) << c.name;
        EXPECT_NEAR(low.y, c.expected.origin.y, 0.5f) << c.name;
        EXPECT_EQ(node->getContentSize(), c.expected.size) << c.name;
    }
}

namespace {

// Counts the shown pixels of a sprite's picture that are coloured (red, green and blue differ).
int colouredPixels(Sprite* sprite)
{
    // Only the sprite's own rectangle is walked, since a picture can be larger than the part
    // shown. The loops also stop at the picture's edge, so no byte beyond its data is read.
    const Image& image = sprite->getTexture()->getImage();
    const Rect& rect = sprite->getTextureRect();
    int coloured = 0;
    for (int y = static_cast<int>(rect.origin.y); y < static_cast<int>(rect.getMaxY()) && y < image.getHeight(); ++y)
        for (int x = static_cast<int>(rect.origin.x); x < static_cast<int>(rect.getMaxX()) && x < image.getWidth(); ++x) {
            // Four bytes make a pixel: in a picture 10 wide, pixel (3, 2) begins at byte (2 * 10 +
            // 3) * 4 = 92.
            const unsigned char* p = image.getData() + (static_cast<size_t>(y) * image.getWidth() + x) * 4;
            coloured += p[3] != 0 && (p[0] != p[1] || p[1] != p[2]);
        }
    return coloured;
}

} // namespace

TEST_F(DDZTableNodesTest, AGreyedCardKeepsItsSizeAndShapeAndComesBack)
{
    for (unsigned char code : {0x01, 0x11, 0x4F}) {
        DDZPokerCard* card = DDZPokerCard::create(code);
        ASSERT_NE(card, nullptr);
        scene->addChild(card);
        const Size size = card->getContentSize();
        const int coloured = colouredPixels(card);
        // This has to be a copy, since setGray changes the card's picture and the original pixels
        // are compared later.
        const Image before = card->getTexture()->getImage();
        card->setGray(true);
        EXPECT_EQ(card->getContentSize(), size);
        EXPECT_EQ(colouredPixels(card), 0) << std::hex << int(code);
        const Image& grey = card->getTexture()->getImage();
        ASSERT_EQ(grey.getWidth(), static_cast<int>(card->getTextureRect().size.width));
        // Grey = 0.1 red + 0.6 green + 0.3 blue, alpha kept.
        const Rect& shown = DDZPokerCard::create(code)->getTextureRect();
        // One sample point stands for the card. The grey picture holds just this card, so it is
        // read from its own corner. In the original the point is offset by the rectangle of a
        // fresh card of the same code, because the greyed card's rectangle now belongs to the new
        // picture.
        const int px = grey.getWidth() / 2, py = grey.getHeight() / 3;
        const size_t sx = static_cast<size_t>(shown.origin.x) + px, sy = static_cast<size_t>(shown.origin.y) + py;
        const unsigned char* in = before.getData() + (sy * before.getWidth() + sx) * 4;
        const unsigned char* out = grey.getData() + (static_cast<size_t>(py) * grey.getWidth() + px) * 4;
        // A pixel of 200, 100, 50 gives 20 + 60 + 15 = 95; the tolerance of 1 leaves room for
        // rounding either way.
        EXPECT_NEAR(out[0], 0.1 * in[0] + 0.6 * in[1] + 0.3 * in[2], 1.0);
        EXPECT_EQ(out[3], in[3]);
        // Pictures are written only when the variable is set. The file name has the code in
        // decimal, so 0x4F becomes ddz-card-grey-79.png.
        if (const char* folder = std::getenv("QIX_FRAME_DIR")) {
            EXPECT_TRUE(grey.saveToFile(std::string(folder) + "/ddz-card-grey-" + std::to_string(code) + ".png"));
        }
        card->setGray(false);
        EXPECT_EQ(colouredPixels(card), coloured);
        EXPECT_EQ(card->getContentSize(), size);
    }
}

TEST(DDZTableEffectsTest, VoicesAndTipsByCode)
{
    // In these rows the clip number is one below the value from 3 to 14, while 15 gives 1. Types
    // 20 and 25 have no clip and give an empty name. A value out of range still gets a clip: 99
    // ends at 13 for type 1, and -7 at 1 for type 2.
    const struct {
        int type, value;
        const char* voice;
    } cases[] = {{1, 15, "dizhu/dan1.mp3"},   {1, 3, "dizhu/dan2.mp3"},      {1, 14, "dizhu/dan13.mp3"},
                 {1, 16, "dizhu/xiaowang.mp3"}, {1, 17, "dizhu/dawang.mp3"},  {2, 13, "dizhu/dui12.mp3"},
                 {7, 5, "dizhu/san4.mp3"},    {41, 17, "dizhu/huojian.mp3"}, {20, 5, ""},
                 {25, 5, ""},                 {1, 99, "dizhu/dan13.mp3"},    {2, -7, "dizhu/dui1.mp3"}};
    for (const auto& c : cases)
        EXPECT_EQ(ddzCardTypeVoice(c.type, c.value), c.voice) << c.type << " " << c.value;
    EXPECT_STREQ(ddzCallSound(7), "dizhu/pass.mp3");
    // A number without an entry gives nullptr, so a caller has to test the result before using it
    // as text.
    EXPECT_EQ(ddzCallSound(8), nullptr);
    EXPECT_STREQ(ddzPromptImage(8), "Public/gy_ts_diaoxian.png");
    EXPECT_EQ(ddzPromptImage(9), nullptr);
    EXPECT_EQ(ddzPromptImage(-1), nullptr);
    EXPECT_EQ(ddzTipImage(4), nullptr);
}

} // namespace
