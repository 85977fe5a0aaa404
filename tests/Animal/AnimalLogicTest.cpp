// The Animal game's pure parts: the bet data, the delegate's reading of the server's messages,
// the light run's arithmetic, the history strip and the result panel's tables.
#include "Animal/AnimalData.h"
#include "Animal/AnimalDelegate.h"
#include "Animal/AnimalHistory.h"
#include "Animal/AnimalLightRun.h"
#include "Animal/AnimalTables.h"
#include "base/Random.h"
#include "base/ccLog.h"
#include "common/CocosNet/CCMessage.h"
#include "common/CocosNet/CCSocketServer.h"
#include "common/TextTable.h"
#include "platform/FileUtils.h"
#include "support/DelegateFeed.h"
#include "support/LogLines.h"

#include "support/WheelRecordingScene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <set>

using namespace Animal;

namespace {

// Fills the chip row from the left and leaves the remaining slots at 0. The list may hold at most
// kChips values, since the copy has no bound of its own.
void setChips(AnimalData& data, std::initializer_list<float> values)
{
    float chips[kChips] = {};
    int i = 0;
    for (float v : values)
        chips[i++] = v;
    data.setChipValues(chips);
}

} // namespace

// canBet takes a chip index and an area and returns 0 when the bet is allowed, 1 when the coins
// are short, 2 at the area limit and 3 at the round limit. The steps below loosen one bound before
// testing the next, so that one reason applies at a time.
TEST(AnimalData, BetChecksInTheirOrderAndExactLimitsAllowed)
{
    AnimalData data;
    setChips(data, {10, 20, 50, 100, 0, 0});
    data.setGold(100);
    data.setAreaLimit(50);
    data.setTotalLimit(1000);
    data.setTotalBet(90);
    // Coins are compared with the whole round's bets: 90 + 10 just fits the 100 gold, while 90 +
    // 20 does not.
    EXPECT_EQ(data.canBet(0, 1), 0) << "the last 10 coins";
    EXPECT_EQ(data.canBet(1, 1), 1) << "coins first, whatever the limits";
    data.setTotalBet(0);
    data.setBet(2, 40);
    // Area 2 already holds 40, so chip 0 brings it to exactly 50 and chip 1 to 60, over the area
    // limit.
    EXPECT_EQ(data.canBet(0, 2), 0) << "reaching the area limit exactly";
    EXPECT_EQ(data.canBet(1, 2), 2);
    data.setGold(10000);
    data.setTotalLimit(100);
    data.setTotalBet(90);
    // With plenty of gold and area 3 empty, the round limit alone decides: 90 + 10 = 100 passes,
    // 90 + 20 = 110 is refused.
    EXPECT_EQ(data.canBet(0, 3), 0) << "reaching the round limit exactly";
    EXPECT_EQ(data.canBet(1, 3), 3);

    // The reset drops the total of 90 set above, otherwise the sum below would be 250. Chips 0 and
    // 2 put 10 + 50 on area 1, and chip 3 puts 100 on area 11, which makes 160.
    data.reset();
    data.addBet(0, 1);
    data.addBet(2, 1);
    data.addBet(3, 11);
    EXPECT_EQ(data.getBet(1), 60);
    EXPECT_EQ(data.getTotalBet(), 160);
    EXPECT_EQ(data.getBet(20), 0);
    EXPECT_EQ(data.getBets().count(20), 1u) << "an area asked for is kept";
    data.setTotalWin(7);
    data.reset();
    // Reset leaves an entry for areas 0 to 13. Area 20 was created by the getBet call above and is
    // left out of the count, so the test does not depend on whether it survives a reset. The total
    // win outlives the reset.
    std::set<int> areas;
    for (const auto& bet : data.getBets())
        if (bet.first != 20)
            areas.insert(bet.first);
    EXPECT_EQ(areas.size(), 14u);
    EXPECT_EQ(*areas.begin(), 0);
    EXPECT_EQ(*areas.rbegin(), 13);
    EXPECT_EQ(data.getTotalBet(), 0);
    EXPECT_EQ(data.getTotalWin(), 7);
}

namespace {

using RecordingScene = WheelRecordingScene;

// Feeds server messages to a real delegate and records what it asks of the scene. The scene is
// declared before the delegate that points to it, so it is also destroyed after it.
class AnimalDelegateTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        cocos2d::FileUtils::getInstance()->setResourceRoot(QIX_SOURCE_DIR "/Resources");
        // Drops a table left by an earlier test, so the next use creates one under the resource
        // root just set.
        TextTable::destroyInstance();
        cocos2d::setLogHook([this](const std::string& line) { logLines.push_back(line); });
    }
    void TearDown() override
    {
        // The hook captures this fixture, so it has to go before the singletons are torn down and
        // the fixture dies.
        cocos2d::setLogHook(nullptr);
        cocos2d::CCSocketServer::destroyInstance();
        TextTable::destroyInstance();
        cocos2d::FileUtils::destroyInstance();
    }
    // A failed ASSERT here returns from this helper alone; the calling test carries on with its
    // next line.
    void receive(const std::string& text) { ASSERT_TRUE(feedMessage(delegate, text)); }
    RecordingScene scene;
    AnimalDelegate delegate{&scene};
    std::vector<std::string> logLines;
};

} // namespace

TEST_F(AnimalDelegateTest, LoginAndRoomState)
{
    receive("1@welcome&5000.25&demo&x&飞禽场&0.05");
    AnimalData& data = delegate.getData();
    EXPECT_EQ(data.getGold(), 5000.25);
    EXPECT_EQ(data.getStartGold(), 5000.25);
    EXPECT_EQ(data.getUserId(), "demo");
    EXPECT_EQ(data.getRoomName(), "飞禽场");
    EXPECT_FLOAT_EQ(data.getServiceRate(), 0.05f);

    // Chip values are expected as whole numbers, so 0.5 becomes 0. A result time of 0 or below
    // gives way to 3 seconds.
    const struct {
        const char* chips;
        const char* resultTime;
        float firstChips[6];
        float time;
    } rooms[] = {
        {"10,50,100,500,1000,5000", "4.5", {10, 50, 100, 500, 1000, 5000}, 4.5f},
        {"0.5,1,2,5,10,20", "0", {0, 1, 2, 5, 10, 20}, 3.0f},
        {"10,50,100", "-1", {10, 50, 100, 0, 0, 0}, 3.0f}, // a short list: the rest are 0
    };
    for (const auto& room : rooms) {
        // After the chips come the round limit, the area limit, the history count and the result
        // time, in that order.
        receive(std::string("5@t&房间&1&2&") + room.chips + "&1000&500&20&" + room.resultTime);
        for (int i = 0; i < kChips; ++i)
            EXPECT_EQ(data.getChipValues()[i], room.firstChips[i]) << room.chips << " chip " << i;
        EXPECT_EQ(data.getResultTime(), room.time);
    }
    EXPECT_EQ(data.getRoomName(), "房间");
    EXPECT_EQ(data.getTotalLimit(), 1000);
    EXPECT_EQ(data.getAreaLimit(), 500);
    EXPECT_EQ(data.getHistoryCount(), 20);
    // The history count is held between 0 and 1000: 100000 becomes 1000 and -5 becomes 0. An
    // adjusted count also leaves a log line.
    receive("5@t&r&0&0&1,2,3,4,5,6&1000&500&100000&3");
    EXPECT_EQ(data.getHistoryCount(), 1000);
    receive("5@t&r&0&0&1,2,3,4,5,6&1000&500&-5&3");
    EXPECT_EQ(data.getHistoryCount(), 0);
    EXPECT_TRUE(anyLineContains(logLines, "history count"));
    // One login, three rooms from the table and the two history count messages make six events.
    EXPECT_EQ(scene.events, (std::vector<std::string>{"onLogin", "onRoomState", "onRoomState", "onRoomState",
                                                      "onRoomState", "onRoomState"}));
}

// A play reply carries a success flag, the result, the bet, the round's win and the new gold. With
// the flag at 0 the other fields are ignored, so neither 999 nor result 3 may reach the data.
TEST_F(AnimalDelegateTest, PlayRepliesAddUpAndARefusalChangesNothing)
{
    receive("1@x&1000&demo&&r&0");
    AnimalData& data = delegate.getData();
    data.setBet(1, 10);
    receive("10@0&3&999&999&1");
    EXPECT_EQ(data.getResult(), 0);
    EXPECT_EQ(data.getGold(), 1000);
    EXPECT_EQ(data.getBet(1), 10);
    // The bet total is replaced by each reply (20.5, not 30.5), while the wins add up: 70 - 20.5 =
    // 49.5. Gold is taken from the reply as it stands.
    receive("10@1&3&10&70&1060");
    receive("10@2&9&20.5&-20.5&1039.5");
    EXPECT_EQ(data.getResult(), 9);
    EXPECT_EQ(data.getTotalBet(), 20.5);
    EXPECT_EQ(data.getRoundWin(), -20.5);
    EXPECT_EQ(data.getTotalWin(), 49.5);
    EXPECT_EQ(data.getGold(), 1039.5);
    // Messages 91 and 77 must leave no trace in the scene's events; 254 shows a warning and 255 a
    // warning that also exits.
    receive("91@notice");
    receive("254@careful");
    receive("255@bye");
    receive("77@unknown");
    EXPECT_EQ(scene.events, (std::vector<std::string>{"onLogin", "onPlayRefused", "onPlayResult", "onPlayResult",
                                                      "showWarning careful", "showWarningAndExit bye"}));
}

TEST_F(AnimalDelegateTest, BetsItemAndConnectionEvents)
{
    AnimalData& data = delegate.getData();
    // The item lists areas 1 to 11, so the first number is area 1 and the last is area 11.
    EXPECT_EQ(delegate.betsItem(), "0,0,0,0,0,0,0,0,0,0,0");
    data.setBet(1, 10);
    data.setBet(11, 5);
    EXPECT_EQ(delegate.betsItem(), "10,0,0,0,0,0,0,0,0,0,5");
    // Large bets must keep all their digits: the default stream format with six significant digits
    // would write 1e+06 and 1.23457e+06.
    data.setBet(2, 1000000);
    data.setBet(3, 1234567);
    EXPECT_EQ(delegate.betsItem(), "10,1000000,1234567,0,0,0,0,0,0,0,5");
    delegate.onConnectTimeout();
    delegate.onDisconnected();
    // The scene gets the same kind of exit warning as for the other two events; the number 4 goes
    // to the log.
    delegate.onExceptionCaught(4);
    EXPECT_EQ(scene.events, (std::vector<std::string>{"showWarningAndExit " + TextTable::getInstance()->getString("Connect_Timeout"),
                                                      "showWarningAndExit " + TextTable::getInstance()->getString("Disconnect"),
                                                      "showWarningAndExit " + TextTable::getInstance()->getString("Connect_Error")}));
    EXPECT_TRUE(anyLineContains(logLines, "onExceptionCaught 4"));
}

TEST(AnimalLightRun, CandidatesStepsAndDelays)
{
    // Pins the random draws so that a failure can be repeated. Twenty draws for each result check
    // that the frame is one of its three candidates and really shows that animal.
    cocos2d::seedRandom(7);
    for (int result = 1; result <= 9; ++result)
        for (int draw = 0; draw < 20; ++draw) {
            int frame = pickFrameForResult(result);
            const int* candidates = RESULT_FRAMES[result];
            EXPECT_TRUE(std::find(candidates, candidates + 3, frame) != candidates + 3) << result;
            EXPECT_EQ(FRAME_ANIMALS[frame], result);
        }
    for (int result : {0, 10, 11, 12, 13, -1, 20})
        EXPECT_EQ(pickFrameForResult(result), -1) << result;

    // From frame 5, result 1 (frames 0, 9, 18) after three or four laps.
    std::set<int> steps;
    for (int target : RESULT_FRAMES[1])
        for (bool lap : {false, true})
            steps.insert(runStepCount(target, 5, lap));
    // The count is target - 5 + 84, with 28 more for the extra lap. Frame 0 gives 79 and 107,
    // frame 9 gives 88 and 116, frame 18 gives 97 and 125.
    EXPECT_EQ(steps, (std::set<int>{79, 88, 97, 107, 116, 125}));
    // A target of -1 goes through the same sum, -1 - 27 + 84 = 56, which is two full laps back to
    // frame 27.
    EXPECT_EQ(runStepCount(-1, 27, false), 56);
    EXPECT_EQ(runStepCount(26, -1, true), 139) << "the longest run: frame 27 is never a target";
    EXPECT_EQ((5 + runStepCount(-1, 5, false)) % kFrames, 27) << "a result without a frame stops on 27";

    std::vector<int> delays = buildStepDelays(60);
    ASSERT_EQ(delays.size(), 60u);
    EXPECT_EQ(std::vector<int>(delays.begin(), delays.begin() + 5), (std::vector<int>{50, 35, 25, 15, 4}));
    EXPECT_EQ(std::vector<int>(delays.end() - 5, delays.end()), (std::vector<int>{4, 15, 25, 35, 50}));
    // With 4 for the 52 steps between the slow ends, the delays sum to 250 + 208 = 458. The
    // expected 519 is that plus one tick per step and one more.
    EXPECT_EQ(runTicks(delays), 219 + 5 * 60);

    std::vector<int> ticking;
    for (int step = 0; step < 60; ++step)
        if (stepTicks(step, 60))
            ticking.push_back(step);
    // The slow steps at both ends all tick, while in the fast middle every second one does: 4, 6
    // and so on up to 50. Step 51 stays silent and the last eight tick again.
    std::vector<int> expected = {0, 1, 2, 3};
    for (int step = 4; step <= 51; step += 2)
        expected.push_back(step);
    for (int step = 52; step < 60; ++step)
        expected.push_back(step);
    EXPECT_EQ(ticking, expected);
}

// An animal from a group wins its own area and the group's, 10 or 11. Result 9 wins its own area
// alone, and results 12 and 0 win none.
TEST(AnimalLightRun, WinningAreas)
{
    EXPECT_EQ(winningAreas(1, 0), (std::vector<int>{1, 10}));
    EXPECT_EQ(winningAreas(8, 19), (std::vector<int>{8, 11}));
    EXPECT_EQ(winningAreas(9, 13), (std::vector<int>{9}));
    EXPECT_EQ(winningAreas(12, 27), std::vector<int>{}) << "no false shark win";
    EXPECT_EQ(winningAreas(0, -1), std::vector<int>{});
}

// The window shows 14 results and starts at the newest. Paging moves by 14 but stops at the ends:
// from 6 the previous page starts at 0, not -8, and the next one goes back to 6, not 14.
TEST(AnimalHistory, WindowPagingAndLimit)
{
    wheel::HistoryModel history(animalHistoryStyle());
    for (int i = 0; i < 20; ++i)
        history.addResult(1 + i % 9);
    auto window = [&] { return std::make_pair(history.firstVisible(), history.lastVisible()); };
    EXPECT_EQ(window(), std::make_pair(6, 19));
    history.showPreviousPage();
    EXPECT_EQ(window(), std::make_pair(0, 13));
    history.showPreviousPage();
    EXPECT_EQ(window(), std::make_pair(0, 13));
    history.showNextPage();
    EXPECT_EQ(window(), std::make_pair(6, 19));

    wheel::HistoryModel forty(animalHistoryStyle());
    forty.seedRandom(0);
    EXPECT_EQ(forty.lastResult(), 0);
    forty.addResult(3);
    EXPECT_TRUE(forty.getResults().empty()) << "a limit of 0 keeps nothing";
    // Seeding again also replaces the limit of 0, so the model can hold 40 results. Going forward
    // from 0 the window starts at 14 and then at 26, because a start at 28 would run past the end.
    forty.seedRandom(40);
    std::vector<std::pair<int, int>> seen;
    for (int i = 0; i < 3; ++i) {
        seen.emplace_back(forty.firstVisible(), forty.lastVisible());
        forty.showPreviousPage();
    }
    EXPECT_EQ(seen, (std::vector<std::pair<int, int>>{{26, 39}, {12, 25}, {0, 13}}));
    forty.showNextPage();
    EXPECT_EQ(forty.firstVisible(), 14);
    forty.showNextPage();
    EXPECT_EQ(forty.firstVisible(), 26);

    // Without seeding the limit is 28, so the 29th result pushes out the oldest, a 1, and the 2
    // added after it becomes the front.
    wheel::HistoryModel limited(animalHistoryStyle());
    for (int i = 0; i < 29; ++i)
        limited.addResult(i % 9 + 1);
    EXPECT_EQ(limited.getResults().size(), 28u);
    EXPECT_EQ(limited.getResults().front(), 2);
}

TEST(AnimalHistory, SeedWeightsAndRows)
{
    wheel::HistoryModel history(animalHistoryStyle());
    // The pairs test both sides of some borders between weights, such as 24 and 25, and the two
    // ends of the range 0 to 124.
    const struct {
        int r;
        int value;
    } draws[] = {{0, 1}, {24, 1}, {25, 2}, {34, 2}, {35, 3}, {50, 4}, {60, 5}, {80, 6}, {95, 7}, {110, 8}, {119, 8}, {120, 9}, {124, 9}};
    for (const auto& d : draws)
        EXPECT_EQ(history.drawnValue(d.r), d.value) << d.r;
    // The seeding draws through the C library's rand, repeatable through the pinned seed.
    cocos2d::seedRandom(99);
    cocos2d::seedCRand();
    std::vector<int> expected;
    for (int i = 0; i < 30; ++i)
        expected.push_back(history.drawnValue(std::rand() % 125));
    // Restarting from the same seed makes the model repeat the draws above. An additional random
    // draw on either side, or another order, would shift the sequence and break the comparison.
    cocos2d::seedRandom(99);
    history.seedRandom(30);
    EXPECT_EQ(history.getResults(), expected);
    EXPECT_EQ(history.getLimit(), 30);

    // Eight results fill six columns: 1, 5 and 9 take the first three and 4 the last. The four
    // values between them take two columns, whose cells stay 0 in all three rows.
    wheel::HistoryModel rows(animalHistoryStyle());
    for (int v : {1, 5, 9, 0, -3, 10, 13, 4})
        rows.addResult(v);
    wheel::HistoryModel::Rows shown = rows.rows();
    EXPECT_EQ(shown.cells[ROW_BIRDS], (std::vector<int>{1, 0, 0, 0, 0, 4}));
    EXPECT_EQ(shown.cells[ROW_BEASTS], (std::vector<int>{0, 5, 0, 0, 0, 0}));
    EXPECT_EQ(shown.cells[ROW_SHARKS], (std::vector<int>{0, 0, 9, 0, 0, 0}));
    EXPECT_TRUE(shown.newestIn[ROW_BIRDS]);
    EXPECT_FALSE(shown.newestIn[ROW_BEASTS]);
    // The newest result now lies in no row, so the mark on the 4 must go as well.
    rows.addResult(12);
    EXPECT_EQ(rows.rows().newestIn, (std::vector<bool>{false, false, false})) << "the skull takes no column";
    EXPECT_EQ(historyImage(4, true), "Animal/feiqin_xs_xiaolaoying_02.png");
    EXPECT_EQ(historyImage(9, false), "Animal/feiqin_xs_xiaoyinsha_01.png");
    EXPECT_EQ(historyImage(-3, false), "");
}

// Pins the three picture lookups, with an empty string where a result has no picture. The groups
// 10 and 11 have a rate but no icon, 12 and 13 an icon but no rate, and numbers outside the table
// have nothing.
TEST(AnimalResultTables, PicturesByResult)
{
    const struct {
        int result;
        const char* icon;
        const char* rate;
        const char* kind;
    } cases[] = {
        {0, "", "", "Animal/feiqin_xs_feiqin.png"},
        {1, "Animal/feiqin_xs_kaiyanzi_01.png", "Animal/score_6.png", "Animal/feiqin_xs_feiqin.png"},
        {4, "Animal/feiqin_xs_kailaoying_01.png", "Animal/score_12.png", "Animal/feiqin_xs_feiqin.png"},
        {5, "Animal/feiqin_xs_kaituzi_01.png", "Animal/score_6.png", "Animal/feiqin_xs_zoushou.png"},
        {8, "Animal/feiqin_xs_kaishizi_01.png", "Animal/score_12.png", "Animal/feiqin_xs_zoushou.png"},
        {9, "Animal/feiqin_xs_kaiyinsha_01.png", "Animal/score_24.png", ""},
        {10, "", "Animal/score_2.png", ""},
        {11, "", "Animal/score_2.png", ""},
        {12, "Animal/feiqin_xs_kaikulou_01.png", "", ""},
        {13, "Animal/feiqin_xs_kaizadan_01.png", "", ""},
        {20, "", "", ""},
        {-1, "", "", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(resultImage(c.result), c.icon) << c.result;
        EXPECT_EQ(rateImage(c.result), c.rate) << c.result;
        EXPECT_EQ(kindImage(c.result), c.kind) << c.result;
    }
}
