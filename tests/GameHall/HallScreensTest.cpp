// The login screen and the hall drawn with their layouts and placeholder art. The pictures go to
// $QIX_SCREENSHOT_DIR when it is set (login.png, hall.png), else to a temporary folder.
#include "HallFixture.h"
#include "support/TempDir.h"

#include "GameHall/GameHallScene.h"
#include "GameHall/LoginScene.h"
#include "common/PublicUI/UIGonggao.h"
#include "ui/Helper.h"
#include "ui/Text.h"

#include <sys/stat.h>

using namespace cocos2d;

namespace {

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
        const char* chosen = std::getenv("QIX_SCREENSHOT_DIR");
        return chosen && *chosen ? std::string(chosen) + "/" : temp.path();
    }

    static bool nonEmptyFile(const std::string& path)
    {
        struct stat info {};
        return ::stat(path.c_str(), &info) == 0 && info.st_size > 0;
    }

    TempDir temp;
};

TEST_F(HallScreensTest, LoginAndHall)
{
    startPeer("account demo demo123 sess1\n"
              "reply getuserinfo {\"nick\":\"10001\",\"bank\":\"8888.00\",\"qpcoin\":\"5000.00\",\"dwcoin\":\"1200.00\"}\n"
              "reply getnotice welcome\n"
              "reply getusernotice {\"content\":\"board\"}\n");
    GameConfig::getInstance()->setAccount("demo");
    GameConfig::getInstance()->setPassword("demo123");
    GameConfig::getInstance()->setRememberPwd(true);
    run(LoginScene::createScene());
    auto* login = runningLayer<LoginScene>();
    ASSERT_TRUE(waitFor([login] { return login->getChildByTag(UIGonggao::kTag) != nullptr; }));
    harness->key(EventKeyboard::KeyCode::KEY_ESCAPE);
    harness->steps(30);
    ASSERT_TRUE(harness->saveFrame(folder() + "login.png"));
    EXPECT_TRUE(nonEmptyFile(folder() + "login.png"));

    harness->key(EventKeyboard::KeyCode::KEY_ENTER);
    ASSERT_TRUE(waitForLayer<GameHallScene>());
    auto* hall = runningLayer<GameHallScene>();
    ASSERT_TRUE(waitFor([hall] {
        auto* text = dynamic_cast<ui::Text*>(ui::Helper::seekNodeByName(hall, "Text_bankcoin"));
        return text && text->getString() == "8888.00";
    }));
    ASSERT_TRUE(waitFor([hall] { return hall->getChildByTag(UIGonggao::kTag) != nullptr; }));
    hall->removeChildByTag(UIGonggao::kTag);
    harness->steps(60);
    ASSERT_TRUE(harness->saveFrame(folder() + "hall.png"));
    EXPECT_TRUE(nonEmptyFile(folder() + "hall.png"));
}

} // namespace
