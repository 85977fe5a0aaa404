// From the hall's fishing room into the fishing table and back: the switcher opens the table,
// the table plays against the scripted server, and leaving gives the hall its design, its cursor
// and its own input.
#include "GameHall/HallFixture.h"

#include "FISH/FISHGameScene.h"
#include "GameHall/GameHallScene.h"
#include "GameHall/HALLMainSceneLayer.h"
#include "GameHall/LoadingScene.h"
#include "common/PublicUI/UIDialog.h"
#include "platform/HeadlessGLView.h"
#include "ui/Helper.h"
#include "ui/ScrollView.h"

using namespace cocos2d;

namespace {

class FISHHallTest : public HallTest {
protected:
    HeadlessHarness::Options options() override
    {
        HeadlessHarness::Options wide;
        wide.frameSize = Size(1000, 450); // another aspect than the hall's
        return wide;
    }
};

TEST_F(FISHHallTest, TheFishingRoomOpensTheTableAndLeavingRestoresTheHall)
{
    startPeer("account demo demo123 sess-demo-1\n"
              "reply getuserinfo {\"nick\":\"10001\",\"bank\":\"1\",\"qpcoin\":\"0\",\"dwcoin\":\"0\"}\n"
              "",
              "[server fishing]\nport 0\nexpect_timeout 60\nexpect 1@601&demo\nsend 1@0&100&hi&0&r&1\n"
              "send 5@1&r&1&10&0.3\nexpect 102\n");
    PlatformInfo* session = PlatformInfo::getInstance();
    session->setUid("demo");
    session->setKey("sess-demo-1");
    run(LoadingScene::createScene(0));
    ASSERT_TRUE(waitForLayer<GameHallScene>());
    // The room's button leads here: the session names the fishing room and its server.
    session->selectGame(6);
    session->setRoomId("601");
    session->setIp("127.0.0.1");
    session->setPort(peer->serverPort("fishing"));
    run(LoadingScene::createScene(6));
    ASSERT_NE(runningLayer<LoadingScene>(), nullptr);
    EXPECT_EQ(runningLayer<LoadingScene>()->getTarget(), 6);
    ASSERT_TRUE(waitForLayer<FISHGameScene>());

    FISHGameScene* table = runningLayer<FISHGameScene>();
    Size design = harness->view()->getDesignResolutionSize();
    EXPECT_NEAR(design.width, 800.0f, 0.01);
    EXPECT_NEAR(design.height, 360.0f, 0.01) << "taken to the 1000 x 450 frame";
    EXPECT_FALSE(harness->view()->isCursorVisible());
    ASSERT_TRUE(waitFor([&] { return table->getFireEnabled(); }));

    table->showExitDialog();
    press(ui::Helper::seekWidgetByTag(table->getChildByTag(UIDialog::kTag), UIDialog::kOkTag));
    ASSERT_TRUE(waitForLayer<GameHallScene>());
    design = harness->view()->getDesignResolutionSize();
    EXPECT_EQ(design.width, 1136.0f) << "exactly the hall's design, whatever the frame";
    EXPECT_EQ(design.height, 640.0f);
    EXPECT_TRUE(harness->view()->isCursorVisible());
    EXPECT_TRUE(peer->wait()) << "102 reached the server";

    // The hall's own input works: the back key asks to log out.
    HALLMainSceneLayer* hall = runningLayer<GameHallScene>()->getMainLayer();
    harness->key(EventKeyboard::KeyCode::KEY_ESCAPE);
    harness->step();
    if (hall->isShowingRooms()) {
        harness->key(EventKeyboard::KeyCode::KEY_ESCAPE);
        harness->step();
    }
    EXPECT_NE(hall->getChildByTag(UIDialog::kTag), nullptr);
}

} // namespace
