// The scene around the parts: from the hall's room, the ranking and help panels, server texts,
// leaving, and the faults a server can cause.
#include "ShuihuSceneFixture.h"

#include "GameHall/GameHallScene.h"
#include "GameHall/LoadingScene.h"
#include "Shuihu/ShuihuPanels.h"
#include "2d/Sprite.h"
#include "common/PublicUI/UIDialog.h"
#include "common/PublicUI/UINotice.h"
#include "common/PublicUI/UIWaiting.h"
#include "common/PublicUI/UIWarning.h"
#include "renderer/TextureCache.h"
#include "base/Director.h"
#include "ui/Helper.h"
#include "ui/ImageView.h"
#include "ui/ListView.h"
#include "renderer/MissingArt.h"
#include "renderer/Texture2D.h"
#include "support/NodeBounds.h"
#include "ui/TextAtlas.h"

using namespace cocos2d;

class ShuihuSceneTest : public ShuihuSceneFixture {
protected:
    template <class T> std::vector<T*> children() const
    {
        std::vector<T*> found;
        if (game())
            for (Node* child : game()->getChildren())
                if (auto* t = dynamic_cast<T*>(child))
                    found.push_back(t);
        return found;
    }
    std::string warningText(UIWarning* warning) const
    {
        auto* text = dynamic_cast<ui::Text*>(ui::Helper::seekNodeByName(warning, "Text_context"));
        return text ? text->getString() : "<no text>";
    }
    bool inHall() const
    {
        Scene* scene = harness->runningScene();
        if (!scene)
            return false;
        for (Node* child : scene->getChildren())
            if (dynamic_cast<GameHallScene*>(child))
                return true;
        return false;
    }
    static std::vector<std::string> listTexts(ui::ListView* list)
    {
        std::vector<std::string> texts;
        for (ui::Widget* item : list->getItems())
            if (auto* text = dynamic_cast<ui::Text*>(item))
                texts.push_back(text->getString());
        return texts;
    }
};

TEST_F(ShuihuSceneTest, TheHallsRoomOpensTheSlotShowingTheIdleGrid)
{
    startPeer("");
    PlatformInfo::getInstance()->setGameType(8);
    harness->runScene(LoadingScene::createScene(8));
    ASSERT_TRUE(stepUntil([this] { return game() != nullptr && slot() != nullptr; }));
    // The reels show the delegate's idle grid before the server answers.
    ShuihuLineEvaluator* evaluator = delegate()->getEvaluator();
    EXPECT_EQ(evaluator->getPrizeTotal(), 0);
    for (int cell = 0; cell < 15; ++cell)
        EXPECT_EQ(slot()->getReel(cell)->getIcon(), evaluator->getCell(cell));
    for (int line = 1; line <= 9; ++line)
        EXPECT_FALSE(slot()->getLineSprite(line)->isVisible());
    EXPECT_EQ(label("Text_defen"), "0");
    EXPECT_EQ(label("Text_zongyazhu"), "9");
    EXPECT_EQ(slot()->getNotice()->getPosition(), Vec2(25, 610));
    // Every reel strip picture is made with the layer, before the first spin needs it.
    for (int strip = 1; strip <= 9; ++strip) {
        char name[48];
        std::snprintf(name, sizeof name, "Shuihu/Public/Common/Roll_%02d.png", strip);
        EXPECT_NE(Director::getInstance()->getTextureCache()->getTextureForKey(name), nullptr) << name;
    }
    ASSERT_TRUE(stepUntil([this] { return credits() == "5000"; }));
    finishPeer();
}

TEST_F(ShuihuSceneTest, RankingAndHelpPanels)
{
    startPeer("on 30 send 30@alice#1200.50#1700000000;bob#900#-5;carol#12#1699990000\n");
    enterSlot();
    tapTag(UIShuihuNode::kRank);
    EXPECT_EQ(sentCount("!^^!30@$$"), 1);
    ASSERT_TRUE(stepUntil([this] { return !children<ShuihuRankLayer>().empty(); }));
    ShuihuRankLayer* rank = children<ShuihuRankLayer>().front();
    EXPECT_EQ(listTexts(rank->getNameList()), (std::vector<std::string>{"alice", "bob", "carol"}));
    EXPECT_EQ(listTexts(rank->getGoldList()), (std::vector<std::string>{"1200.50", "900", "12"}));
    const std::vector<std::string> times = listTexts(rank->getTimeList());
    ASSERT_EQ(times.size(), 3u);
    EXPECT_EQ(times[1], "");
    EXPECT_NE(times[0], "");
    savePng("shuihu_ranking.png");
    // Taps under the panel reach nothing.
    tapOp(1);
    EXPECT_EQ(label("Text_yazhu"), "1");
    // Only the touch's end on the exit button closes it.
    Node* exit = ui::Helper::seekNodeByName(rank, "Button_exit");
    harness->touchBegan(exit->convertToWorldSpaceAR(Vec2::ZERO));
    harness->step();
    EXPECT_EQ(children<ShuihuRankLayer>().size(), 1u);
    harness->touchEnded(exit->convertToWorldSpaceAR(Vec2::ZERO));
    harness->step();
    EXPECT_TRUE(children<ShuihuRankLayer>().empty());
    tapOp(1);
    EXPECT_EQ(label("Text_yazhu"), "2");
    // Rankings that come while one is shown replace its rows: one panel, three rows.
    for (int i = 0; i < 3; ++i)
        delegate()->sendRankRequest();
    ASSERT_TRUE(waitForServer([this] { return receivedStarting("30@") == 4; }));
    harness->step();
    ASSERT_EQ(children<ShuihuRankLayer>().size(), 1u);
    EXPECT_EQ(listTexts(children<ShuihuRankLayer>().front()->getNameList()).size(), 3u);
    EXPECT_EQ(listTexts(children<ShuihuRankLayer>().front()->getTimeList()).size(), 3u);
    children<ShuihuRankLayer>().front()->removeFromParent();

    // Help twice: two layers; closing one leaves the other drawn.
    tapTag(UIShuihuNode::kHelp);
    ASSERT_EQ(children<ShuihuHelpLayer>().size(), 1u);
    game()->openHelp(); // the help covers the panel; a second one is stacked through the scene
    ASSERT_EQ(children<ShuihuHelpLayer>().size(), 2u);
    ShuihuHelpLayer* top = children<ShuihuHelpLayer>().back();
    ShuihuHelpLayer* under = children<ShuihuHelpLayer>().front();
    auto* page = dynamic_cast<ui::Widget*>(ui::Helper::seekNodeByName(under, "Image_help1"));
    ASSERT_NE(page, nullptr);
    // Without their art the help pages read as pages of the help, not as their file names.
    for (int i = 1; i <= 6; ++i) {
        const std::string name = "Image_help" + std::to_string(i);
        auto* image = dynamic_cast<ui::ImageView*>(ui::Helper::seekNodeByName(under, name));
        ASSERT_NE(image, nullptr) << name;
        auto* picture = dynamic_cast<Sprite*>(image->getVirtualRenderer());
        ASSERT_TRUE(picture && picture->getTexture()) << name;
        EXPECT_NE(missingart::captionFor(picture->getTexture()->getPath()), "") << picture->getTexture()->getPath();
    }
    tapNode(ui::Helper::seekNodeByName(top, "Button_exit"));
    ASSERT_EQ(children<ShuihuHelpLayer>().size(), 1u);
    EXPECT_EQ(Director::getInstance()->getTextureCache()->getTextureForKey("shuihu_help_01.png"), nullptr);
    // The remaining layer still holds its own picture and draws.
    harness->steps(2);
    EXPECT_TRUE(page->isVisible());
    finishPeer();
}

TEST_F(ShuihuSceneTest, PrizeBroadcastsNoticesAndWarnings)
{
    startPeer("on 91 send 66@Room A&10001&me&100\n"
              "on 91 send 66@Room B&20002&Lin Chong&%s 500\n"
              "on 91 send 91@Big prizes tonight#2\n");
    enterSlot();
    // The notice comes after both broadcasts: once it is there, both have been read.
    ASSERT_TRUE(stepUntil([this] { return slot()->getNotice()->getRemainingPasses() == 2; }));
    ASSERT_EQ(children<UIWarning>().size(), 1u); // the player's own broadcast shows nothing
    const std::string text = warningText(children<UIWarning>().front());
    EXPECT_NE(text.find("Lin Chong"), std::string::npos);
    EXPECT_NE(text.find("Room B"), std::string::npos);
    EXPECT_NE(text.find("%s 500"), std::string::npos);
    finishPeer();
}

TEST_F(ShuihuSceneTest, ASpinRefusedWithAWarningLeavesTheSlotUsable)
{
    startScenarioServer("shuihu-faults.peer", "spin-refused");
    enterSlot();
    tapOp(4);
    ASSERT_TRUE(stepUntil([this] { return children<UIWarning>().size() == 1; }));
    EXPECT_EQ(slot()->getChildByTag(UIWaiting::kTag), nullptr);
    finishPeer();
}

TEST_F(ShuihuSceneTest, AClosingWarningAndADroppedConnectionEndInTheHall)
{
    for (const char* step : {"on 10 send 255@Room closed\n", "on 10 close\n"}) {
        SCOPED_TRACE(step);
        startPeer(step);
        enterSlot();
        tapOp(4);
        ASSERT_TRUE(stepUntil([this] { return children<UIWarning>().size() == 1; }));
        if (std::string(step) == "on 10 close\n") {
            EXPECT_EQ(warningText(children<UIWarning>().front()), TextTable::getInstance()->getString("Disconnect"));
        }
        children<UIWarning>().front()->onButtonClicked(nullptr, ui::Widget::TouchEventType::ENDED);
        ASSERT_TRUE(stepUntil([this] { return inHall(); }));
        peer->stop();
        peer.reset();
        logLines.clear();
    }
}

TEST_F(ShuihuSceneTest, TheBackKeyAsksOverTheRankingAndOkLeavesWithOneLeaveCommand)
{
    startPeer("on 30 send 30@alice#1200.50#1700000000\nexpect 102\n");
    enterSlot();
    tapTag(UIShuihuNode::kRank);
    ASSERT_TRUE(stepUntil([this] { return !children<ShuihuRankLayer>().empty(); }));
    harness->key(EventKeyboard::KeyCode::KEY_ESCAPE);
    harness->step();
    harness->key(EventKeyboard::KeyCode::KEY_ESCAPE); // asked again: still one question
    harness->step();
    UIDialog* dialog = dynamic_cast<UIDialog*>(game()->getChildByTag(UIDialog::kTag));
    ASSERT_NE(dialog, nullptr);
    int dialogs = 0;
    for (Node* child : game()->getChildren())
        dialogs += dynamic_cast<UIDialog*>(child) != nullptr;
    EXPECT_EQ(dialogs, 1);
    // The question lies over the ranking, and its OK takes a real tap although the ranking takes
    // every touch under it.
    EXPECT_GT(dialog->getLocalZOrder(), children<ShuihuRankLayer>().front()->getLocalZOrder());
    auto* text = dynamic_cast<ui::Text*>(ui::Helper::seekNodeByName(dialog, "Text_context"));
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->getString(), TextTable::getInstance()->getString("WantToExitGame"));
    tapNode(ui::Helper::seekNodeByName(dialog, "Button_ok"));
    ASSERT_TRUE(stepUntil([this] { return inHall(); }));
    EXPECT_EQ(sentCount("!^^!102@$$"), 1);
    EXPECT_FALSE(logged(TextTable::getInstance()->getString("Disconnect")));
    EXPECT_TRUE(peer->wait());
    for (const auto& failure : peer->failures())
        ADD_FAILURE() << failure;
}

TEST_F(ShuihuSceneTest, ServerFaultsAreReadSafely)
{
    // A rate of 0.005, inner icons out of range and a stop position of 30.
    startScenarioServer("shuihu-faults.peer", "rate-0.005");
    enterSlot();
    EXPECT_EQ(credits(), "0"); // the rate's hundredths are 0: the credits keep their start value
    EXPECT_EQ(label("Text_yuanbao"), "5000.00");
    tapOp(4); // 0 credits: refused
    auto* refused = dynamic_cast<UIWarning*>(slot()->getChildByTag(UIWarning::kTopTag));
    ASSERT_NE(refused, nullptr);
    EXPECT_EQ(warningText(refused), TextTable::getInstance()->getString("ROOM_TABLE_NOT_CREATE"));
    EXPECT_EQ(sentCount("!^^!10@1&9$$"), 0);
    refused->onButtonClicked(nullptr, ui::Widget::TouchEventType::ENDED);
    harness->step();
    tapTag(UIShuihuNode::kRank);
    ASSERT_TRUE(stepUntil([this] { return game()->getBonusLayer() && game()->getBonusLayer()->isRingRunning(); }));
    EXPECT_EQ(delegate()->getMaliInfo()->getStopPosition(), 6);
    EXPECT_EQ(game()->getBonusLayer()->getInnerReel(0)->getIcon(), 0);
    EXPECT_TRUE(logged("bonus stop position 30 is outside 0 to 23, read as 6"));
    ASSERT_TRUE(stepUntil([this] { return !game()->getBonusLayer()->isRingRunning(); }));
    EXPECT_EQ(game()->getBonusLayer()->getCurrentCell(), 6);
    finishPeer();
}

TEST_F(ShuihuSceneTest, AUnitRateOfZeroShowsWinsAsZero)
{
    startScenarioServer("shuihu-faults.peer", "rate-0");
    enterSlot();
    EXPECT_EQ(credits(), "0");
    delegate()->getPlayerInfo()->setCredits(100); // credits as a room at another rate left them
    tapOp(4);
    EXPECT_EQ(sentCount("!^^!10@1&9$$"), 1);
    ASSERT_TRUE(stepUntil([this] { return slot()->getState() == ShuihuLayer::kShowingWin; }));
    EXPECT_EQ(label("Text_defen"), "0");
    ASSERT_TRUE(stepUntil([this] { return slot()->getState() == ShuihuLayer::kIdle; }));
    tapOp(3);
    ASSERT_TRUE(stepUntil([this] { return game()->getDoubleUpLayer() != nullptr; }));
    Node* info = ui::Helper::seekNodeByName(game()->getDoubleUpLayer(), "Node_info");
    auto* stake = dynamic_cast<ui::Text*>(info->getChildByName("Text_yazhu"));
    EXPECT_EQ(stake->getString(), "0");
    finishPeer();
}

TEST_F(ShuihuSceneTest, GridIconsOutOfRangeAndARankingOfFortyWithBadTimes)
{
    startScenarioServer("shuihu-faults.peer", "icons-and-ranking");
    enterSlot();
    tapOp(4);
    ASSERT_TRUE(stepUntil([this] { return slot()->getState() != ShuihuLayer::kIdle; }));
    ASSERT_TRUE(stepUntil([this] { return slot()->getState() == ShuihuLayer::kIdle; }));
    for (int cell : {0, 1, 2})
        EXPECT_EQ(slot()->getReel(cell)->getIcon(), 0) << cell;
    EXPECT_EQ(slot()->getReel(3)->getIcon(), 2);
    EXPECT_TRUE(logged("grid icon 9 is outside 0 to 8"));
    EXPECT_EQ(label("Text_defen"), "0");

    tapTag(UIShuihuNode::kRank);
    ShuihuRankLayer* rank = nullptr;
    ASSERT_TRUE(stepUntil([this, &rank] {
        for (Node* child : game()->getChildren())
            if ((rank = dynamic_cast<ShuihuRankLayer*>(child)) && rank->getNameList()->getItems().size() == 40)
                return true;
        return false;
    }));
    const std::vector<std::string> names = listTexts(rank->getNameList());
    const std::vector<std::string> times = listTexts(rank->getTimeList());
    ASSERT_EQ(times.size(), 40u);
    EXPECT_EQ(names.front(), "p0");
    EXPECT_EQ(names.back(), "p39");
    EXPECT_EQ(listTexts(rank->getGoldList())[1], "999.50");
    for (int bad : {5, 6, 7})
        EXPECT_EQ(times[bad], "") << bad;
    EXPECT_NE(times[4], "");
    EXPECT_EQ(times[4], times[39]);
    finishPeer();
}

// The scrolling notice shows only inside its strip: the strip lies clear of the titles and buttons of the slot's top band, or the text runs across them.
TEST_F(ShuihuSceneTest, NoticeStripLiesClearOfTheTitleAndButtons)
{
    startPeer("");
    enterSlot();
    UINotice* notice = slot()->getNotice();
    ASSERT_NE(notice, nullptr);
    const Rect local = notice->getStripRect();
    const Vec2 low = notice->convertToWorldSpace(local.origin);
    const Vec2 high = notice->convertToWorldSpace(Vec2(local.getMaxX(), local.getMaxY()));
    const Rect strip(low.x, low.y, high.x - low.x, high.y - low.y);
    EXPECT_TRUE(nodebounds::contains(Rect(0, 0, 1136, 640), strip));
    std::vector<std::string> covered;
    for (const nodebounds::Box& box : nodebounds::visibleBoxes(slot())) {
        // The layout's titles and buttons have names (the reel pictures roll under a clip); the
        // backgrounds the whole band lies on are no text.
        if (box.name.empty() || nodebounds::contains(box.rect, strip))
            continue;
        if (nodebounds::overlap(box.rect, strip))
            covered.push_back(nodebounds::describe(box));
    }
    EXPECT_EQ(covered, std::vector<std::string>{}) << nodebounds::describe({"strip", strip});
    finishPeer();
}
