// The records' conversions and the delegate's decoding and requests, with a recording scene.
#include "ShuihuDelegateFixture.h"

#include "Shuihu/ShuihuTables.h"

#include <cmath>
#include <cstdio>
#include <ctime>
#include <random>

TEST(ShuihuRecordsTest, StartValuesAndConversions)
{
    ShuihuPlayerInfo player;
    EXPECT_EQ(player.getBetLevel(), 1);
    EXPECT_FLOAT_EQ(player.getRate(), 1.0f);
    EXPECT_EQ(player.getTotalBet(), 9);
    EXPECT_EQ(player.getGold(), 0);
    EXPECT_EQ(player.getCredits(), 0);
    EXPECT_EQ(player.getUpMultiple(), 0);

    // Credits are gold divided by the rate, with the rate cut to whole hundredths: 0.1 is 10
    // hundredths, so 50 gold give 50 * 100 / 10 = 500. The last case shows the cut: 0.53f lies
    // just below 0.53 and counts as 52 hundredths, not 53, so 53 gold give about 101.92.
    struct Case {
        float rate;
        double gold;
        double credits;
    } cases[] = {{1.0f, 50, 50}, {0.1f, 50, 500}, {2.5f, 50, 20}, {1.0f, 123.45, 123.45}, {0.53f, 53, 53 * 100.0 / 52}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rate);
        player.setRate(c.rate);
        player.setGoldAndCredits(c.gold);
        EXPECT_NEAR(player.getCredits(), c.credits, 1e-9);
    }
    player.setRate(0.1f);
    // The way back multiplies: 500 credits at 10 hundredths are 50 gold.
    player.setCreditsAndGold(500);
    EXPECT_NEAR(player.getGold(), 50, 1e-9);
    player.setRate(0.5f);
    player.setCreditsAndGold(100);
    EXPECT_NEAR(player.getGold(), 50, 1e-9);

    // A rate whose hundredths are 0 keeps the other value instead of dividing by zero.
    for (float rate : {0.0f, 0.005f}) {
        // 0.005 is half a hundredth and is cut to 0, just like a rate of 0. The value handed in is
        // still stored; only its counterpart stays as it was.
        player.setRate(rate);
        const double creditsBefore = player.getCredits();
        player.setGoldAndCredits(80);
        EXPECT_EQ(player.getGold(), 80);
        EXPECT_EQ(player.getCredits(), creditsBefore);
        player.setCreditsAndGold(40);
        EXPECT_EQ(player.getCredits(), 40);
        EXPECT_EQ(player.getGold(), 80);
    }

    // The result is gold minus start gold, negative after a loss: 92.5 - 100 = -7.5.
    player.setStartGold(100);
    player.setGold(92.5);
    EXPECT_FLOAT_EQ(player.getWinLossSinceEntry(), -7.5f);

    EXPECT_EQ(shuihu::inCredits(3, 0.0f), 0);
    EXPECT_EQ(shuihu::wholeCredits(3, 0.0f), 0);
    EXPECT_EQ(shuihu::wholeCredits(1e300, 1e-30f), 0); // not finite in the quotient: 0
    // Whole credits are cut, not rounded, so 7.9 gives 7.
    EXPECT_EQ(shuihu::wholeCredits(7.9, 1.0f), 7);
}

// The scene is a member and each delegate a local of its test, so the scene outlives the delegate
// that holds its pointer. Each test gets a new fixture, hence an empty event list.
class ShuihuDelegateTest : public ShuihuDelegateFixture {
protected:
    RecordingShuihuScene scene;
};

TEST_F(ShuihuDelegateTest, CreatedWithAnIdleGrid)
{
    // No message is fed here: the state checked is the one the constructor leaves.
    SHuGameDelegate delegate(&scene);
    EXPECT_EQ(delegate.getEvaluator()->getPrizeTotal(), 0);
    EXPECT_TRUE(delegate.getEvaluator()->getLines().empty());
}

// One delegate takes all messages in turn, so their order matters: later checks build on gold,
// rate and last win left by earlier ones, and the event list at the end covers the whole run.
TEST_F(ShuihuDelegateTest, DecodesEveryCommand)
{
    SHuGameDelegate delegate(&scene);
    ShuihuPlayerInfo* player = delegate.getPlayerInfo();
    ShuihuRoomInfo* room = delegate.getRoomInfo();

    // The login's gold also becomes the start gold, from which the win or loss since entry is
    // counted.
    receive(delegate, "1@4711&50&x&y&Water Margin&2.5");
    EXPECT_EQ(player->getUserId(), 4711);
    EXPECT_EQ(player->getGold(), 50);
    EXPECT_EQ(player->getStartGold(), 50);
    EXPECT_EQ(room->getRoomName(), "Water Margin");
    EXPECT_FLOAT_EQ(room->getLoginValue(), 2.5f);

    // A room state brings a new rate and no gold, so the credits are worked out again from the 50
    // gold already held: 50 / 0.1 = 500.
    receive(delegate, "5@3&Room Three&0.1");
    EXPECT_EQ(room->getRoomCode(), 3);
    EXPECT_EQ(room->getRoomName(), "Room Three");
    EXPECT_FLOAT_EQ(room->getUnitRate(), 0.1f);
    EXPECT_NEAR(player->getCredits(), 500, 1e-6);
    // Back to rate 1, which the part switch below needs for its 100.5 gold to show as 100.5
    // credits.
    receive(delegate, "5@3&Room Three&1");
    EXPECT_NEAR(player->getCredits(), 50, 1e-6);

    receive(delegate, "7@bibei&100.5");
    EXPECT_EQ(room->getPartName(), "bibei");
    EXPECT_NEAR(player->getCredits(), 100.5, 1e-9);

    receive(delegate, "10@1,2,3,4,5,6,7,8,0,1,2,3,4,5,6&2.5&90&3");
    ShuihuLineEvaluator* evaluator = delegate.getEvaluator();
    const int expected[15] = {1, 2, 3, 4, 5, 6, 7, 8, 0, 1, 2, 3, 4, 5, 6};
    for (int cell = 0; cell < 15; ++cell)
        EXPECT_EQ(evaluator->getCell(cell), expected[cell]) << cell;
    EXPECT_FLOAT_EQ(player->getLastWin(), 2.5f);
    EXPECT_EQ(player->getGold(), 90);
    EXPECT_EQ(player->getMaliGames(), 3);

    // Fewer than 15 values: the rest are wild; values outside 0 to 8 are logged and read as 0.
    receive(delegate, "10@8,8,9,-3&0&90&0");
    EXPECT_EQ(evaluator->getCell(0), 8);
    EXPECT_EQ(evaluator->getCell(2), 0);
    EXPECT_EQ(evaluator->getCell(3), 0);
    EXPECT_EQ(evaluator->getCell(14), 0);
    EXPECT_TRUE(logged("grid icon 9 is outside 0 to 8"));

    // This result's win of 0 replaces the last win, so the bonus rounds below add up from 0.
    receive(delegate, "10@2,8,8,7,1,2,6,5,5,1,8,1,5,7,3&0&90&0");
    receive(delegate, "11@1,2,12,-1&7&30&5&5&95&2");
    MaliGameInfo* mali = delegate.getMaliInfo();
    EXPECT_EQ(mali->getIcon(0), 1);
    EXPECT_EQ(mali->getIcon(2), 0);
    EXPECT_EQ(mali->getIcon(3), 0);
    EXPECT_EQ(mali->getRoundValue(), 7);
    EXPECT_EQ(mali->getStopPosition(), 6); // 30 reduced into 0 to 23
    EXPECT_TRUE(logged("bonus stop position 30 is outside 0 to 23, read as 6"));
    EXPECT_FLOAT_EQ(mali->getRoundWin(), 5);
    EXPECT_FLOAT_EQ(mali->getTotalWin(), 5);
    // A negative stop is wrapped upwards: -1000 + 42 * 24 = 8, where a bare % would leave -16.
    receive(delegate, "11@1,2,3,4&7&-1000&7&12&102&0");
    EXPECT_EQ(mali->getStopPosition(), 8);
    EXPECT_FLOAT_EQ(player->getLastWin(), 12); // 0 + 5 + 7
    EXPECT_EQ(player->getGold(), 102);
    EXPECT_EQ(player->getMaliGames(), 0);

    receive(delegate, "12@4");
    EXPECT_EQ(player->getMaliGames(), 4);

    // Set to something other than 1 first, so that the dice result's reset to 1 can be seen.
    player->setUpMultiple(2.0f);
    receive(delegate, "20@3,5&2&6&108");
    BibeiGameInfo* dice = delegate.getBibeiInfo();
    EXPECT_EQ(dice->getDie(0), 3);
    EXPECT_EQ(dice->getDie(1), 5);
    EXPECT_EQ(dice->getResult(), 2);
    EXPECT_FLOAT_EQ(player->getLastWin(), 6);
    EXPECT_EQ(player->getGold(), 108);
    EXPECT_FLOAT_EQ(player->getUpMultiple(), 1.0f);

    // In a notice the text and its repeat count are parted by #, not by &.
    receive(delegate, "91@Welcome to the hall#3");
    receive(delegate, "254@refused");
    receive(delegate, "255@closing");
    receive(delegate, "77@unknown");
    // Command 77 leaves no event, so an unknown number is passed over without disturbing the
    // scene.
    EXPECT_EQ(scene.events,
              (std::vector<std::string>{"onLogin", "onRoomState", "onRoomState", "onPartSwitch", "onPlayResult",
                                        "onPlayResult", "onPlayResult", "onMaliResult", "onMaliResult", "onMaliStart",
                                        "onDiceResult", "onNotice Welcome to the hall 3", "showWarning refused",
                                        "showWarningAndExit closing"}));
}

TEST_F(ShuihuDelegateTest, ConnectionEventsLeaveWithTheirTexts)
{
    SHuGameDelegate delegate(&scene);
    delegate.onConnectTimeout();
    delegate.onDisconnected();
    // The code 4 goes to the log alone; the warning carries just the table's text.
    delegate.onExceptionCaught(4);
    EXPECT_EQ(scene.events, (std::vector<std::string>{"showWarningAndExit " + text("Connect_Timeout"),
                                                      "showWarningAndExit " + text("Disconnect"),
                                                      "showWarningAndExit " + text("Connect_Error")}));
    EXPECT_TRUE(logged("onExceptionCaught 4"));
}

TEST_F(ShuihuDelegateTest, RequestsAndTheLoginKeyLeftOutOfTheLog)
{
    // The login is built from these values when onConnected runs, so they must be set before it.
    PlatformInfo::getInstance()->setRoomId("801");
    PlatformInfo::getInstance()->setUid("demo");
    PlatformInfo::getInstance()->setKey("secretsession");
    SHuGameDelegate delegate(&scene);
    delegate.onConnected();
    delegate.sendNotice();
    delegate.sendHeartbeat();
    delegate.sendSpin(3);
    delegate.sendPartRequest("bibei");
    delegate.sendDiceBet(1.5f, 2);
    delegate.sendMaliNext();
    delegate.sendRankRequest();
    delegate.sendLeave();
    // The login line ends in an empty field where the key would stand. The spin request adds a 9
    // after the bet level, and the dice stake is written with six decimals.
    EXPECT_EQ(sent(), (std::vector<std::string>{"!^^!1@801&demo&$$", "!^^!91@$$", "!^^!250@$$", "!^^!10@3&9$$",
                                                "!^^!7@bibei$$", "!^^!20@1.500000&2$$", "!^^!11@$$", "!^^!30@$$",
                                                "!^^!102@$$"}));
    // Looks through all captured lines, not just the "send:" ones, so the key may not slip out by
    // another log call either.
    EXPECT_FALSE(logged("secretsession"));
}

TEST_F(ShuihuDelegateTest, RankingListsEveryRecordWithLocalTimes)
{
    SHuGameDelegate delegate(&scene);
    std::vector<std::string> names, golds, times;
    int calls = 0;
    delegate.setRankHandler([&](const std::vector<std::string>& n, const std::vector<std::string>& g,
                                const std::vector<std::string>& t) {
        names = n;
        golds = g;
        times = t;
        ++calls;
    });
    // An empty ranking still calls the handler, with three empty lists.
    receive(delegate, "30@");
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(names.empty() && golds.empty() && times.empty());

    const std::time_t when = 1700000000;
    std::tm local{};
    // The expected text is made with the machine's own time zone, so the test holds in any zone.
    // Month and day have no leading zero, hours and minutes do.
    localtime_r(&when, &local);
    char expected[64];
    std::snprintf(expected, sizeof expected, "%d-%d-%d %02d:%02d", local.tm_year + 1900, local.tm_mon + 1,
                  local.tm_mday, local.tm_hour, local.tm_min);
    std::string ranking;
    for (int i = 0; i < 40; ++i) {
        // Records 5 to 7 carry a negative time, one far too large and one that is not a number;
        // the others share a usable one.
        const char* time = i == 5 ? "-50" : i == 6 ? "1e300" : i == 7 ? "nan" : "1700000000";
        ranking += (i ? ";" : "") + std::string("p") + std::to_string(i) + "#" + std::to_string(1000 - i) + ".50#" + time;
    }
    receive(delegate, "30@" + ranking);
    // Checked with ASSERT because the lines below index up to 39.
    ASSERT_EQ(names.size(), 40u);
    ASSERT_EQ(golds.size(), 40u);
    ASSERT_EQ(times.size(), 40u);
    EXPECT_EQ(names[0], "p0");
    EXPECT_EQ(names[39], "p39");
    EXPECT_EQ(golds[1], "999.50");
    EXPECT_EQ(times[0], expected);
    // An unusable time becomes an empty text but keeps its place, so the three lists still match
    // index by index.
    EXPECT_EQ(times[5], "");
    EXPECT_EQ(times[6], "");
    EXPECT_EQ(times[7], "");
    EXPECT_EQ(times[39], expected);
}

TEST_F(ShuihuDelegateTest, PrizeBroadcastFillsItsMarksInOrder)
{
    SHuGameDelegate delegate(&scene);
    receive(delegate, "1@4711&50&x&y&room&0");
    // The id equals the one from the login, so the player's own prize is not announced and onLogin
    // stays the only event.
    receive(delegate, "66@ROOM&4711&OWN&9999");
    EXPECT_EQ(scene.events, (std::vector<std::string>{"onLogin"}));
    receive(delegate, "66@Room 2&12&Wu Song&%s%d 500");
    // The message brings room, id, name and prize, while the text takes name, room and prize.
    EXPECT_EQ(scene.events.back(),
              "showWarning " + SHuGameDelegate::fillMarks(text("Shuihu_prize"), {"Wu Song", "Room 2", "%s%d 500"}));
    EXPECT_NE(scene.events.back().find("Wu Song"), std::string::npos);
    // Marks inside a filled-in value come out unchanged: the inserted text is not searched for
    // marks again.
    EXPECT_NE(scene.events.back().find("%s%d 500"), std::string::npos);

    // Once the values run out a %s becomes empty, while "% " and %d are plain text and stay.
    EXPECT_EQ(SHuGameDelegate::fillMarks("%s and %s, 100% %d", {"a"}), "a and , 100% %d");
    EXPECT_EQ(SHuGameDelegate::fillMarks("%s!", {"a", "b", "c"}), "a!");
    // A % as the last character has nothing after it to look at and is kept.
    EXPECT_EQ(SHuGameDelegate::fillMarks("end %", {"a"}), "end %");
}

TEST_F(ShuihuDelegateTest, FuzzSeedsAndTheirMutationsStayInsideTheTables)
{
    std::vector<std::string> seeds;
    for (int i = 0; i < 15; ++i) {
        std::string text;
        const std::string path = QIX_SOURCE_DIR "/tests/fuzz/corpus/shuihu_delegate/seed" + std::to_string(i);
        FILE* file = std::fopen(path.c_str(), "rb");
        ASSERT_NE(file, nullptr) << path;
        char buffer[1024];
        size_t n = 0;
        while ((n = std::fread(buffer, 1, sizeof buffer, file)) > 0)
            text.append(buffer, n);
        std::fclose(file);
        seeds.push_back(text);
    }
    SHuGameDelegate delegate(&scene);
    // The three lists must stay equally long for damaged rankings too, since they are read by a
    // shared index.
    delegate.setRankHandler([](const std::vector<std::string>& names, const std::vector<std::string>& golds,
                               const std::vector<std::string>& times) {
        EXPECT_EQ(names.size(), golds.size());
        EXPECT_EQ(names.size(), times.size());
    });
    // A fixed seed gives the same mutations on each run, so a failing round can be repeated.
    std::mt19937 random(5);
    // Separators, signs and the letter e let an edit move field borders or make huge numbers. The
    // repeated 9s make out-of-range values more frequent.
    const char alphabet[] = "0123456789-,;#&@.e%sx9999999999";
    for (int round = 0; round < 3000; ++round) {
        std::string text = seeds[static_cast<size_t>(round) % seeds.size()];
        // Zero to three characters are overwritten, so some rounds feed a seed as it is. The - 1
        // keeps the alphabet's closing zero byte out of the draw.
        for (int edits = static_cast<int>(random() % 4); edits > 0 && !text.empty(); --edits)
            text[random() % text.size()] = alphabet[random() % (sizeof alphabet - 1)];
        cocos2d::CCMessage message;
        if (!message.parse(text.c_str(), '@', '&'))
            continue;
        // The delegate is kept over all rounds, so each message meets whatever state the ones
        // before it left.
        delegate.onMessageReceived(&message);
        for (const SlotLine& line : delegate.getEvaluator()->getLines()) {
            ASSERT_GE(line.icon, 0);
            ASSERT_LE(line.icon, 8);
        }
        // The cast turns a negative value into a very large one, so the single comparison checks
        // both ends of the range.
        for (int i = 0; i < 4; ++i)
            ASSERT_LE(static_cast<unsigned>(delegate.getMaliInfo()->getIcon(i)), 8u);
        ASSERT_LE(static_cast<unsigned>(delegate.getMaliInfo()->getStopPosition()), 23u);
        ASSERT_TRUE(std::isfinite(delegate.getPlayerInfo()->getGold()));
    }
}
