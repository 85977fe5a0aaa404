// The table's nodes headless with stepped time: the seat clock, the hands and their effects, the
// deal, the result panel and the scene's lifetime.
#include "NN/NNGameScene.h"
#include "NN/NNQuietSceneCallback.h"
#include "YE/YEGameScene.h"
#include "2d/ProgressTimer.h"
#include "2d/Scene.h"
#include "2d/SpriteFrameCache.h"
#include "base/Random.h"
#include "GameHall/PlatformInfo.h"
#include "common/Cards/CardImages.h"
#include "common/NodeHelpers.h"
#include "base/ccLog.h"
#include "common/CocosNet/CCMessage.h"
#include "common/CocosNet/CCSocketServer.h"
#include "common/PublicUI/UIDialog.h"
#include "common/PublicUI/UIWarning.h"
#include "common/SoundPlayer.h"
#include "common/TextTable.h"
#include "editor/ActionTimeline.h"
#include "editor/CSLoader.h"
#include "platform/FileUtils.h"
#include "platform/HeadlessHarness.h"
#include "support/HeadlessTableFixture.h"
#include "support/NodeCount.h"
#include "ui/ListView.h"

#include "renderer/MissingArt.h"
#include "ui/ImageView.h"

#include <gtest/gtest.h>

#include <memory>

using namespace cocos2d;

namespace {

class GrabNodesTest : public HeadlessTableFixture {
protected:
    GrabNodesTest() : HeadlessTableFixture("QIX_GRAB_PNG_DIR") {}
    void SetUp() override
    {
        HeadlessTableFixture::SetUp();
        scene = Scene::create();
        harness->runScene(scene);
        harness->step();
    }
    // The scene keeps the node alive: create() hands out an autoreleased node, which would be
    // freed after the frame if nothing retained it.
    template <class T> T* add(T* node)
    {
        scene->addChild(node);
        return node;
    }

    Scene* scene = nullptr;
};

TEST_F(GrabNodesTest, SeatClockColoursTicksAndHidesAsTheTimeRunsOut)
{
    auto* seat = add(NNUIPlayerNode::create());
    seat->startClock(10, true);
    EXPECT_TRUE(seat->getRing()->isVisible());
    // Half of the 10 seconds is gone here and the green is 145; after 3 more, with 2 left, it is
    // 45. The last advance passes the end at 10.5 seconds, where the ring must hide by itself.
    harness->advance(5.0f, 0.25f);
    EXPECT_EQ(seat->getRing()->getColor().g, 145);
    harness->advance(3.0f, 0.25f);
    EXPECT_EQ(seat->getRing()->getColor().g, 45);
    harness->advance(2.5f, 0.25f);
    EXPECT_FALSE(seat->isCounting());
    EXPECT_FALSE(seat->getRing()->isVisible());
    seat->stopClock(); // stopped already: nothing happens
    EXPECT_FALSE(seat->getRing()->isVisible());

    // The prompts: a flash stands in the name's place for 2.5 s and goes when the name comes back;
    // offline stays at full opacity in the name's place; back online shows the name again; other
    // kinds do nothing; a reset brings back a name a prompt hid.
    seat->setNickName("阿强");
    seat->showPrompt(0);
    harness->step();
    Node* name = findNode(seat, "Text_id");
    EXPECT_FALSE(name->isVisible());
    EXPECT_TRUE(seat->getPrompt()->isVisible());
    // 2.6 seconds in frame-sized steps go just past the 2.5 of the flash, so the name must be back
    // without another call.
    harness->advance(2.6f, 1.0f / 60);
    EXPECT_TRUE(name->isVisible());
    EXPECT_FALSE(seat->getPrompt()->isVisible());
    seat->showPrompt(2);
    EXPECT_TRUE(seat->getPrompt()->isVisible());
    EXPECT_EQ(seat->getPrompt()->getOpacity(), 255);
    EXPECT_FALSE(name->isVisible());
    // Kind 5 is none of the known prompts, so the offline prompt of kind 2 must stay up; kind 3 is
    // the one that takes it down.
    seat->showPrompt(5);
    EXPECT_TRUE(seat->getPrompt()->isVisible());
    seat->showPrompt(3);
    EXPECT_FALSE(seat->getPrompt()->isVisible());
    EXPECT_TRUE(name->isVisible());
    seat->showPrompt(2);
    seat->reset();
    EXPECT_TRUE(name->isVisible());
    seat->setNickName("阿强");
    EXPECT_EQ(seat->getNickName(), "阿强");
}

TEST_F(GrabNodesTest, HandNodesShowTheirEffectsAndKeepFacesOverAReset)
{
    auto* plain = add(NNHandCardNode::create());
    EXPECT_FALSE(plain->getCardSprite(0)->isVisible());
    plain->showNoNiu(true);
    plain->showNoNiu(true);
    EXPECT_TRUE(plain->getNoNiuEffect().isVisible());
    // A face set before a reset must outlast it: reset hides the effect but keeps card 2 on
    // picture 30, so showing it again needs no second setCard.
    plain->setCard(2, 30);
    plain->reset();
    EXPECT_FALSE(plain->getNoNiuEffect().isVisible());
    plain->setCardVisible(2, true);
    EXPECT_EQ(dynamic_cast<Sprite*>(plain->getCardSprite(2))->getSpriteFrame()->getName(), CARD_IMAGES[30]);
    plain->setCard(1, 99); // outside the table: the back
    EXPECT_EQ(dynamic_cast<Sprite*>(plain->getCardSprite(1))->getSpriteFrame()->getName(), CARD_IMAGES[0]);
    EXPECT_EQ(plain->getCardSprite(5), nullptr);

    auto* niu = add(NNHandCardNode2::create());
    EXPECT_TRUE(niu->getCardSprite(0)->isVisible()) << "not reset at creation";
    // Type 11 plays the golden effect, type 10 the common one with the type's picture put on its
    // niuji sprite. An unknown type such as 15 must leave neither showing.
    niu->showNiuType(11);
    EXPECT_TRUE(niu->getGoldenEffect().isVisible());
    EXPECT_FALSE(niu->getNiuEffect().isVisible());
    niu->showNiuType(10);
    EXPECT_TRUE(niu->getNiuEffect().isVisible());
    EXPECT_EQ(dynamic_cast<Sprite*>(findNode(niu->getNiuEffect().node, "niuji"))->getSpriteFrame()->getName(), "Niuniu/niuniu_niu.png");
    niu->showNiuType(15);
    EXPECT_FALSE(niu->getNiuEffect().isVisible());
    EXPECT_FALSE(niu->getGoldenEffect().isVisible());

    auto* ye = add(YEHandCardNode::create());
    // The hand type picks one of three effects: 12 uses effect 2, and 10 uses effect 0, whose
    // jidian sprite takes the picture of the type. Switching it off must hide all three.
    ye->setHandType(12);
    EXPECT_TRUE(ye->getEffect(2).isVisible());
    EXPECT_FALSE(ye->getEffect(1).isVisible());
    ye->setHandType(10);
    EXPECT_TRUE(ye->getEffect(0).isVisible());
    EXPECT_EQ(dynamic_cast<Sprite*>(findNode(ye->getEffect(0).node, "jidian"))->getSpriteFrame()->getName(), "Yeyeye/sangong_px_010.png");
    ye->showHandType(false);
    for (int i = 0; i < 3; ++i)
        EXPECT_FALSE(ye->getEffect(i).isVisible());
    EXPECT_EQ(ye->getCardSprite(3), nullptr);
}

TEST_F(GrabNodesTest, DealShowsEachCardAtItsTimeAndRevealsTheTargetWhenItLands)
{
    auto* layer = add(NNUIOutCardLayer::create());
    auto* hand = add(NNHandCardNode::create());
    hand->setPosition(Vec2(300, 100));
    layer->setOutCardPos(Vec2(568, 330));
    for (int i = 0; i < 5; ++i)
        layer->addTarget(hand->getCardSprite(i));
    layer->addTarget(hand->getCardSprite(0)); // twice: two flights
    // Starting takes the whole queue: all six flying cards become children of the layer at once
    // and wait for their turn, and each goes away when it lands.
    layer->startDeal();
    EXPECT_EQ(layer->queued(), 0u);
    EXPECT_EQ(layer->getChildrenCount(), 6u);
    // The steps stop at 0.12 and 0.20 seconds, on either side of the first landing at 0.14 and
    // still ahead of the second at 0.28.
    harness->advance(0.12f, 0.01f);
    EXPECT_FALSE(hand->getCardSprite(0)->isVisible());
    harness->advance(0.08f, 0.01f);
    EXPECT_TRUE(hand->getCardSprite(0)->isVisible()) << "card 0 lands at 0.14 s";
    EXPECT_FALSE(hand->getCardSprite(1)->isVisible()) << "card 1 lands at 0.28 s";
    harness->advance(0.7f, 0.01f);
    EXPECT_EQ(layer->getChildrenCount(), 0u) << "the last of six lands at 0.84 s";
    layer->startDeal(); // nothing queued: nothing flies
    EXPECT_EQ(layer->getChildrenCount(), 0u);
    // Card n lands at 0.14 * (n + 1) seconds and leaves 0.04 before that. Index 24 is the last of
    // five hands of five cards, 25 * 0.14 = 3.5; index 14 is the last of five hands of three, 15 *
    // 0.14 = 2.1.
    EXPECT_FLOAT_EQ(kGrabDealTiming.landTime(24), 3.5f);
    EXPECT_FLOAT_EQ(kGrabDealTiming.landTime(14), 2.1f);
    EXPECT_NEAR(kGrabDealTiming.leaveTime(24), 3.46f, 1e-5);
}

TEST_F(GrabNodesTest, ResultPanelFillsItsColumnsDragsOnceAndClears)
{
    auto* result = add(NNUIResultLayer::create());
    auto fill = [result] {
        result->setNicknames({"me", "B"});
        result->setBankers({false, true});
        result->setHandTypes({11, 0});
        result->setWins({true, false});
        result->setBets({0, 12.5f});
        result->setCoins({12.5f, -3});
    };
    fill();
    for (int c = 0; c < GrabResultLayer::COLUMNS; ++c)
        EXPECT_EQ(result->getList(static_cast<GrabResultLayer::Column>(c))->getItems().size(), 2u) << c;
    EXPECT_EQ(result->columnTexts(GrabResultLayer::HAND_TYPE), (std::vector<std::string>{"金牛", "无牛"}));
    // A stake of 0 is written as a single space and not as 0; the row still exists, so the columns
    // stay level.
    EXPECT_EQ(result->columnTexts(GrabResultLayer::STAKE), (std::vector<std::string>{" ", "12.5"}));
    EXPECT_EQ(result->columnTexts(GrabResultLayer::COIN), (std::vector<std::string>{"12.5", "-3"}));
    // The row that did not win says so; the null flag would read "not banker" there.
    auto* lost = dynamic_cast<ui::ImageView*>(result->getList(GrabResultLayer::WIN)->getItems().at(1));
    ASSERT_NE(lost, nullptr);
    EXPECT_EQ(missingart::captionFor(lost->getTextureName()), "负");

    // Registered twice without a reset, the panel still follows the finger exactly once.
    result->registerTouch();
    result->setVisible(true);
    result->showResult();
    harness->advance(0.7f, 1.0f / 60);
    EXPECT_TRUE(result->getList(GrabResultLayer::NICKNAME)->isVisible());
    // The panel moves by the finger's change. Were two listeners active, the same drag would move
    // it by (80, -60) instead of (40, -30).
    Vec2 start = result->getPanel()->getPosition();
    harness->drag(start, start + Vec2(40, -30));
    EXPECT_EQ(result->getPanel()->getPosition(), start + Vec2(40, -30));
    harness->drag(Vec2(5, 5), Vec2(60, 60)); // outside the panel: no drag
    EXPECT_EQ(result->getPanel()->getPosition(), start + Vec2(40, -30));

    result->hideResult();
    harness->advance(0.4f, 1.0f / 60);
    EXPECT_EQ(result->getList(GrabResultLayer::NICKNAME)->getItems().size(), 0u);
    EXPECT_EQ(result->getPanel()->getPosition(), result->getStartPosition());
    EXPECT_EQ(result->getTouchListener(), nullptr);
    fill();
    EXPECT_EQ(result->getList(GrabResultLayer::WIN)->getItems().size(), 2u) << "the templates stay usable";

    auto* sangong = add(YEUIResultLayer::create());
    // Types 0 and 20 have no text, but each still gets an empty row, so the entries stay in line
    // with the other columns.
    sangong->setHandTypes({10, 11, 0, 20});
    EXPECT_EQ(sangong->columnTexts(GrabResultLayer::HAND_TYPE),
              (std::vector<std::string>{TextTable::getInstance()->getString("yeyeye_10dian"),
                                        TextTable::getInstance()->getString("yeyeye_yeyeye"), "", ""}));
}

TEST_F(GrabNodesTest, EveryResultReplacesTheLastAndAListShowsAtMostOneRowPerSeat)
{
    auto* result = add(NNUIResultLayer::create());
    // Fills the six columns and then opens the panel, with no hideResult in between, so each call
    // has to clear what the last one left.
    auto show = [result](size_t rows) {
        result->setNicknames(std::vector<std::string>(rows, "阿强"));
        result->setBankers(std::vector<bool>(rows, false));
        result->setHandTypes(std::vector<int>(rows, 7));
        result->setWins(std::vector<bool>(rows, true));
        result->setBets(std::vector<float>(rows, 2));
        result->setCoins(std::vector<float>(rows, 4));
        result->registerTouch();
        result->setVisible(true);
        result->showResult();
    };
    show(4);
    harness->advance(0.7f, 1.0f / 60);
    const int once = countNodes(result);
    // With one frame between them, each result arrives well before the 0.7 seconds given to a
    // single one above. A row left behind by any of the 200 would raise the node count above that
    // of one result.
    for (int n = 0; n < 200; ++n) {
        show(4);
        harness->step();
    }
    harness->advance(0.7f, 1.0f / 60);
    EXPECT_EQ(countNodes(result), once) << "200 results show what one does";
    show(9);
    for (int c = 0; c < GrabResultLayer::COLUMNS; ++c)
        EXPECT_EQ(result->getList(static_cast<GrabResultLayer::Column>(c))->getItems().size(), 5u) << c;

    // A result right after a close keeps its rows: the close's late clearing is cancelled.
    result->hideResult();
    // The clearing set off by hideResult would be due within 0.4 seconds, so waiting 0.7 would
    // catch it wiping these three rows.
    show(3);
    harness->advance(0.7f, 1.0f / 60);
    EXPECT_EQ(result->columnTexts(GrabResultLayer::NICKNAME).size(), 3u);
    EXPECT_TRUE(result->getList(GrabResultLayer::NICKNAME)->isVisible());
}

TEST_F(GrabNodesTest, BetsInAFloodFlyOneChipASeatAtATime)
{
    auto* seat = add(NNUIPlayerNode::create());
    const int idle = countNodes(seat);
    // No frame passes between the bets, so an earlier chip has no chance to land; each call must
    // remove the one before it or the count would rise by 200.
    for (int bet = 0; bet < 200; ++bet)
        seat->flyChip(Vec2(300, 200));
    EXPECT_EQ(countNodes(seat), idle + 1) << "the latest bet's chip flies alone";
    harness->advance(0.5f, 1.0f / 60);
    EXPECT_EQ(countNodes(seat), idle) << "and lands";
}

// Records the continue button's call.
class RegroupCounter : public NNQuietSceneCallback {
public:
    int regroups = 0;
    void onRegroup() override { ++regroups; }
};

TEST_F(GrabNodesTest, ContinueAsksForTheNextHandOnlyWhenTheTouchEndsOnIt)
{
    RegroupCounter counter;
    auto* result = add(NNUIResultLayer::create());
    result->setCallback(&counter);
    // The zero vector stands for the button's anchor point, so the touch lands on the button
    // wherever the panel lies. Moving 300 by 200 away before the release takes it off the button,
    // and that must not count.
    Vec2 button = result->getContinueButton()->convertToWorldSpaceAR(Vec2::ZERO);
    harness->touchBegan(button);
    harness->touchMoved(button + Vec2(300, 200));
    harness->touchEnded(button + Vec2(300, 200));
    EXPECT_EQ(counter.regroups, 0);
    harness->tap(button);
    EXPECT_EQ(counter.regroups, 1);
}

TEST_F(GrabNodesTest, ATableBuildsEveryNodeAndItsDelegateDiesWithIt)
{
    // Nothing listens on port 1 of the loopback address: the connection fails and warns.
    PlatformInfo::getInstance()->setIp("127.0.0.1");
    PlatformInfo::getInstance()->setPort(1);
    for (int draw : {1, 0}) {
        logLines.clear();
        // The draw has to be fixed before create(), since the table picks its music while it is
        // built: 1 gives ye_bg1 and 0 gives ye_bg2.
        forceRandomValue(draw);
        auto* table = YEGameScene::create();
        scene->addChild(table);
        EXPECT_TRUE(logged(draw == 1 ? "Sound/yeyeye/ye_bg1.mp3" : "Sound/yeyeye/ye_bg2.mp3")) << draw;
        EXPECT_NE(table->getChipNode(), nullptr);
        EXPECT_FALSE(table->getGroupingHint()->isVisible());
        EXPECT_FALSE(table->getResultLayer()->isVisible());
        for (int v = 0; v < 5; ++v)
            EXPECT_NE(table->getHandNode(v), nullptr);
        EXPECT_EQ(CCSocketServer::getInstance()->getDelegate(), table->getDelegate());
        // The scene held the table, so removing it and stepping once destroys it together with its
        // delegate. The socket is one shared object and would be left pointing at freed memory if
        // its delegate pointer were not cleared on the way.
        table->removeFromParent();
        harness->step();
        EXPECT_EQ(CCSocketServer::getInstance()->getDelegate(), nullptr) << "a report afterwards reaches nobody";
    }
    PlatformInfo::destroyInstance();
}

TEST_F(GrabNodesTest, TheBackKeyAsksOnceAndLeavingRunsOnce)
{
    PlatformInfo::getInstance()->setIp("127.0.0.1");
    PlatformInfo::getInstance()->setPort(1);
    auto* table = NNGameScene::create();
    scene->addChild(table);
    harness->step();
    int warnings = 0;
    // The failed connection may have put up a warning by now, so those present are counted and the
    // test compares with that number later rather than with none.
    for (Node* child : table->getChildren())
        warnings += dynamic_cast<UIWarning*>(child) ? 1 : 0;
    harness->key(EventKeyboard::KeyCode::KEY_ESCAPE);
    harness->key(EventKeyboard::KeyCode::KEY_ESCAPE);
    int dialogs = 0;
    for (Node* child : table->getChildren())
        dialogs += dynamic_cast<UIDialog*>(child) ? 1 : 0;
    EXPECT_EQ(dialogs, 1) << "a second press reuses the open question";
    // Leaving works once: the second call must send no second leave message, and the table must
    // remember that it is going when a warning comes later.
    table->exitGame(nullptr);
    table->exitGame(nullptr);
    EXPECT_EQ(sentCount("!^^!8@$$"), 1);
    // The lost connection that leaving reports shows nothing more.
    table->showWarning("Disconnect", true);
    int after = 0;
    for (Node* child : table->getChildren())
        after += dynamic_cast<UIWarning*>(child) ? 1 : 0;
    EXPECT_EQ(after, warnings);
    PlatformInfo::destroyInstance();
}

} // namespace
