/*
 * Checks the session data the game hall keeps: its defaults, the return to them, the choice of the
 * game port and the server address taken from a web reply. The fixture fetches the shared
 * PlatformInfo before a test and destroys it afterwards, so settings made in one test don't reach
 * the next. The lookup of game names and default ports by type is tested apart, without the
 * fixture.
 */
#include "GameHall/PlatformInfo.h"

#include <gtest/gtest.h>

namespace {

class PlatformInfoTest : public ::testing::Test {
protected:
    void SetUp() override { info = PlatformInfo::getInstance(); }
    void TearDown() override { PlatformInfo::destroyInstance(); }
    PlatformInfo* info = nullptr;
};

TEST_F(PlatformInfoTest, FreshSessionHasDefaultsAndNoTestUser)
{
    EXPECT_EQ(info->getGamePort(), 8089);
    EXPECT_EQ(info->getGameType(), -1);
    EXPECT_EQ(info->getIp(), "127.0.0.1");
    EXPECT_EQ(info->getRoomId(), "1");
    // The shipped deployment carries no test user, so nothing can leak into a page or request.
    EXPECT_EQ(info->getUid(), "");
    EXPECT_EQ(info->getKey(), "");
    EXPECT_EQ(info->getPassword(), "");
}

TEST_F(PlatformInfoTest, ResetStartsAFreshSession)
{
    info->setUid("demo");
    info->setKey("K");
    info->setPort(9999);
    info->selectGame(4);
    // The values set above all differ from the defaults, so a field the reset passes over would
    // show below.
    EXPECT_TRUE(info->resetDefaults());
    EXPECT_EQ(info->getUid(), "");
    EXPECT_EQ(info->getKey(), "");
    EXPECT_EQ(info->getGamePort(), 8089);
    EXPECT_EQ(info->getGameType(), -1);
}

TEST_F(PlatformInfoTest, GamePortFallsBackToTheGameDefault)
{
    // A port of 0 stands for none set. With no game chosen there is no default either, so the
    // result is 0; game 3 then brings its 9095, and an explicit 7000 wins over that.
    info->setPort(0);
    EXPECT_EQ(info->getGamePort(), 0);
    info->selectGame(3);
    EXPECT_EQ(info->getGamePort(), 9095);
    info->setPort(7000);
    EXPECT_EQ(info->getGamePort(), 7000);
}

TEST(GameTypeTable, NamesAndPorts)
{
    struct Case {
        int type;
        const char* name;
        int port;
    } cases[] = {{1, "texas", 9090},   {3, "dizhu", 9095},    {7, "baccarat", 8089}, {12, "niuniu2", 9100},
                 {14, "uupan", 9102},  {0, "", 0},            {15, "", 0},           {-1, "", 0}};
    for (const Case& c : cases) {
        EXPECT_EQ(getGameNameByType(c.type), c.name) << c.type;
        EXPECT_EQ(getDefaultGamePort(c.type), c.port) << c.type;
    }
}

TEST_F(PlatformInfoTest, GameServerAddressReply)
{
    info->onHttpResponse("Get_GameIP", true, R"([["10.0.0.5","9200"]])");
    EXPECT_EQ(info->getIp(), "10.0.0.5");
    EXPECT_EQ(info->getPort(), 9200);

    // Address and port are taken together or not at all: the record with an address alone, and the
    // one whose port is a number instead of a string, leave both stored values as they were.
    const char* ignored[][2] = {
        {"post_getrooms", R"([["10.9.9.9","1"]])"}, // another request's reply
        {"Get_GameIP", "not json"},
        {"Get_GameIP", R"([])"},
        {"Get_GameIP", R"([["10.9.9.9"]])"},
        {"Get_GameIP", R"([["10.9.9.9", 1]])"},
        {"Get_GameIP", R"({"ip":"10.9.9.9"})"},
    };
    for (const auto& reply : ignored) {
        info->onHttpResponse(reply[0], true, reply[1]);
        EXPECT_EQ(info->getIp(), "10.0.0.5") << reply[1];
        EXPECT_EQ(info->getPort(), 9200) << reply[1];
    }
    info->onHttpResponse("Get_GameIP", true, R"([["10.0.0.6","99999999999"]])");
    EXPECT_EQ(info->getPort(), 2147483647); // saturated, never undefined
}

} // namespace
