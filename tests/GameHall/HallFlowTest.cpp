// The login screen and the hall end to end against the scripted hall web service.
#include "HallFixture.h"
#include "CocosNet/RawPeer.h"

#include "GameHall/CursorTextField.h"
#include "GameHall/GameHallScene.h"
#include "GameHall/HALLMainSceneLayer.h"
#include "GameHall/HALLWebPageLayer.h"
#include "GameHall/HALLWebPageNode.h"
#include "GameHall/LoadingScene.h"
#include "GameHall/LoginScene.h"
#include "NN/NNGameScene.h"
#include "2d/Label.h"
#include "common/NodeHelpers.h"
#include "common/PublicUI/UIDialog.h"
#include "common/PublicUI/UIGonggao.h"
#include "common/PublicUI/UIWarning.h"
#include "ui/Button.h"
#include "ui/Helper.h"
#include "ui/ScrollView.h"
#include "ui/Text.h"
#include "ui/TextField.h"

using namespace cocos2d;

namespace {

// Plays the client from the login screen through the hall and a room to a game table and back,
// against a scripted web service. Each test starts a peer with this script, some adding a reply
// line that changes one answer, then opens the login screen or logs in as demo. Taps and keys go
// in through the harness, and waitFor steps frames until a reply has taken effect. Results are
// read from the running layers, the shared settings objects, the captured browser launches and the
// peer's log, where counting request lines shows what was really sent.
const char kHall[] = "account demo demo123 sess-demo-1\n"
                     "refuse wrong account or password\n"
                     "reply getnotice2 welcome to the hall\n"
                     "reply getregpage http://127.0.0.1/Reguser.aspx\n"
                     "reply getnotice the notice strip text\n"
                     "reply getusernotice {\"content\":\"board text\"}\n"
                     "reply getuserinfo {\"nick\":\"10001\",\"bank\":\"1234.5\",\"qpcoin\":\"0\",\"dwcoin\":\"7.25\"}\n"
                     "room niuniu 501 first 1.0 100.0 9093\n"
                     "room niuniu 502 stake-without-point 10 100.0 9093\n"
                     "room niuniu 0 zero-id 1.0 100.0 9093\n"
                     "room niuniu 503 no-port 1.0 100.0 0\n"
                     "room niuniu 504 second 2.0 200.0 9 ip=127.0.0.2\n";

std::string textOf(Node* root, const char* name)
{
    auto* text = dynamic_cast<ui::Text*>(ui::Helper::seekNodeByName(root, name));
    return text ? text->getString() : "<none>";
}

class LoginFlowTest : public HallTest {
protected:
    LoginScene* login = nullptr;

    void TearDown() override
    {
        // Must come before the base TearDown, which destroys the harness and the singletons the
        // screen was built with.
        if (login)
            login->release();
        login = nullptr;
        HallTest::TearDown();
    }

    // Needs startPeer first, because it waits for the notice board that the scripted reply brings
    // up. It may be called again: the screen held from the earlier call is released before the
    // pointer is replaced.
    void openLogin()
    {
        run(LoginScene::createScene());
        if (login)
            login->release();
        login = runningLayer<LoginScene>();
        ASSERT_NE(login, nullptr);
        // Kept alive so that the checks below may still look at it after a login replaced it.
        login->retain();
        // The login notice opens the board; close it like the player.
        ASSERT_TRUE(waitFor([this] { return login->getChildByTag(UIGonggao::kTag) != nullptr; }));
        harness->key(EventKeyboard::KeyCode::KEY_ESCAPE);
        harness->step();
        // An open popup would take the keys and taps meant for the login form.
        ASSERT_FALSE(login->isPopupOpen());
    }

    ui::TextField* field(const char* name) const
    {
        return dynamic_cast<ui::TextField*>(ui::Helper::seekNodeByName(login, name));
    }

    // Typing adds to what a field holds, so both are emptied first. The password field is reached
    // with Tab and not directly, so this also depends on Tab moving the focus, and the focus is
    // left on the password.
    void type(const std::string& account, const std::string& password)
    {
        field("TextField_username")->setString("");
        field("TextField_password")->setString("");
        login->getUsernameCursor()->attachWithIME();
        harness->typeText(account);
        harness->key(EventKeyboard::KeyCode::KEY_TAB);
        harness->typeText(password);
    }

    Node* loginButton() const { return ui::Helper::seekWidgetByTag(login, LoginScene::kLoginTag); }

    // Leaves the test in the hall with nothing covering it. The peer must already run with a
    // script that knows the demo account.
    void loginAsDemo()
    {
        openLogin();
        type("demo", "demo123");
        press(loginButton());
        ASSERT_TRUE(waitForLayer<GameHallScene>());
        // The user announcement covers the hall until it is closed.
        GameHallScene* hall = runningLayer<GameHallScene>();
        ASSERT_TRUE(waitFor([hall] { return hall->getChildByTag(UIGonggao::kTag) != nullptr; }));
        // The close button is looked up inside the board, not in the whole hall, so a button of
        // the same name elsewhere cannot be hit.
        press(ui::Helper::seekWidgetByName(hall->getChildByTag(UIGonggao::kTag), "Button_close"));
        ASSERT_EQ(hall->getChildByTag(UIGonggao::kTag), nullptr);
    }
};

TEST_F(LoginFlowTest, OnlyAWebAddressBecomesTheRegistrationPage)
{
    startPeer(kHall);
    openLogin();
    // The real reply has to be in first; if it came later it could overwrite the values set by
    // hand below.
    ASSERT_TRUE(waitFor([] { return GameConfig::getInstance()->getRegPage() == "http://127.0.0.1/Reguser.aspx"; }));
    // Too long by far, too long, holding a zero byte, a script, empty, and a scheme other than
    // http or https. The third gives its length, 14, because a plain literal would end at the zero
    // byte after 12 characters.
    const std::string refused[] = {std::string(5 * 1024 * 1024, 'x'), "http://" + std::string(3000, 'a') + "/",
                                   std::string("http://host/\0x", 14), "javascript:alert(1)", "", "ftp://host/rg"};
    for (const std::string& reply : refused) {
        // Hands the reply straight to the handler under the same request name, without the
        // network. The page accepted earlier must survive each refusal.
        login->onHttpResponse("http_regpage", true, reply);
        EXPECT_EQ(GameConfig::getInstance()->getRegPage(), "http://127.0.0.1/Reguser.aspx") << reply.substr(0, 40);
    }
    // A good address still replaces the stored one, so the refusals above did not come from the
    // page being fixed after the first reply.
    login->onHttpResponse("http_regpage", true, "https://hall.example/rg.aspx");
    EXPECT_EQ(GameConfig::getInstance()->getRegPage(), "https://hall.example/rg.aspx");
}

TEST_F(LoginFlowTest, RefusedLoginShowsTheServiceText)
{
    startPeer(kHall);
    openLogin();
    type("demo", "wrong1");
    // Shows that Tab really moved the typing to the password before Enter sends it.
    EXPECT_EQ(field("TextField_password")->getString(), "wrong1");
    harness->key(EventKeyboard::KeyCode::KEY_ENTER);
    ASSERT_TRUE(waitFor([this] { return login->getChildByTag(UIWarning::kTopTag) != nullptr; }));
    EXPECT_EQ(textOf(login->getChildByTag(UIWarning::kTopTag), "Text_context"), "wrong account or password");
    EXPECT_EQ(runningLayer<LoginScene>(), login);
    EXPECT_EQ(PlatformInfo::getInstance()->getKey(), "");
    // Enter and Tab do nothing while the warning is open; escape closes it without the exit question.
    harness->key(EventKeyboard::KeyCode::KEY_ENTER);
    harness->steps(3);
    // The pattern matches requests on the main and the backup address alike, so one line means
    // that Enter sent nothing more and that a refusal is not tried again on the backup.
    EXPECT_EQ(peerLines("request> login"), 1);
    harness->key(EventKeyboard::KeyCode::KEY_ESCAPE);
    harness->step();
    EXPECT_EQ(login->getChildByTag(UIWarning::kTopTag), nullptr);
    EXPECT_EQ(login->getChildByTag(UIDialog::kTag), nullptr);
}

TEST_F(LoginFlowTest, StackedWarningsStillCountAsOpen)
{
    startPeer(kHall);
    openLogin();
    login->showMessage("first");
    login->showMessage("second");
    // Escape closes one warning at a time, so the first press leaves one of the two open.
    harness->key(EventKeyboard::KeyCode::KEY_ESCAPE);
    harness->step();
    // The lower warning is still there: no login goes out and escape does not ask to quit.
    EXPECT_TRUE(login->isPopupOpen());
    harness->key(EventKeyboard::KeyCode::KEY_ENTER);
    harness->steps(3);
    EXPECT_FALSE(login->isLoginPending());
    harness->key(EventKeyboard::KeyCode::KEY_ESCAPE);
    harness->step();
    EXPECT_FALSE(login->isPopupOpen());
    EXPECT_EQ(login->getChildByTag(UIDialog::kTag), nullptr);
    // With both warnings gone, the third Escape is the first to reach the login screen itself and
    // brings up the exit question.
    harness->key(EventKeyboard::KeyCode::KEY_ESCAPE);
    harness->step();
    auto* dialog = login->getChildByTag(UIDialog::kTag);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(textOf(dialog, "Text_context"), TextTable::getInstance()->getString("WantToExitGame"));
}

TEST_F(LoginFlowTest, BadMainReplyRetriesOnTheBackupOnce)
{
    // The added line spoils the login reply on the main address only; the backup still answers
    // from the account line.
    startPeer(kHall, "reply main login not json\n");
    openLogin();
    type("demo", "demo123");
    press(loginButton());
    ASSERT_TRUE(waitForLayer<GameHallScene>());
    EXPECT_EQ(peerLines("hall main request> login"), 1);
    EXPECT_EQ(peerLines("hall backup request> login"), 1);
    // After the backup has answered, the client stays switched to it.
    EXPECT_TRUE(ServerAddressConfig::getInstance()->isUseBackup());
    EXPECT_EQ(PlatformInfo::getInstance()->getKey(), "sess-demo-1");
}

TEST_F(LoginFlowTest, BadRepliesOnBothAddressesShowTheLoginError)
{
    // Without "main" the bad reply is given on both addresses.
    startPeer(kHall, "reply login not json\n");
    openLogin();
    type("demo", "demo123");
    press(loginButton());
    ASSERT_TRUE(waitFor([this] { return login->getChildByTag(UIWarning::kTopTag) != nullptr; }));
    EXPECT_EQ(textOf(login->getChildByTag(UIWarning::kTopTag), "Text_context"),
              TextTable::getInstance()->getString("login_error"));
    // One request to each address and no third, so the retry does not go round in circles.
    EXPECT_EQ(peerLines("request> login"), 2);
    // When the backup fails too, the switch is undone and the next attempt starts from the main
    // address again.
    EXPECT_FALSE(ServerAddressConfig::getInstance()->isUseBackup());
}

TEST_F(LoginFlowTest, AnUnreachableServiceIsNotCalledARefusedLogin)
{
    startPeer(kHall);
    openLogin();
    const std::string nobody = "http://127.0.0.1:" + std::to_string(RawPeer::closedPort()) + "/";
    // Changed only after openLogin, which needs the working peer for its notice. Both addresses
    // are replaced, or the retry on the backup would succeed.
    ServerAddressConfig::getInstance()->setPcIP(nobody);
    ServerAddressConfig::getInstance()->setBYpcIP(nobody);
    type("demo", "demo123");
    press(loginButton());
    ASSERT_TRUE(waitFor([this] { return login->getChildByTag(UIWarning::kTopTag) != nullptr; }));
    EXPECT_EQ(textOf(login->getChildByTag(UIWarning::kTopTag), "Text_context"),
              TextTable::getInstance()->getString("login_unreachable"));
    // If the text table gave both keys the same text, the check above could not tell the two
    // messages apart.
    EXPECT_NE(TextTable::getInstance()->getString("login_unreachable"), TextTable::getInstance()->getString("login_error"));
    EXPECT_FALSE(login->isLoginPending());
}

TEST_F(LoginFlowTest, OnePressAtATimeAndOverlongAccountsAreRefused)
{
    startPeer(kHall);
    openLogin();
    // 34 characters are refused on the client: the warning is there right after the press, without
    // waiting for a reply.
    type(std::string(34, 'a'), "demo123");
    press(loginButton());
    ASSERT_NE(login->getChildByTag(UIWarning::kTopTag), nullptr);
    EXPECT_FALSE(login->isLoginPending());
    harness->key(EventKeyboard::KeyCode::KEY_ESCAPE);
    harness->step();

    type("demo", "demo123");
    press(loginButton());
    // The reply may already have switched to the hall on a busy machine; press again only if not.
    if (runningLayer<LoginScene>() == login)
        press(loginButton());
    if (runningLayer<LoginScene>() == login)
        harness->key(EventKeyboard::KeyCode::KEY_ENTER);
    ASSERT_TRUE(waitForLayer<GameHallScene>());
    // Extra frames give a second request, if one had been started, time to show up in the peer's
    // log before the count.
    harness->steps(10);
    // The single line also shows that the overlong account never went out.
    EXPECT_EQ(peerLines("request> login"), 1);
}

TEST_F(LoginFlowTest, AcceptedLoginStoresTheAccountAndForgetsAnUnrememberedPassword)
{
    startPeer(kHall);
    // A password left from an earlier session, set before the screen opens, so the empty value
    // checked below proves that the login wiped it.
    GameConfig::getInstance()->setPassword("old-secret");
    openLogin();
    EXPECT_TRUE(login->getRememberPassword());
    // Remembering is on by default here, so one press turns it off.
    press(ui::Helper::seekWidgetByTag(login, LoginScene::kRememberTag));
    EXPECT_FALSE(login->getRememberPassword());
    type("demo", "demo123");
    press(loginButton());
    ASSERT_TRUE(waitForLayer<GameHallScene>());
    EXPECT_EQ(PlatformInfo::getInstance()->getUid(), "demo");
    // The account name is kept even though the password is not.
    EXPECT_EQ(GameConfig::getInstance()->getAccount(), "demo");
    EXPECT_EQ(GameConfig::getInstance()->getPassword(), "");
    EXPECT_FALSE(GameConfig::getInstance()->getRememberPwd());
    // Neither the key nor the password reaches the log.
    for (const std::string& line : logLines) {
        EXPECT_EQ(line.find("sess-demo-1"), std::string::npos) << line;
        EXPECT_EQ(line.find("demo123"), std::string::npos) << line;
    }
}

TEST_F(LoginFlowTest, CustomerServiceBeforeLoginCarriesNoUser)
{
    startPeer(kHall);
    openLogin();
    press(ui::Helper::seekWidgetByTag(login, LoginScene::kServiceTag));
    ASSERT_EQ(opened.size(), 1u);
    // No uid or key in the address: nobody has logged in yet.
    EXPECT_EQ(opened[0], mainBase + "customer.aspx?opentype=2");
}

TEST_F(LoginFlowTest, HallShowsBalancesNoticeAndBoard)
{
    startPeer(kHall);
    loginAsDemo();
    auto* hall = runningLayer<GameHallScene>();
    // The script sends 1234.5 and the screen shows two decimals. The other balances and the
    // nickname come in the same reply, so they can be checked without another wait.
    ASSERT_TRUE(waitFor([&] { return textOf(hall, "Text_bankcoin") == "1234.50"; }));
    EXPECT_EQ(textOf(hall, "Text_nickname"), "10001");
    EXPECT_EQ(textOf(hall, "Text_qipaicoin"), "0.00");
    EXPECT_EQ(textOf(hall, "Text_dianwancoin"), "7.25");
    ASSERT_TRUE(waitFor([] { return PlatformInfo::getInstance()->getNotice() == "the notice strip text"; }));
    // The peer masks the key in its log. The request carries the account name demo, not the
    // nickname 10001 that the screen shows.
    EXPECT_EQ(peerLines("action=getuserinfo&uid=demo&key=***"), 1);
    EXPECT_EQ(peerLines("action=getusernotice&uid=demo"), 1);
}

TEST_F(LoginFlowTest, RoomListSkipsBadRoomsAndARoomStartsItsGame)
{
    startPeer(kHall);
    loginAsDemo();
    HALLMainSceneLayer* main = runningLayer<GameHallScene>()->getMainLayer();
    main->showGameTab(true);
    // Tags are built from ids: game type 5 has the tag 10005, and room 504 below has 20504.
    press(main->getScrollView()->getChildByTag(10005)); // Niu Niu
    EXPECT_EQ(PlatformInfo::getInstance()->getGameType(), 5);
    ASSERT_TRUE(waitFor([&] { return main->isShowingRooms(); }));
    // Of the five scripted rooms 501 and 504 remain: 502 has a stake without a decimal point, one
    // has the id 0, and 503 has the port 0.
    ASSERT_EQ(main->getRooms().size(), 2u);
    EXPECT_EQ(main->getRooms()[0].id, 501);
    EXPECT_EQ(main->getRooms()[1].id, 504);
    EXPECT_NE(main->getScrollView()->getChildByTag(20504), nullptr);

    // Escape lists the games again without a request; the room list comes back on the next press.
    harness->key(EventKeyboard::KeyCode::KEY_ESCAPE);
    harness->step();
    EXPECT_FALSE(main->isShowingRooms());
    press(main->getScrollView()->getChildByTag(10005));
    ASSERT_TRUE(waitFor([&] { return main->isShowingRooms(); }));

    press(main->getScrollView()->getChildByTag(20504));
    ASSERT_NE(runningLayer<LoadingScene>(), nullptr);
    // The loading screen is given the game type chosen above, 5, as its target.
    EXPECT_EQ(runningLayer<LoadingScene>()->getTarget(), 5);
    EXPECT_EQ(PlatformInfo::getInstance()->getRoomId(), "504");
    // The room's own ip entry is used here, and its port 9 goes with it.
    EXPECT_EQ(PlatformInfo::getInstance()->getIp(), "127.0.0.2");
    EXPECT_EQ(PlatformInfo::getInstance()->getGamePort(), 9);
    ASSERT_TRUE(waitForLayer<NNGameScene>());

    // The Niu Niu table comes up without seats; nothing answers at the room's address, so the
    // failed connection is reported and its OK returns to the hall.
    NNGameScene* table = runningLayer<NNGameScene>();
    ASSERT_NE(table->getRootNode(), nullptr);
    EXPECT_NE(findNode(table->getRootNode(), "Node_chip"), nullptr);
    EXPECT_FALSE(table->getSeatNode(0)->isVisible());
    UIWarning* warning = nullptr;
    ASSERT_TRUE(waitFor([&] {
        // The running layer is looked up afresh on each try, since the scene may change between
        // frames and a kept pointer could be stale.
        warning = dynamic_cast<UIWarning*>(runningLayer<NNGameScene>() ? runningLayer<NNGameScene>()->getChildByTag(UIWarning::kTopTag) : nullptr);
        return warning != nullptr;
    }));
    EXPECT_EQ(textOf(warning, "Text_context"), TextTable::getInstance()->getString("Connect_Error"));
    harness->steps(3);
    // The OK button is sought inside the warning's own Node_warning, and pressing it is what leads
    // back to the hall.
    press(ui::Helper::seekNodeByName(ui::Helper::seekNodeByName(warning, "Node_warning"), "Button_ok"));
    EXPECT_TRUE(waitForLayer<GameHallScene>());
}

TEST_F(LoginFlowTest, WebPageButtonsOpenTheSessionsPages)
{
    startPeer(kHall);
    loginAsDemo();
    HALLMainSceneLayer* main = runningLayer<GameHallScene>()->getMainLayer();
    press(ui::Helper::seekWidgetByTag(main, 1005));
    ASSERT_EQ(opened.size(), 1u);
    // The hyphens of the key sess-demo-1 are percent-encoded as %2D in the address.
    EXPECT_EQ(opened[0], mainBase + "bank.aspx?uid=demo&key=sess%2Ddemo%2D1&opentype=2");
    // The section's panel lies over the hall until it is closed.
    Node* panel = main->getWebPageLayer()->getChildByTag(HALLWebPageNode::kCloseTag);
    ASSERT_NE(panel, nullptr);
    press(ui::Helper::seekWidgetByTag(main, 1006));
    EXPECT_EQ(opened.size(), 1u) << "the panel takes the touches under it";
    press(ui::Helper::seekNodeByName(panel, "Button_close"));
    EXPECT_EQ(main->getWebPageLayer()->getChildByTag(HALLWebPageNode::kCloseTag), nullptr);
    // The same button that did nothing under the panel works once the panel is closed, so it was
    // the panel that held the tap back.
    press(ui::Helper::seekWidgetByTag(main, 1006));
    ASSERT_EQ(opened.size(), 2u);
    EXPECT_EQ(opened[1], mainBase + "user_info.aspx?uid=demo&key=sess%2Ddemo%2D1&opentype=2");
}

TEST_F(LoginFlowTest, BackKeyAsksAndLogoutReturnsToLogin)
{
    startPeer(kHall);
    loginAsDemo();
    HALLMainSceneLayer* main = runningLayer<GameHallScene>()->getMainLayer();
    harness->key(EventKeyboard::KeyCode::KEY_ESCAPE);
    harness->step();
    // In the hall the question hangs on the main layer, not on the scene's own layer as it does on
    // the login screen.
    Node* dialog = main->getChildByTag(UIDialog::kTag);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(textOf(dialog, "Text_context"), TextTable::getInstance()->getString("login_exit"));
    press(ui::Helper::seekWidgetByTag(dialog, UIDialog::kOkTag));
    ASSERT_NE(runningLayer<LoadingScene>(), nullptr);
    // The target 1000 leads to the login screen, as the wait below confirms.
    EXPECT_EQ(runningLayer<LoadingScene>()->getTarget(), 1000);
    // This finds a new login screen; the member login still points to the one opened at the start
    // of the test.
    ASSERT_TRUE(waitForLayer<LoginScene>());
    // The login screen starts a fresh session.
    EXPECT_EQ(PlatformInfo::getInstance()->getKey(), "");
    EXPECT_EQ(PlatformInfo::getInstance()->getUid(), "");
}

} // namespace
