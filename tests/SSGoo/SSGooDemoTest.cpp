// The demo's fruit machine room through the real scene: every double-up the demo answers agrees
// with the number it shows and the side the player chose (small 1 to 6, big 8 to 13, 7 for the
// house), the stake doubling on a win.
#include "SSGooFixture.h"
#include "support/DemoScenario.h"
#include "support/SessionAtPeer.h"

#include "SSGoo/SSGooGameScene.h"
#include "2d/Scene.h"
#include "ui/Button.h"

using namespace cocos2d;
using namespace SSGoo;

namespace {

// The rule the demo plays by.
bool doubleUpWins(int choice, int number) { return choice == 1 ? number >= 8 && number <= 13 : number >= 1 && number <= 6; }

class SSGooDemoTest : public SSGooFixture {
protected:
    void press(int tag) { harness->tap(centre(board->getButton(tag))); }
    SSGooGameLayer* board = nullptr;
};

TEST_F(SSGooDemoTest, TheDemoDoubleUpsAgreeWithTheirNumbersAndTheChosenSide)
{
    std::string error;
    peer = startDemoPeer(error);
    ASSERT_NE(peer, nullptr) << error;
    pointSessionAt(*peer, "ssgoo", "1301", "demosession");
    Scene* scene = SSGooGameScene::createScene();
    harness->runScene(scene);
    harness->step();
    auto* game = dynamic_cast<SSGooGameScene*>(scene->getChildren().at(0));
    ASSERT_NE(game, nullptr);
    board = game->getBoard();
    SSGooData* data = game->getDelegate()->getData();
    ASSERT_TRUE(waitForServer([&] { return data->getState() == STATE_BETTING; }));

    // The first spin of the cycle wins 20 on lamp 7.
    press(1001);
    const int before = board->getRoundsFinished();
    press(1107);
    ASSERT_TRUE(waitForServer([&] { return !board->isSpinWaiting(); }));
    ASSERT_TRUE(stepUntil([&] { return board->getRoundsFinished() > before; }));
    ASSERT_EQ(data->getState(), STATE_WIN);
    ASSERT_EQ(board->labelText("AtlasLabel_win"), "20");

    const struct {
        int choice; // 1 big, 2 small
        int number; // what the demo shows
    } doubleUps[] = {{1, 9}, {2, 4}, {2, 9}};
    int stake = 20;
    for (const auto& d : doubleUps) {
        SCOPED_TRACE(testing::Message() << "choice " << d.choice << ", number " << d.number);
        ASSERT_EQ(data->getState(), STATE_WIN);
        press(d.choice == 1 ? 1105 : 1106);
        ASSERT_TRUE(waitForServer([&] { return !board->isDoubleUpWaiting(); }));
        ASSERT_TRUE(stepUntil([&] { return data->getState() != STATE_DOUBLE_UP; }));
        EXPECT_EQ(board->labelText("AtlasLabel_daxiao"), std::to_string(d.number));
        const bool won = doubleUpWins(d.choice, d.number);
        stake = won ? stake * 2 : 0;
        EXPECT_EQ(data->getState(), won ? STATE_WIN : STATE_BETTING);
        EXPECT_EQ(board->labelText("AtlasLabel_win"), std::to_string(stake));
    }
}

} // namespace
