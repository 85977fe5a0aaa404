// The hall's main layer without a login: tabs, room buttons, replies handed in directly.
#include "HallFixture.h"

#include "GameHall/GameHallScene.h"
#include "GameHall/HALLMainSceneLayer.h"
#include "GameHall/HALLWebPageLayer.h"
#include "GameHall/HALLWebPageNode.h"
#include "2d/Label.h"
#include "ui/Button.h"
#include "GameHall/LoadingScene.h"
#include "common/PublicUI/UIDialog.h"
#include "common/PublicUI/UIMainMenu.h"
#include "common/PublicUI/UINotice.h"
#include "common/PublicUI/UIWaiting.h"
#include "common/PublicUI/UIWarning.h"
#include "ui/Helper.h"
#include "ui/ScrollView.h"
#include "ui/Text.h"
#include "2d/Sprite.h"
#include "renderer/MissingArt.h"

#include <iterator>

using namespace cocos2d;

namespace {

class HallMainLayerTest : public HallTest {
protected:
    void openHall(int gameType)
    {
        startPeer("");
        PlatformInfo::getInstance()->selectGame(gameType);
        run(GameHallScene::createScene());
        hall = runningLayer<GameHallScene>();
        ASSERT_NE(hall, nullptr);
        main = hall->getMainLayer();
        ASSERT_NE(main, nullptr);
    }

    std::vector<int> listedTags() const
    {
        std::vector<int> tags;
        for (Node* button : main->getListButtons())
            tags.push_back(button->getTag());
        return tags;
    }

    GameHallScene* hall = nullptr;
    HALLMainSceneLayer* main = nullptr;
};

TEST_F(HallMainLayerTest, TabFollowsTheGameComingBackFrom)
{
    struct Case {
        int gameType;
        bool cardTab;
    } cases[] = {{-1, false}, {3, true}, {12, false}, {2, true}};
    for (const Case& c : cases) {
        PlatformInfo::getInstance()->selectGame(c.gameType);
        if (!main) {
            openHall(c.gameType);
        } else {
            main->showGameTab(!c.cardTab);
            main->selectTabOfCurrentGame();
            if (c.gameType <= 0)
                main->showGameTab(false);
        }
        EXPECT_EQ(main->getCurrentTab(), c.cardTab) << c.gameType;
    }
    main->showGameTab(true);
    EXPECT_EQ(listedTags(), (std::vector<int>{10003, 10005, 10004, 10011, 10001, 10002}));
    main->showGameTab(false);
    EXPECT_EQ(listedTags(), (std::vector<int>{10008, 10007, 10006, 10012, 10009, 10010, 10013, 10014}));
}

TEST_F(HallMainLayerTest, RoomRepliesBuildTheList)
{
    openHall(5);
    const std::string room = R"({"id":7,"name":"r","antes":0.5,"limitpoint":10.0,"roomtype":0,"race_time":"",)"
                             R"("Port":9100,"IP":"10.0.0.1"})";
    std::string list;
    for (int i = 0; i < 6; ++i)
        list += (i ? "," : "") + room;
    hall->onHttpResponse("post_getrooms", true, "([" + list + "])");
    ASSERT_EQ(listedTags(), (std::vector<int>(6, 20007)));
    const float w = main->getListButtons()[0]->getContentSize().width;
    EXPECT_FLOAT_EQ(main->getListButtons()[0]->getPositionX(), 0.6f * w);
    EXPECT_FLOAT_EQ(main->getListButtons()[2]->getPositionX(), 3.0f * w);
    EXPECT_FLOAT_EQ(main->getScrollView()->getInnerContainerSize().width, 7.2f * w);
    auto* antes = dynamic_cast<ui::Text*>(ui::Helper::seekNodeByName(main->getListButtons()[0], "Text_fenfang"));
    ASSERT_NE(antes, nullptr);
    EXPECT_EQ(antes->getString(), "0.5");

    // An empty reply warns and keeps the list; a broken one changes nothing.
    hall->onHttpResponse("post_getrooms", false, "");
    EXPECT_NE(main->getChildByTag(UIWarning::kTopTag), nullptr);
    hall->onHttpResponse("post_getrooms", true, "(not json)");
    EXPECT_EQ(main->getListButtons().size(), 6u);
    hall->onHttpResponse("post_getrooms", true, "([])");
    EXPECT_TRUE(main->getListButtons().empty());
    EXPECT_TRUE(main->isShowingRooms());

    // A broken coin reply leaves the balances alone.
    main->setUserInfo(1, 1234.5f, 0, 0);
    hall->onHttpResponse("post_getcoins", false, "Couldn't connect to server");
    auto* bank = dynamic_cast<ui::Text*>(ui::Helper::seekNodeByName(main, "Text_bankcoin"));
    ASSERT_NE(bank, nullptr);
    EXPECT_EQ(bank->getString(), "1234.50");
}

TEST_F(HallMainLayerTest, MenuReturnLogsOutWithoutAsking)
{
    openHall(-1);
    UIMainMenu* menu = nullptr;
    for (Node* child : main->getChildren()) {
        if (auto* found = dynamic_cast<UIMainMenu*>(child))
            menu = found;
    }
    ASSERT_NE(menu, nullptr);
    ASSERT_TRUE(menu->returnCallback);
    menu->returnCallback();
    EXPECT_EQ(main->getChildByTag(UIDialog::kTag), nullptr);
    harness->step(); // the hall is gone from here on
    ASSERT_NE(runningLayer<LoadingScene>(), nullptr);
    EXPECT_EQ(runningLayer<LoadingScene>()->getTarget(), 1000);
}

// The scrolling notice shows only inside its strip (x 50 to 575, y 0 to 30 of the notice); no
// panel of the hall's layout may lie under that strip, or the text runs across it.
TEST_F(HallMainLayerTest, NoticeStripLiesClearOfThePanels)
{
    openHall(3);
    UINotice* notice = nullptr;
    for (Node* child : main->getChildren())
        if (auto* found = dynamic_cast<UINotice*>(child))
            notice = found;
    ASSERT_NE(notice, nullptr);
    const Vec2 low = notice->convertToWorldSpace(Vec2(50, 0));
    const Vec2 high = notice->convertToWorldSpace(Vec2(575, 30));
    const Rect strip(low.x, low.y, high.x - low.x, high.y - low.y);
    for (const char* name : {"Panel_text", "ScrollView_games", "Button_1001", "Button_1002", "Button_1010"}) {
        Node* panel = ui::Helper::seekNodeByName(main, name);
        ASSERT_NE(panel, nullptr) << name;
        const Vec2 corner = panel->convertToWorldSpace(Vec2::ZERO);
        const Rect box(corner, panel->getContentSize());
        EXPECT_FALSE(strip.intersectsRect(box)) << name;
    }
}

} // namespace

namespace {

std::string warningTexts(Node* owner)
{
    std::string texts;
    for (int tag = UIWarning::kTopTag; tag > UIWarning::kTopTag - UIWarning::kMostShown; --tag)
        if (Node* warning = owner->getChildByTag(tag))
            if (auto* text = dynamic_cast<ui::Text*>(ui::Helper::seekNodeByName(warning, "Text_context")))
                texts += text->getString() + "\n";
    return texts;
}

} // namespace

// A room list larger than the reply limit fails its request; the player is told, as for any other
// failed request, instead of seeing nothing happen.
TEST_F(HallMainLayerTest, RoomListOverTheSizeLimitIsTold)
{
    std::string rooms;
    for (int id = 1; id <= 8000; ++id)
        rooms += "room baccarat " + std::to_string(id) + " a-room-whose-name-runs-long-enough-to-fill-the-list-" +
                 std::to_string(id) + " 1.0 100.0 8089\n";
    startPeer(rooms);
    PlatformInfo::getInstance()->selectGame(7);
    run(GameHallScene::createScene());
    hall = runningLayer<GameHallScene>();
    ASSERT_NE(hall, nullptr);
    main = hall->getMainLayer();
    ASSERT_TRUE(waitFor([&] { return hall->getChildByTag(UIWaiting::kTag) == nullptr; }));
    main->showGameTab(false);
    harness->tap(nodebounds::worldCentre(main->getScrollView()->getChildByTag(10007)));
    const std::string expected = TextTable::getInstance()->getString("getRoom_error");
    ASSERT_TRUE(waitFor([&] { return warningTexts(main).find(expected) != std::string::npos; })) << warningTexts(main);
    EXPECT_FALSE(main->isShowingRooms());
    EXPECT_TRUE(logged("reply larger than"));
}

// With the hall's service down the balances are not shown as 0.00, the player is told that the
// hall cannot be reached, and a game tile says that its rooms could not be fetched.
TEST_F(HallMainLayerTest, UnreachableHallIsTold)
{
    ServerAddressConfig::getInstance()->setPcIP("http://127.0.0.1:9/");
    ServerAddressConfig::getInstance()->setUseBackup(false);
    run(GameHallScene::createScene());
    hall = runningLayer<GameHallScene>();
    ASSERT_NE(hall, nullptr);
    main = hall->getMainLayer();
    const std::string unreachable = TextTable::getInstance()->getString("hall_unreachable");
    ASSERT_TRUE(waitFor([&] { return warningTexts(main).find(unreachable) != std::string::npos; }));
    for (const char* balance : {"Text_bankcoin", "Text_qipaicoin", "Text_dianwancoin"}) {
        auto* text = dynamic_cast<ui::Text*>(ui::Helper::seekNodeByName(main, balance));
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(text->getString(), "--") << balance;
    }
    // Out of the way of the tile, as the player closes the message.
    ASSERT_TRUE(waitFor([&] { return hall->getChildByTag(UIWaiting::kTag) == nullptr; }));
    while (Node* warning = main->getChildByTag(UIWarning::kTopTag))
        warning->removeFromParent();
    main->showGameTab(true);
    harness->tap(nodebounds::worldCentre(main->getScrollView()->getChildByTag(10003)));
    const std::string noRooms = TextTable::getInstance()->getString("getRoom_error");
    EXPECT_TRUE(waitFor([&] { return warningTexts(main).find(noRooms) != std::string::npos; }));
}

// The arcade row is wider than its view: it shows a bar that stays, and coming back from a game
// finds the row where the player had scrolled it.
TEST_F(HallMainLayerTest, GameRowKeepsItsPlaceAndShowsThatItScrolls)
{
    openHall(14);
    ui::ScrollView* row = main->getScrollView();
    ASSERT_FALSE(main->getCurrentTab());
    ASSERT_GT(row->getInnerContainerSize().width, row->getContentSize().width) << "the arcade row scrolls";
    EXPECT_TRUE(row->isScrollBarEnabled());
    EXPECT_FALSE(row->isScrollBarAutoHideEnabled());
    EXPECT_GT(row->getScrollBarOpacity(), 100);

    ASSERT_TRUE(waitFor([&] { return hall->getChildByTag(UIWaiting::kTag) == nullptr; }));
    const float leftmost = row->getContentSize().width - row->getInnerContainerSize().width;
    row->setInnerContainerPosition(Vec2(leftmost, row->getInnerContainerPosition().y));
    harness->step();
    Node* roulette = row->getChildByTag(10014);
    ASSERT_NE(roulette, nullptr);
    harness->tap(nodebounds::worldCentre(roulette));
    harness->step();
    ASSERT_EQ(PlatformInfo::getInstance()->getGameType(), 14) << "the roulette tile was pressed";

    // The hall is built again when the game is left.
    run(GameHallScene::createScene());
    hall = runningLayer<GameHallScene>();
    main = hall->getMainLayer();
    ASSERT_FALSE(main->getCurrentTab());
    EXPECT_FLOAT_EQ(main->getScrollView()->getInnerContainerPosition().x, leftmost);
    // The card row keeps its own place.
    main->showGameTab(true);
    EXPECT_FLOAT_EQ(main->getScrollView()->getInnerContainerPosition().x, 0.0f);
    main->showGameTab(false);
    EXPECT_FLOAT_EQ(main->getScrollView()->getInnerContainerPosition().x, leftmost);
}

// What the hall shows says what it is: no frame-counting stand-in of the hostess without her art,
// a room without a match says so in words, and a page title fits its button.
TEST_F(HallMainLayerTest, NothingShowsWithoutSayingWhatItIs)
{
    openHall(5);
    Node* hostess = ui::Helper::seekNodeByName(main, "Sprite_niuniu");
    ASSERT_NE(hostess, nullptr);
    EXPECT_FALSE(hostess->isVisible()) << "her pictures are not shipped";

    const std::string room = R"({"id":7,"name":"r","antes":0.5,"limitpoint":10.0,"roomtype":0,"race_time":"无",)"
                             R"("Port":9100,"IP":"10.0.0.1"})";
    hall->onHttpResponse("post_getrooms", true, "([" + room + "])");
    ASSERT_EQ(main->getListButtons().size(), 1u);
    auto* time = dynamic_cast<ui::Text*>(ui::Helper::seekNodeByName(main->getListButtons()[0], "Text_time"));
    ASSERT_NE(time, nullptr);
    EXPECT_EQ(time->getString(), "无比赛");

    main->getWebPageLayer()->openSection(3);
    auto* panel = dynamic_cast<HALLWebPageNode*>(main->getWebPageLayer()->getChildByTag(HALLWebPageNode::kCloseTag));
    ASSERT_NE(panel, nullptr);
    for (const HALLWebPageEntry& page : panel->getPageEntries())
        EXPECT_LE(page.button->getTitleRenderer()->getContentSize().width, page.button->getContentSize().width)
            << page.button->getTitleText();
}

// Each room button names its room over the room art, within the button and clear of the other
// lines; a name longer than the button is cut with "…", and the art prints no file name under it.
TEST_F(HallMainLayerTest, RoomButtonsShowTheirNames)
{
    openHall(5);
    const std::string longName(300, 'W');
    struct Case {
        std::string name;
        std::string shown; // "" when only a cut start of the name shows
    } cases[] = {{"斗地主新手场", "斗地主新手场"}, {"", ""}, {longName, ""}, {"百人牛牛演示场的高级包厢贵宾厅", ""}};
    std::string list;
    int id = 1;
    for (const Case& c : cases)
        list += std::string(list.empty() ? "" : ",") + R"({"id":)" + std::to_string(id++) + R"(,"name":")" + c.name +
                R"(","antes":1.0,"limitpoint":100.0,"roomtype":0,"race_time":"无","Port":9100,"IP":"127.0.0.1"})";
    hall->onHttpResponse("post_getrooms", true, "([" + list + "])");
    ASSERT_EQ(main->getListButtons().size(), std::size(cases));
    harness->step();
    for (size_t i = 0; i < std::size(cases); ++i) {
        auto* button = dynamic_cast<ui::Button*>(main->getListButtons()[i]);
        ASSERT_NE(button, nullptr);
        auto* name = dynamic_cast<ui::Text*>(ui::Helper::seekNodeByName(button, "Text_name"));
        ASSERT_NE(name, nullptr) << "room " << i;
        const Case& c = cases[i];
        const std::string& shown = name->getString();
        if (c.name.empty()) {
            EXPECT_EQ(shown, "");
            continue;
        }
        if (!c.shown.empty()) {
            EXPECT_EQ(shown, c.shown);
        } else {
            ASSERT_GE(shown.size(), 4u) << "room " << i;
            EXPECT_EQ(shown.substr(shown.size() - 3), "…");
            EXPECT_EQ(c.name.compare(0, shown.size() - 3, shown, 0, shown.size() - 3), 0) << shown;
        }
        const Rect box = nodebounds::ownWorldRect(name);
        const Rect art = nodebounds::ownWorldRect(button);
        EXPECT_TRUE(art.containsPoint(box.origin) && art.containsPoint(Vec2(box.getMaxX(), box.getMaxY())))
            << shown << " runs out of its button";
        for (const char* other : {"Text_fenfang", "Text_incoin", "Text_time", "Text_fenfangTitle", "Text_incoinTitle"})
            EXPECT_FALSE(box.intersectsRect(nodebounds::ownWorldRect(ui::Helper::seekNodeByName(button, other))))
                << other;
        auto* art0 = dynamic_cast<Sprite*>(button->getVirtualRenderer());
        ASSERT_TRUE(art0 && art0->isPlaceholder());
        EXPECT_NE(art0->placeholderLettering(), missingart::Lettering::Whole);
    }
}
