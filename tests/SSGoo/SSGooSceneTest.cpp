// The fruit machine, headless, against the scripted peer: entering in portrait and leaving in
// landscape, the heartbeat and jackpot requests, bets by taps, a plain win run to its stop lamp, a
// double-up won then lost, the last bets repeated and a win collected.
#include "SSGooFixture.h"

#include "common/Betting/BettingPanels.h"
#include "GameHall/LoadingScene.h"
#include "SSGoo/SSGooGameScene.h"
#include "2d/Scene.h"
#include "common/PublicUI/UIDialog.h"
#include "common/PublicUI/UIWarning.h"
#include "ui/Button.h"
#include "ui/Text.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

using namespace cocos2d;
using namespace SSGoo;

namespace {

// Drives the whole game scene by taps and keys, from the opening window to the return to the hall,
// once through a full session with the scripted peer and once against a refused connection. The
// first test is a single chain: gold, last bets and stop lamp carry over from step to step, so its
// figures hold only in this order. The table scene is remembered so that a test can tell, after
// leaving, that another scene is running.
class SSGooSceneTest : public SSGooFixture {
protected:
    SSGooGameScene* enter()
    {
        Scene* scene = SSGooGameScene::createScene();
        harness->runScene(scene);
        harness->step();
        tableScene = scene;
        return dynamic_cast<SSGooGameScene*>(scene->getChildren().at(0));
    }
    void press(SSGooGameLayer* board, int tag) { harness->tap(centre(board->getButton(tag))); }
    void closeWarning(Node* owner)
    {
        // Looks only among the owner's own children: the server's warnings hang on the game scene
        // and the board's own on the board, so the caller has to name the right one.
        Node* warning = owner->getChildByTag(UIWarning::kTopTag);
        Node* buttons = warning ? findNode(warning, "Node_warning") : nullptr;
        ASSERT_NE(buttons, nullptr);
        harness->tap(centre(buttons->getChildByName("Button_ok")));
        harness->step();
        EXPECT_EQ(owner->getChildByTag(UIWarning::kTopTag), nullptr);
    }
    Scene* tableScene = nullptr;
};

TEST_F(SSGooSceneTest, PlainWinDoubleUpWonThenLostRepeatAndCollect)
{
    startPeer(scenarioFile("ssgoo-round.peer"));
    // The window is still landscape here; entering the game is what turns it to portrait.
    expectWindow(Size(1536, 1536.0f * 640 / 1136), Size(1136, 640));
    SSGooGameScene* game = enter();
    ASSERT_NE(game, nullptr);
    expectWindow(portraitFrame(), Size(768, 1136));
    SSGooGameLayer* board = game->getBoard();
    SSGooData* data = game->getDelegate()->getData();
    EXPECT_EQ(sentCount("!^^!250@$$"), 0) << "no heartbeat before the login reply";

    ASSERT_TRUE(waitForServer([&] { return data->getState() == STATE_BETTING; }));
    // The first heartbeat goes out with the login and does not wait for its interval to pass.
    EXPECT_EQ(sentCount("!^^!250@$$"), 1);
    EXPECT_EQ(board->labelText("AtlasLabel_coin"), "5000");
    EXPECT_EQ(board->labelText("Text_caichi"), "777");
    EXPECT_EQ(board->labelText("Text_roomname"), "水果机演示场");
    EXPECT_TRUE(board->isIdleOn());
    // Slightly over 5 seconds, so that rounding in the frame times cannot leave the jackpot timer
    // just short of firing.
    harness->advance(5.05f);
    EXPECT_EQ(sentCount("!^^!12@$$"), 1);
    ASSERT_TRUE(waitForServer([&] { return board->labelText("Text_caichi") == "888"; }));
    harness->advance(5.0f);
    // After about 10 seconds there is one more heartbeat, while the jackpot request, at twice the
    // pace, has gone out twice.
    EXPECT_EQ(sentCount("!^^!250@$$"), 2);
    EXPECT_EQ(sentCount("!^^!12@$$"), 2);

    // One chip everywhere, cleared; then 3 on area 0, 1 on area 7 and the multiplier 2.
    press(board, 1101);
    // Eight areas with one chip each: 5000 - 8.
    EXPECT_EQ(data->getGold(), 4992);
    EXPECT_EQ(board->areaLabelText(4), "1");
    press(board, 1102);
    EXPECT_EQ(data->getGold(), 5000);
    EXPECT_EQ(board->areaLabelText(4), "0");
    for (int tap = 0; tap < 3; ++tap)
        press(board, 1001);
    press(board, 1008);
    press(board, 1108);
    EXPECT_EQ(data->getMultiplier(), 2);
    // Four chips at multiplier 2 cost 8. Raising the multiplier charged the second 4 for chips
    // already placed.
    EXPECT_EQ(data->getGold(), 4992);
    EXPECT_EQ(board->multiplierText(), "2倍");
    EXPECT_EQ(board->areaLabelText(0), "3");
    harness->step();
    savePng("fruit-betting.png");

    press(board, 1107);
    // The amounts are sent with the multiplier applied: 3 x 2 = 6 on the first area and 1 x 2 = 2
    // on the last.
    EXPECT_EQ(sentCount("!^^!10@6,0,0,0,0,0,0,2$$"), 1);
    EXPECT_FALSE(board->getButton(1107)->isEnabled());
    // The total is set only once the answer has named the stop lamp, so a value above 0 means the
    // run has begun.
    ASSERT_TRUE(waitForServer([&] { return board->getRunTotal() > 0; }));
    EXPECT_EQ(board->getRunTotal(), 103) << "from lamp 0 to 7: 7 + 96 steps";
    EXPECT_FALSE(board->isIdleOn());
    harness->advance(1.8f);
    savePng("fruit-run.png");
    ASSERT_TRUE(stepUntil([&] { return data->getState() == STATE_WIN; }));
    EXPECT_EQ(board->getRunStep(), 103);
    EXPECT_EQ(board->lamp(7)->getOpacity(), 255);
    EXPECT_EQ(board->historyFruit(9), 1) << "lamp 7's fruit is the newest";
    EXPECT_EQ(board->labelText("AtlasLabel_win"), "20");
    EXPECT_EQ(played("effect/sgj_start"), 1);
    EXPECT_EQ(played("effect/sgj_end"), 1);
    EXPECT_EQ(played("effect/Y102"), 1);

    // Double the stake (cap 100), big: won 80 and the counter ends on 7.
    press(board, 1103);
    EXPECT_EQ(data->getWinAmount(), 40);
    // Going from 20 to 40 is paid from the gold, 4992 - 20, and the cap of 100 leaves room for it.
    EXPECT_EQ(data->getGold(), 4972);
    press(board, 1105);
    EXPECT_EQ(sentCount("!^^!11@40&1$$"), 1);
    // 72 steps are five laps of the 13 numbers plus the 7 that the server chose.
    ASSERT_TRUE(waitForServer([&] { return board->getDoubleUpTotal() == 72; }));
    harness->advance(1.0f);
    savePng("fruit-doubleup.png");
    ASSERT_TRUE(stepUntil([&] { return data->getState() == STATE_WIN; }));
    EXPECT_EQ(board->labelText("AtlasLabel_daxiao"), "7");
    EXPECT_EQ(board->labelText("AtlasLabel_win"), "80");
    press(board, 1106);
    EXPECT_EQ(sentCount("!^^!11@80&2$$"), 1);
    // The second reply is the one wanted, hence the 1: one double-up answer is already in from the
    // round just won.
    ASSERT_TRUE(waitForReceived("11@", 1));
    ASSERT_TRUE(stepUntil([&] { return data->getState() == STATE_BETTING; }));
    EXPECT_EQ(board->labelText("AtlasLabel_daxiao"), "3");
    EXPECT_EQ(board->labelText("AtlasLabel_win"), "0");
    EXPECT_EQ(board->areaLabelText(0), "0");
    // The server's warning that came after the lost double-up.
    ASSERT_TRUE(waitForServer([&] { return warningText(game) == "双倍比赛午夜结束"; }));
    closeWarning(game);

    // The last bets cost 8: with a gold of 8 they are not repeated.
    data->setGold(8);
    press(board, 1107);
    EXPECT_EQ(warningText(board), text("SSGoo_Wrong_PLEASE_BET"));
    // The count is still 1, so the refused repeat never reached the server.
    EXPECT_EQ(sentCount("!^^!10@6,0,0,0,0,0,0,2$$"), 1);
    EXPECT_EQ(data->getState(), STATE_BETTING);
    closeWarning(board);

    // Start without bets repeats the last ones; a win of 120 collects in steps of 2.
    data->setGold(4972);
    press(board, 1107);
    EXPECT_EQ(sentCount("!^^!10@6,0,0,0,0,0,0,2$$"), 2);
    // The repeat charges the full 8 again, multiplier included: 4972 - 8.
    EXPECT_EQ(data->getGold(), 4964);
    ASSERT_TRUE(waitForReceived("10@", 1));
    ASSERT_TRUE(stepUntil([&] { return data->getState() == STATE_WIN; }));
    EXPECT_EQ(board->getRunTotal(), 100) << "from lamp 7 to 11: 4 + 96 steps";
    press(board, 1107);
    EXPECT_TRUE(board->isCollecting());
    // Long enough for the payout to have begun and short enough that it is not over, which the two
    // bounds below confirm.
    harness->advance(0.3f);
    int partway = data->getGold();
    EXPECT_GT(partway, 4964);
    EXPECT_LT(partway, 5084);
    EXPECT_EQ(board->labelText("AtlasLabel_coin"), std::to_string(partway)) << "the labels follow every frame";
    // What leaves the win arrives in the gold, so in every frame the two add up to 4964 + 120 =
    // 5084.
    EXPECT_EQ(board->labelText("AtlasLabel_win"), std::to_string(5084 - partway));
    ASSERT_TRUE(stepUntil([&] { return data->getState() == STATE_BETTING; }));
    EXPECT_EQ(data->getGold(), 5084);
    EXPECT_EQ(board->labelText("AtlasLabel_coin"), "5084");
    EXPECT_EQ(board->labelText("AtlasLabel_win"), "0");
    // The coin sound plays once for the whole payout, not once per step.
    EXPECT_EQ(played("push_coin"), 1);

    // The back key: landscape again, CMD_LEAVE before the close, the hall.
    harness->key(EventKeyboard::KeyCode::KEY_ESCAPE);
    harness->step();
    Node* dialog = game->getChildByTag(UIDialog::kTag);
    ASSERT_NE(dialog, nullptr);
    harness->tap(centre(findByTag(dialog, UIDialog::kOkTag)));
    EXPECT_EQ(sentCount("!^^!102@$$"), 1);
    // The window turns as soon as OK is tapped, before the next frame; the change of scene needs
    // the step further down.
    expectWindow(landscapeFrame(), Size(1136, 640));
    EXPECT_EQ(game->getChildByTag(UIWarning::kTopTag), nullptr);
    harness->step();
    EXPECT_NE(harness->runningScene(), tableScene);
    finishPeer();
    EXPECT_FALSE(logged("demosession"));
}

} // namespace

namespace {

TEST_F(SSGooSceneTest, TheSwitcherOpensTheBoardAndARefusedConnectionLeaves)
{
    // A port nothing listens on: the connection is refused and its warning's OK leaves.
    int probe = ::socket(AF_INET, SOCK_STREAM, 0);
    // The port is left at 0, so the system picks a free one. getsockname reads which it was, and
    // closing the socket leaves that port with no listener.
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(::bind(probe, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    socklen_t length = sizeof address;
    ::getsockname(probe, reinterpret_cast<sockaddr*>(&address), &length);
    ::close(probe);
    PlatformInfo::getInstance()->setIp("127.0.0.1");
    PlatformInfo::getInstance()->setPort(ntohs(address.sin_port));
    PlatformInfo::getInstance()->setGameType(13);
    harness->runScene(LoadingScene::createScene(13));
    // Loading takes a number of frames that the test does not fix, so each frame is examined. The
    // child list is tested for being empty first, because at(0) needs an element.
    ASSERT_TRUE(stepUntil([&] {
        Scene* running = harness->runningScene();
        return running && !running->getChildren().empty() && dynamic_cast<SSGooGameScene*>(running->getChildren().at(0));
    }));
    auto* game = dynamic_cast<SSGooGameScene*>(harness->runningScene()->getChildren().at(0));
    // Taken only now, since until here the running scene was the loading scene.
    tableScene = harness->runningScene();
    expectWindow(portraitFrame(), Size(768, 1136));
    // A failed connection may be reported with either text, and both are accepted.
    ASSERT_TRUE(waitForServer([&] { return warningText(game) == text("Connect_Error") || warningText(game) == text("Disconnect"); }));
    Node* buttons = findNode(game->getChildByTag(UIWarning::kTopTag), "Node_warning");
    ASSERT_NE(buttons, nullptr);
    // This OK leaves the game by itself, with no dialog to confirm, and landscape must be back at
    // once.
    harness->tap(centre(buttons->getChildByName("Button_ok")));
    expectWindow(landscapeFrame(), Size(1136, 640));
    harness->step();
    EXPECT_NE(harness->runningScene(), tableScene);
}

} // namespace
