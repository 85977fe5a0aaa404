// The roulette's delegate on its own: the server's messages into the records and the callbacks,
// one play at a time, the bounds on what the server sends and the connection failures.
#include "UPFixture.h"

namespace {

// One delegate goes through login, room state, a result, a refusal and the notices in turn, so
// each step starts from the records the step before left. The number before the @ chooses the
// message and & splits its fields.
TEST_F(UPFixture, MessagesFillTheRecordsAndCallTheScene)
{
    RecordingUPScene scene;
    UPGameDelegate delegate(&scene);
    UPPlayerInfo* player = delegate.getPlayerInfo();
    UPRoomInfo* room = delegate.getRoomInfo();
    // A bet is open before the login, so the zero total below can only come from the login
    // clearing it.
    player->setBet(3, 40);
    receive(delegate, "1@t0&5000&10001&x&room one&2.5");
    EXPECT_EQ(player->getTotalBet(), 0) << "the login clears the round";
    EXPECT_EQ(player->getGold(), 5000);
    EXPECT_EQ(player->getPlayerId(), "10001");
    EXPECT_EQ(room->getRoomName(), "room one");
    EXPECT_FLOAT_EQ(room->getLoginValue5(), 2.5f);

    receive(delegate, "5@a&b&c&7&1,5,10&1000&200&12&5");
    // The delegate answers the room state by itself with a 250 message.
    EXPECT_TRUE(logged("send:!^^!250@$$"));
    // The message lists three chips, so the remaining three places must read 0.
    const float chips[] = {1, 5, 10, 0, 0, 0};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(room->getChipValue(i), chips[i]) << i;
    EXPECT_EQ(room->getTotalLimit(), 1000);
    EXPECT_EQ(room->getAreaLimit(), 200);
    EXPECT_EQ(room->getHistoryCount(), 12);
    EXPECT_EQ(room->getResultTime(), 5);

    // A result with no play sent is not taken.
    receive(delegate, "10@1&5&0&50&5050");
    EXPECT_EQ(player->getGold(), 5000);
    EXPECT_TRUE(logged("play result with no play waiting, ignored"));

    // A result is taken only while a play is waiting, so the play goes out first. The win of -50
    // goes into the score, and gold becomes the message's own 4950.
    delegate.sendPlay();
    EXPECT_TRUE(delegate.isPlayWaiting());
    receive(delegate, "10@1&17&3&-50&4950");
    EXPECT_FALSE(delegate.isPlayWaiting());
    EXPECT_EQ(room->resultClasses[0], 17);
    EXPECT_EQ(player->getWinAmount(), -50);
    EXPECT_EQ(player->getScore(), -50);
    EXPECT_EQ(player->getGold(), 4950);
    EXPECT_EQ(player->getPlayValue2(), 3);

    // The result above ended the wait, so the refusal needs a play of its own. It carries a
    // negative code and no gold, which leaves 4950.
    delegate.sendPlay();
    receive(delegate, "10@-3");
    EXPECT_EQ(player->getGold(), 4950);

    player->setBet(2, 120);
    // The bet of 120 is still open, so the server's 500 shows as 380.
    receive(delegate, "15@500&1");
    EXPECT_EQ(player->getGold(), 380);

    receive(delegate, "91@hello#3");
    receive(delegate, "254@careful");
    receive(delegate, "255@bye");
    receive(delegate, "77@ignored");
    // Comparing the whole list also proves the silences: the early result and messages 91 and 77
    // add no entry.
    EXPECT_EQ(scene.events, (std::vector<std::string>{"onLogin", "onRoomState", "onPlayResult",
                                                      "onPlayRefused " + text("SSGoo_Wrong_3"), "onGoldUpdate",
                                                      "showWarning careful", "showWarningAndExit bye"}));
}

TEST_F(UPFixture, AGoldUpdateTakesOffOnlyTheBetsNotYetSettled)
{
    // The update brings 5380 each time, with 30 bet. While that bet is open, or after a refusal,
    // 5380 - 30 = 5350 shows; once a result has settled it, 5380 shows as sent.
    const struct {
        const char* when;
        bool played;    // a play was sent
        const char* answer; // its answer, or empty
        double gold;    // what the update then shows
    } cases[] = {
        {"betting", false, "", 5350},
        {"waiting for the answer", true, "", 5350},
        {"during the spin: the result settled the bets", true, "10@1&5&0&30&5350", 5380},
        {"after a refusal", true, "10@-3", 5350},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.when);
        RecordingUPScene scene;
        // A new delegate for each case keeps bets and a waiting play out of the next one.
        UPGameDelegate delegate(&scene);
        delegate.getPlayerInfo()->setBet(5, 30);
        if (c.played)
            delegate.sendPlay();
        if (*c.answer)
            receive(delegate, c.answer);
        receive(delegate, "15@5380&0");
        EXPECT_EQ(delegate.getPlayerInfo()->getGold(), c.gold);
    }
    // Once the round is over, the next round's bets come off again.
    RecordingUPScene scene;
    UPGameDelegate delegate(&scene);
    delegate.getPlayerInfo()->setBet(5, 30);
    delegate.sendPlay();
    receive(delegate, "10@1&5&0&30&5350");
    // The reset drops the settled 30, so only the new 20 comes off: 5380 - 20 = 5360. With the 30
    // kept, 5330 would show.
    delegate.resetRound();
    delegate.getPlayerInfo()->setBet(7, 20);
    receive(delegate, "15@5380&0");
    EXPECT_EQ(delegate.getPlayerInfo()->getGold(), 5360);
}

TEST_F(UPFixture, ServerNumbersAreBounded)
{
    RecordingUPScene scene;
    UPGameDelegate delegate(&scene);
    UPRoomInfo* room = delegate.getRoomInfo();
    // The history count is cut to 0 to 100; both ends are tried, and a value beyond each.
    const std::pair<const char*, int> counts[] = {{"100000", 100}, {"-5", 0}, {"100", 100}, {"0", 0}};
    for (const auto& c : counts) {
        receive(delegate, std::string("5@a&b&c&0&1,5&10&10&") + c.first + "&5");
        EXPECT_EQ(room->getHistoryCount(), c.second) << c.first;
    }
    receive(delegate, "5@a&b&c&0&1,5&10&10&3&100000");
    EXPECT_EQ(room->getResultTime(), UPGameDelegate::kMaxResultSeconds);
    receive(delegate, "5@a&b&c&0&1,5&10&10&3&-4");
    EXPECT_EQ(room->getResultTime(), 0);

    // A number outside 0 to 36: stored win, score and gold, the classes as they were.
    delegate.classifyResult(8);
    delegate.sendPlay();
    receive(delegate, "10@1&40&0&-10&990");
    EXPECT_FALSE(delegate.isResultInRange());
    EXPECT_EQ(room->resultClasses[0], 8);
    EXPECT_EQ(delegate.getPlayerInfo()->getGold(), 990);
    EXPECT_EQ(delegate.getPlayerInfo()->getScore(), -10);
    EXPECT_TRUE(logged("result number 40 is outside 0 to 36"));
}

TEST_F(UPFixture, ConnectionFailuresLeaveWithTheirTexts)
{
    RecordingUPScene scene;
    UPGameDelegate delegate(&scene);
    delegate.onConnectTimeout();
    delegate.onDisconnected();
    // The code 4 appears in the log only; the player's text does not carry it.
    delegate.onExceptionCaught(4);
    EXPECT_EQ(scene.events, (std::vector<std::string>{"showWarningAndExit " + text("Connect_Timeout"),
                                                      "showWarningAndExit " + text("Disconnect"),
                                                      "showWarningAndExit " + text("Connect_Error")}));
    EXPECT_TRUE(logged("onExceptionCaught 4"));
    // The login message takes the room and user from here, so they must be set before onConnected.
    PlatformInfo::getInstance()->setRoomId("1401");
    PlatformInfo::getInstance()->setUid("demo");
    PlatformInfo::getInstance()->setKey("secret-key");
    delegate.onConnected();
    EXPECT_TRUE(logged("send:!^^!1@1401&demo&$$"));
    EXPECT_FALSE(logged("secret-key"));
}

} // namespace
