// The login screen and the hall drawn with their layouts and placeholder art. The pictures go to
// $QIX_SCREENSHOT_DIR when it is set (login.png, hall.png), else to a temporary folder.
#include "HallFixture.h"
#include "support/TempDir.h"

#include "GameHall/GameHallScene.h"
#include "GameHall/HALLMainSceneLayer.h"
#include "GameHall/LoginScene.h"
#include "common/PublicUI/UIGonggao.h"
#include "common/PublicUI/UINotice.h"
#include "support/DemoScenario.h"
#include "ui/Helper.h"
#include "renderer/Renderer.h"
#include "ui/Text.h"

#include <sys/stat.h>

using namespace cocos2d;

namespace {

// Runs the hall fixture with drawing switched on, since these tests save frames and read pixels
// back. They step the harness before looking at a frame, so that the change under test has been
// drawn.
class HallScreensTest : public HallTest {
protected:
    HeadlessHarness::Options options() override
    {
        HeadlessHarness::Options drawn;
        drawn.draw = true;
        return drawn;
    }

    std::string folder() const
    {
        // An empty variable counts as unset. Callers append the file name directly, so the result
        // has to end in a slash: the chosen folder gets one here, and temp.path() is used as it
        // comes.
        const char* chosen = std::getenv("QIX_SCREENSHOT_DIR");
        return chosen && *chosen ? std::string(chosen) + "/" : temp.path();
    }

    static bool nonEmptyFile(const std::string& path)
    {
        // A missing file makes stat fail and counts as false, just like an empty one.
        struct stat info {};
        return ::stat(path.c_str(), &info) == 0 && info.st_size > 0;
    }

    // Belongs to the fixture so that a picture is saved and then checked in the same folder.
    TempDir temp;
};

// Walks from the login screen to the hall as a player would, against a peer with scripted replies,
// and takes a picture once each screen has settled.
TEST_F(HallScreensTest, LoginAndHall)
{
    startPeer("account demo demo123 sess1\n"
              "reply getuserinfo {\"nick\":\"10001\",\"bank\":\"8888.00\",\"qpcoin\":\"5000.00\",\"dwcoin\":\"1200.00\"}\n"
              "reply getnotice welcome\n"
              "reply getusernotice {\"content\":\"board\"}\n");
    // Set before the scene is created: nothing is typed in later, so Enter can log in just with
    // what is stored here.
    GameConfig::getInstance()->setAccount("demo");
    GameConfig::getInstance()->setPassword("demo123");
    GameConfig::getInstance()->setRememberPwd(true);
    run(LoginScene::createScene());
    auto* login = runningLayer<LoginScene>();
    // The notice board arrives with a reply, some frames after the scene. Escape is held back
    // until the board is up, since a key sent earlier would find nothing to close and the board
    // would cover the picture.
    ASSERT_TRUE(waitFor([login] { return login->getChildByTag(UIGonggao::kTag) != nullptr; }));
    harness->key(EventKeyboard::KeyCode::KEY_ESCAPE);
    harness->steps(30);
    ASSERT_TRUE(harness->saveFrame(folder() + "login.png"));
    EXPECT_TRUE(nonEmptyFile(folder() + "login.png"));

    harness->key(EventKeyboard::KeyCode::KEY_ENTER);
    ASSERT_TRUE(waitForLayer<GameHallScene>());
    auto* hall = runningLayer<GameHallScene>();
    // The hall exists before its balances do, so a missing text or another amount means "not yet".
    // Seeing 8888.00 proves that the scripted getuserinfo reply has reached the screen.
    ASSERT_TRUE(waitFor([hall] {
        auto* text = dynamic_cast<ui::Text*>(ui::Helper::seekNodeByName(hall, "Text_bankcoin"));
        return text && text->getString() == "8888.00";
    }));
    ASSERT_TRUE(waitFor([hall] { return hall->getChildByTag(UIGonggao::kTag) != nullptr; }));
    // The board is waited for and then taken away; without the wait it could still pop up during
    // the 60 steps and cover the hall in the picture.
    hall->removeChildByTag(UIGonggao::kTag);
    harness->steps(60);
    ASSERT_TRUE(harness->saveFrame(folder() + "hall.png"));
    EXPECT_TRUE(nonEmptyFile(folder() + "hall.png"));
}

// The demo's notice, which names all fourteen games, runs through the hall's strip on one line
// that fits the strip: hall-notice-start.png and hall-notice-later.png show it on its way.
TEST_F(HallScreensTest, DemoNoticeRunsThroughTheStrip)
{
    qixpeer::Scenario demo;
    std::string error;
    ASSERT_TRUE(loadDemoScenario(demo, error)) << error;
    // Indexing a missing reply yields an empty string, which the next check turns into a failure
    // instead of a test of an empty notice.
    const std::string text = demo.hall.replies["getnotice"];
    ASSERT_FALSE(text.empty());
    startPeer("reply getnotice " + text + "\n");
    run(GameHallScene::createScene());
    UINotice* notice = nullptr;
    ASSERT_TRUE(waitFor([&] {
        for (Node* child : runningLayer<GameHallScene>()->getMainLayer()->getChildren())
            if (auto* strip = dynamic_cast<UINotice*>(child))
                notice = strip;
        // Waiting for the exact text keeps the measurements below from being taken on some other
        // line the strip may show first.
        return notice && notice->getNoticeText()->isVisible() && notice->getNoticeText()->getString() == text;
    }));
    ui::Text* line = notice->getNoticeText();
    EXPECT_LE(line->getContentSize().height, 30.0f) << "one line, as high as the strip at most";
    harness->steps(400);
    ASSERT_TRUE(harness->saveFrame(folder() + "hall-notice-start.png"));
    // The line moves left by one unit a step, so from x = 300 it must be at -600 after 900 steps,
    // give or take 1. A line that had finished its pass and started again would be somewhere else.
    // The notice must therefore be long enough to keep running through all 1300 steps.
    const float x = line->getPositionX();
    harness->steps(900);
    EXPECT_NEAR(line->getPositionX(), x - 900, 1.0f) << "still on its first pass";
    ASSERT_TRUE(harness->saveFrame(folder() + "hall-notice-later.png"));
}

// The demo's login notice is written in lines that each fit the board: the board shows them as
// they are, no line broken in two (login-notice.png).
TEST_F(HallScreensTest, DemoLoginNoticeKeepsItsLines)
{
    qixpeer::Scenario demo;
    std::string error;
    ASSERT_TRUE(loadDemoScenario(demo, error)) << error;
    const std::string text = demo.hall.replies["getnotice2"];
    // Without a line break in the demo's text, the comparison at the end would say nothing about
    // lines being kept.
    ASSERT_NE(text.find('\n'), std::string::npos);
    std::string written = text; // as the scenario writes it, a line break as \n
    // The peer's script holds one reply per line, so a real line break would cut the notice short.
    // Each one is replaced by a backslash and an n, and the search goes on 2 characters later,
    // behind both: in "a", break, "b" the break is at 1 and the search resumes at 3, on the "b".
    for (size_t at = 0; (at = written.find('\n', at)) != std::string::npos; at += 2)
        written.replace(at, 1, "\\n");
    startPeer("reply getnotice2 " + written + "\n");
    run(LoginScene::createScene());
    auto* login = runningLayer<LoginScene>();
    ASSERT_TRUE(waitFor([login] { return login->getChildByTag(UIGonggao::kTag) != nullptr; }));
    auto* board = login->getChildByTag(UIGonggao::kTag);
    auto* context = dynamic_cast<ui::Text*>(ui::Helper::seekNodeByName(board, "Text_context"));
    ASSERT_NE(context, nullptr);
    // The text is compared with the unescaped original, so a break added to wrap a long line would
    // show up as a difference.
    EXPECT_EQ(context->getString(), text) << "no line broken in two";
    ASSERT_TRUE(harness->saveFrame(folder() + "login-notice.png"));
}

// The tab on show is drawn unlike the other one: most of a tab's pixels change when it is chosen.
TEST_F(HallScreensTest, ChosenTabStandsOut)
{
    startPeer("");
    PlatformInfo::getInstance()->selectGame(3);
    run(GameHallScene::createScene());
    auto* hall = runningLayer<GameHallScene>();
    ASSERT_NE(hall, nullptr);
    HALLMainSceneLayer* main = hall->getMainLayer();
    // Samples every second pixel in both directions, starting at the tab's lower left corner.
    // World units are used directly as pixel positions, which holds as long as the view is drawn
    // at its own size and the tab is not scaled.
    const auto pixelsOf = [&](const char* name) {
        Node* tab = ui::Helper::seekNodeByName(main, name);
        const Vec2 low = tab->convertToWorldSpace(Vec2::ZERO);
        const Size size = tab->getContentSize();
        std::vector<Color4B> pixels;
        for (int y = 0; y < static_cast<int>(size.height); y += 2)
            for (int x = 0; x < static_cast<int>(size.width); x += 2) {
                Color4B c;
                EXPECT_TRUE(harness->renderer()->readPixel(static_cast<int>(low.x) + x, static_cast<int>(low.y) + y, &c));
                pixels.push_back(c);
            }
        return pixels;
    };
    // Gives the share of samples whose colour changed clearly. The three channel differences are
    // summed, and more than 60 counts: 20 + 20 + 20 does not, 21 + 20 + 20 does. If a tab had no
    // size this would divide 0 by 0, and the resulting NaN fails the comparison with 0.5.
    const auto share = [](const std::vector<Color4B>& a, const std::vector<Color4B>& b) {
        size_t differing = 0;
        for (size_t i = 0; i < a.size() && i < b.size(); ++i)
            differing += std::abs(a[i].r - b[i].r) + std::abs(a[i].g - b[i].g) + std::abs(a[i].b - b[i].b) > 60;
        return static_cast<double>(differing) / static_cast<double>(a.size());
    };
    main->showGameTab(true);
    // The steps let the new state be drawn; pixels read straight after showGameTab would still
    // belong to the frame before.
    harness->steps(2);
    // Both tabs are read in each state, so that each is later compared with itself at the same
    // place. Comparing one tab with the other would count their different artwork as a change.
    const std::vector<Color4B> cardsChosen = pixelsOf("Button_1001"), arcadeLeft = pixelsOf("Button_1002");
    ASSERT_TRUE(harness->saveFrame(folder() + "hall-cardtab.png"));
    main->showGameTab(false);
    harness->steps(2);
    const std::vector<Color4B> cardsLeft = pixelsOf("Button_1001"), arcadeChosen = pixelsOf("Button_1002");
    ASSERT_TRUE(harness->saveFrame(folder() + "hall-arcadetab.png"));
    EXPECT_GT(share(cardsChosen, cardsLeft), 0.5) << "the card tab, chosen and not";
    EXPECT_GT(share(arcadeChosen, arcadeLeft), 0.5) << "the arcade tab, chosen and not";
}

} // namespace
