// The slot panel's buttons by mode and by the slot's state, headless without a server.
#include "ShuihuDelegateFixture.h"

#include "common/PublicUI/UIWaiting.h"

#include "Shuihu/ShuihuLayer.h"
#include "Shuihu/UIShuihuNode.h"
#include "2d/Scene.h"
#include "2d/SpriteFrame.h"
#include "2d/SpriteFrameCache.h"
#include "editor/CSLoader.h"
#include "platform/HeadlessHarness.h"
#include "ui/Button.h"
#include "ui/Text.h"

#include <memory>

using namespace cocos2d;

// Taps the slot panel's buttons and checks what that does to the player's numbers, the labels and
// the messages sent, with no server behind it. A button's meaning depends on the mode: button 1
// steps the bet level when idle but asks for a double-up at half the win when a win is waiting.
// SetUp() builds the delegate on the recording scene and the slot on the delegate. Tests then set
// modes and player values directly instead of waiting for replies, and read the outcome through
// label(), player() and sent().
class ShuihuPanelTest : public ShuihuDelegateFixture {
protected:
    void SetUp() override
    {
        ShuihuDelegateFixture::SetUp();
        harness = std::make_unique<HeadlessHarness>();
        FileUtils::getInstance()->setSearchPaths({"Csb", "Fnt", "Public"});
        delegate = std::make_unique<SHuGameDelegate>(&scene);
        Scene* s = Scene::create();
        slot = ShuihuLayer::create(nullptr, delegate.get());
        s->addChild(slot);
        harness->runScene(s);
        harness->step();
        // More than the dearest bet, 5 * 9 = 45, so credits do not limit the bet-level test.
        player()->setGoldAndCredits(100);
    }
    void TearDown() override
    {
        // The slot was created with the delegate's raw pointer, so the harness running it goes
        // before the delegate.
        harness.reset();
        delegate.reset();
        CSLoader::destroyInstance();
        SpriteFrameCache::destroyInstance();
        ShuihuDelegateFixture::TearDown();
    }
    ShuihuPlayerInfo* player() { return delegate->getPlayerInfo(); }
    UIShuihuNode* panel() { return slot->getPanel(); }
    void tap(int tag)
    {
        Node* button = panel()->getUiNode()->getChildByTag(tag);
        // A failure here ends only this helper; the calling test goes on.
        ASSERT_NE(button, nullptr);
        harness->tap(button->convertToWorldSpaceAR(Vec2::ZERO));
        harness->step();
    }
    std::string label(const char* name)
    {
        return dynamic_cast<ui::Text*>(panel()->getUiNode()->getChildByName(name))->getString();
    }

    RecordingShuihuScene scene;
    std::unique_ptr<HeadlessHarness> harness;
    std::unique_ptr<SHuGameDelegate> delegate;
    ShuihuLayer* slot = nullptr;
};

TEST_F(ShuihuPanelTest, BetLevelsInTheIdleMode)
{
    // The level starts at 1 and wraps after 5, so five taps go 2, 3, 4, 5, 1.
    for (int i = 0; i < 5; ++i)
        tap(UIShuihuNode::kOp1);
    EXPECT_EQ(label("Text_yazhu"), "1");
    EXPECT_EQ(label("Text_zongyazhu"), "9");
    tap(UIShuihuNode::kOp1);
    EXPECT_EQ(player()->getBetLevel(), 2);
    // Button 2 jumps straight to the highest level, whose total is 5 * 9 = 45.
    tap(UIShuihuNode::kOp2);
    EXPECT_EQ(player()->getBetLevel(), 5);
    EXPECT_EQ(label("Text_zongyazhu"), "45");
    tap(UIShuihuNode::kReplay); // idle: replays the (empty) last display, sends nothing
    EXPECT_TRUE(sent().empty());
}

TEST_F(ShuihuPanelTest, ASpinNeedsTheTotalBetInCredits)
{
    // Exactly the price of a level 1 spin, 1 * 9, so the first tap just passes and the second
    // finds 0.
    player()->setGoldAndCredits(9);
    tap(UIShuihuNode::kOp4);
    EXPECT_EQ(sent(), (std::vector<std::string>{"!^^!10@1&9$$"}));
    // The bet is taken off when the spin is sent, without waiting for the reply.
    EXPECT_EQ(label("Text_xiazhue"), "0");
    EXPECT_EQ(player()->getGold(), 0);
    // The reply never comes here: take the waiting indicator off and try again with nothing left.
    UIWaiting::hide(slot);
    tap(UIShuihuNode::kOp4);
    EXPECT_EQ(sent().size(), 1u);
    EXPECT_NE(slot->getChildByTag(50000), nullptr) << "the warning";
}

TEST_F(ShuihuPanelTest, ButtonsWhileSpinningAndInTheWinMode)
{
    panel()->setAuto(true);
    panel()->setMode(UIShuihuNode::kSpinning);
    EXPECT_FALSE(panel()->getOpButton(1)->isVisible());
    EXPECT_FALSE(panel()->getOpButton(2)->isVisible());
    // Buttons 3 and 4 stay in place while spinning, so the picture's name tells which role each
    // has.
    auto frame = [this](int op) {
        return dynamic_cast<ui::Button*>(panel()->getOpButton(op))->getNormalTextureName();
    };
    EXPECT_EQ(frame(3), "Shuihu/Public/btn/BtAutoPlayh_u.png");
    EXPECT_EQ(frame(4), "Shuihu/Public/btn/BtPause_u.png");

    panel()->setMode(UIShuihuNode::kWinWaiting);
    EXPECT_EQ(frame(1), "Shuihu/Public/btn/Btbanbibei_u.png");
    // These values separate the stakes: half the win is 30, within the 100 gold, while double is
    // 120 and above it.
    player()->setLastWin(60);
    player()->setGold(100);
    // Bonus games waiting: no double-up.
    player()->setMaliGames(1);
    // Half the win is affordable, so only the waiting bonus game holds this tap back.
    tap(UIShuihuNode::kOp1);
    EXPECT_TRUE(sent().empty());
    player()->setMaliGames(0);
    // Double above the gold: the multiple is set, nothing is sent.
    tap(UIShuihuNode::kOp2);
    EXPECT_TRUE(sent().empty());
    EXPECT_FLOAT_EQ(player()->getUpMultiple(), 2.0f);
    tap(UIShuihuNode::kOp1);
    // The refused double left its multiple at 2; an accepted choice overwrites it.
    EXPECT_FLOAT_EQ(player()->getUpMultiple(), 0.5f);
    // Comparing the whole list also confirms that the two refused taps added no message.
    EXPECT_EQ(sent(), (std::vector<std::string>{"!^^!7@bibei$$"}));
    EXPECT_EQ(player()->getBetLevel(), 1) << "the level does not change in the win mode";
    // Idle with a win waiting: start takes the score.
    tap(UIShuihuNode::kOp4);
    EXPECT_EQ(panel()->getMode(), UIShuihuNode::kIdle);
    EXPECT_EQ(label("Text_defen"), "0");
}
