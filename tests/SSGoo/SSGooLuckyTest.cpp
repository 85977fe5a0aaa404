// The fruit machine's lucky hits and the server's faults, headless against the scripted peer.
#include "SSGooFixture.h"

#include "common/Betting/BettingPanels.h"
#include "SSGoo/SSGooGameScene.h"
#include "2d/Scene.h"
#include "common/PublicUI/UIWarning.h"
#include "ui/Button.h"
#include "ui/Text.h"

using namespace cocos2d;
using namespace SSGoo;

namespace {

class SSGooLuckyTest : public SSGooFixture {
protected:
    void press(int tag) { harness->tap(centre(board->getButton(tag))); }
    // Starts a spin, waits for the server's answer, then runs the board until the round's end
    // has been shown.
    void spin()
    {
        int before = board->getRoundsFinished();
        int answers = receivedCount("10@");
        press(1107);
        ASSERT_TRUE(waitForReceived("10@", answers));
        ASSERT_TRUE(stepUntil([&] { return board->getRoundsFinished() > before; }));
    }
    bool warningShown(const std::string& text)
    {
        for (Node* child : game->getChildren())
            if (auto* w = dynamic_cast<UIWarning*>(child)) {
                auto* label = dynamic_cast<ui::Text*>(findNode(w, "Text_context"));
                if (label && label->getString() == text)
                    return true;
            }
        return false;
    }
    void collect()
    {
        press(1107);
        ASSERT_TRUE(stepUntil([&] { return data->getState() == STATE_BETTING; }));
    }
    // The newest warning shown.
    UIWarning* topWarning()
    {
        UIWarning* newest = nullptr;
        for (Node* child : game->getChildren())
            if (auto* w = dynamic_cast<UIWarning*>(child))
                if (!newest || w->getTag() < newest->getTag())
                    newest = w;
        return newest;
    }
    std::string warningText()
    {
        Node* warning = topWarning();
        auto* label = warning ? dynamic_cast<ui::Text*>(findNode(warning, "Text_context")) : nullptr;
        return label ? label->getString() : std::string("<none>");
    }
    void closeWarning()
    {
        Node* warning = topWarning();
        Node* buttons = warning ? findNode(warning, "Node_warning") : nullptr;
        ASSERT_NE(buttons, nullptr);
        harness->tap(centre(buttons->getChildByName("Button_ok")));
        harness->step();
    }
    SSGooGameScene* game = nullptr;
    SSGooGameLayer* board = nullptr;
    SSGooData* data = nullptr;
};

TEST_F(SSGooLuckyTest, LuckyHitsAndServerFaults)
{
    startPeer(scenarioFile("ssgoo-lucky.peer"));
    Scene* scene = SSGooGameScene::createScene();
    harness->runScene(scene);
    harness->step();
    game = dynamic_cast<SSGooGameScene*>(scene->getChildren().at(0));
    ASSERT_NE(game, nullptr);
    board = game->getBoard();
    data = game->getDelegate()->getData();
    ASSERT_TRUE(waitForServer([&] { return data->getState() == STATE_BETTING; }));
    EXPECT_TRUE(logged("chip unit 0 is not above 0, 1 kept"));
    EXPECT_EQ(data->getGold(), 5000);
    EXPECT_FALSE(board->getRoot()->getChildByName("Panel_Text")->getChildByName("Text_caichi")->isVisible());
    harness->advance(12.0f);
    EXPECT_EQ(sentCount("!^^!12@$$"), 0) << "an interval of 0 asks for no jackpot";
    press(1001);

    // Code 0: from lucky lamp 5 to lamps 11 and 2, each arrival with its sound, then their fruits.
    spin();
    EXPECT_EQ(board->getRunTotal(), 101);
    EXPECT_EQ(board->getExtraRunSteps(), (std::vector<int>{6, 21}));
    EXPECT_EQ(played("effect/Y001"), 1);
    EXPECT_EQ(played("effect/Y001-1"), 1);
    EXPECT_EQ(played("effect/Y107"), 1);
    EXPECT_EQ(played("effect/Y103"), 1);
    EXPECT_EQ(data->getState(), STATE_WIN);
    EXPECT_EQ(board->labelText("AtlasLabel_win"), "30");
    collect();

    // Code 99: every lamp, the win state before the fruits, Y120.
    int answers = receivedCount("10@");
    press(1107);
    ASSERT_TRUE(waitForReceived("10@", answers));
    ASSERT_TRUE(stepUntil([&] { return data->getState() == STATE_WIN; }));
    EXPECT_EQ(played("effect/Y120"), 1);
    for (int p = 0; p < 24; ++p)
        EXPECT_EQ(board->lamp(p)->getOpacity(), 255) << p;
    harness->advance(1.5f);
    savePng("fruit-win99.png");
    collect();

    // Code 1: back to betting without a win.
    spin();
    EXPECT_EQ(data->getState(), STATE_BETTING);
    EXPECT_EQ(played("effect/Y016"), 1);

    // Code 4: one named sound.
    spin();
    EXPECT_EQ(played("effect/Y117"), 1);
    EXPECT_EQ(board->labelText("AtlasLabel_win"), "10");
    collect();

    // A stop lamp of 30: never stored, the round ends without a win and the general text shows.
    spin();
    EXPECT_EQ(warningText(), text("SSGoo_Wrong_9"));
    EXPECT_EQ(data->getState(), STATE_BETTING);
    EXPECT_TRUE(logged("stop lamp 30 is outside 0 to 23"));
    closeWarning();

    // A second result during the run starts nothing.
    spin();
    ASSERT_TRUE(waitForServer([&] { return logged("play result with no spin waiting"); }));
    EXPECT_EQ(data->getResultPos(), 7) << "the stray result is dropped before it is stored";

    // A refused spin gives the control back with the bets as they were.
    press(1107);
    ASSERT_TRUE(waitForServer([&] { return warningText() == text("SSGoo_Wrong_3"); }));
    EXPECT_EQ(data->getState(), STATE_BETTING);
    EXPECT_EQ(data->getTotalBet(), 1);
    EXPECT_TRUE(board->getButton(1107)->isEnabled());
    closeWarning();

    // A win list shorter than its lamps counts the missing win as 0.
    spin();
    EXPECT_EQ(board->labelText("AtlasLabel_win"), "10");
    // A double-up number of 99 skips the counter; the outcome follows.
    press(1105);
    ASSERT_TRUE(waitForServer([&] { return board->labelText("AtlasLabel_daxiao") == "99"; }));
    ASSERT_TRUE(stepUntil([&] { return data->getState() == STATE_WIN && board->labelText("AtlasLabel_win") == "20"; }));
    EXPECT_TRUE(logged("double-up number 99 is outside 1 to 13"));
    // A refused double-up: the win state with the same stake.
    press(1106);
    ASSERT_TRUE(waitForServer([&] { return warningShown(text("SSGoo_Wrong_2")); }));
    EXPECT_EQ(data->getState(), STATE_WIN);
    EXPECT_EQ(data->getWinAmount(), 20);
    EXPECT_TRUE(board->getButton(1105)->isEnabled());
    closeWarning();

    // The warning that leaves, in answer to the next spin (the last bets repeated).
    collect();
    press(1107);
    ASSERT_TRUE(waitForServer([&] { return warningText() == "bye"; }));
    closeWarning();
    EXPECT_EQ(sentCount("!^^!102@$$"), 1);
    finishPeer();
}

} // namespace
