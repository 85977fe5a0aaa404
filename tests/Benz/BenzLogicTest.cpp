// The Benz game's pure parts: the bet data, the delegate's reading of the server's messages, the
// track's arithmetic, the car's move, the history strip and the result panel's tables.
#include "Benz/BenzData.h"
#include "Benz/BenzDelegate.h"
#include "Benz/BenzHistory.h"
#include "Benz/BenzTrack.h"
#include "Benz/UI/BenzNodes.h"
#include "2d/Node.h"
#include "base/Director.h"
#include "base/Random.h"
#include "base/ccLog.h"
#include "common/CocosNet/CCMessage.h"
#include "common/CocosNet/CCSocketServer.h"
#include "common/TextTable.h"
#include "platform/FileUtils.h"
#include "support/DelegateFeed.h"

#include "support/WheelRecordingScene.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <set>

using namespace Benz;

// canBet answers with a code: 0 allows the bet, 1 means too little gold, 2 the area's limit, 3 the
// round's limit. addBet takes the chip's value from the gold at once, so the next canBet already
// sees what is left.
TEST(BenzData, BetChecksTakeTheGoldAtOnce)
{
    BenzData data;
    const float chips[kChips] = {10, 50, 100, 500, 1000, 5000};
    data.setChipValues(chips);
    data.setGold(100);
    data.setAreaLimit(500);
    data.setTotalLimit(1000);
    EXPECT_EQ(data.canBet(2, 1), 0) << "100 of 100 gold";
    data.addBet(2, 1);
    EXPECT_EQ(data.getGold(), 0);
    EXPECT_EQ(data.canBet(0, 1), 1);

    data.setGold(10000);
    // 450 plus the chip of 50 makes exactly 500, which is allowed; 10 more would make 510 and
    // gives code 2. Area 4 stays open because the round holds 100 + 500 and its limit is 1000.
    data.setBet(3, 450);
    EXPECT_EQ(data.canBet(1, 3), 0) << "the area's limit exactly";
    data.addBet(1, 3);
    EXPECT_EQ(data.canBet(0, 3), 2);
    EXPECT_EQ(data.canBet(0, 4), 0);

    data.reset();
    // addBet itself checks no limit: three chips of 500 bring the round to 1500 although its limit
    // is 1000. Area 5 is empty, so code 3 can come only from the total.
    for (int area : {1, 2, 4})
        data.addBet(3, area); // 1500 over three areas, none near its limit
    EXPECT_EQ(data.canBet(0, 5), 3);
    EXPECT_EQ(data.getTotalBet(), 1500);
    data.reset();
    // reset sets the bets to zero but keeps their entries: keys 0 to 8 must still be there for
    // code that walks the map.
    std::set<int> keys;
    for (const auto& bet : data.getBets()) {
        keys.insert(bet.first);
        EXPECT_EQ(bet.second, 0);
    }
    EXPECT_EQ(keys, (std::set<int>{0, 1, 2, 3, 4, 5, 6, 7, 8}));
    EXPECT_EQ(data.getTotalBet(), 0);
}

namespace {

using RecordingScene = WheelRecordingScene;

// Feeds message texts straight into a delegate without a connection, while the recording scene
// notes the callbacks it gets. The scene is declared before the delegate because the delegate is
// built with its address.
class BenzDelegateTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        cocos2d::FileUtils::getInstance()->setResourceRoot(QIX_SOURCE_DIR "/Resources");
        // Drops a table left by an earlier test, so that the next use starts afresh under the
        // resource root just set.
        TextTable::destroyInstance();
    }
    void TearDown() override
    {
        cocos2d::CCSocketServer::destroyInstance();
        TextTable::destroyInstance();
        cocos2d::FileUtils::destroyInstance();
    }
    void receive(const std::string& text) { ASSERT_TRUE(feedMessage(delegate, text)); }
    RecordingScene scene;
    BenzDelegate delegate{&scene};
};

} // namespace

TEST_F(BenzDelegateTest, MessagesAndTheBetsItem)
{
    BenzData& data = delegate.getData();
    EXPECT_EQ(data.getTotalLimit(), 0) << "nothing undefined before the room state";
    EXPECT_EQ(data.getGold(), 0);
    // The gold has to be kept as a double: a float would round 123456789.12 to 123456792 and fail
    // the exact comparison.
    receive("1@x&123456789.12&demo&&奔驰场&0.05");
    EXPECT_EQ(data.getGold(), 123456789.12);
    // The chip 10.9 is cut to 10, not rounded to 11. A result time of 0 is replaced by 3 seconds,
    // while the 1.5 in the next message is kept.
    receive("5@t&房间&0&0&10.9,50,100,500,1000,5000&2000&1000&20&0");
    EXPECT_EQ(data.getChipValue(0), 10);
    EXPECT_EQ(data.getChipValue(5), 5000);
    EXPECT_EQ(data.getResultTime(), 3.0f);
    // The history count of 100000 is held to 1000, which bounds how many results a server can ask
    // for.
    receive("5@t&房间&0&0&10,50,100&2000&1000&100000&1.5");
    EXPECT_EQ(data.getChipValue(3), 0) << "a short list: the rest are 0";
    EXPECT_EQ(data.getHistoryCount(), 1000);
    EXPECT_EQ(data.getResultTime(), 1.5f);
    // A first field of 0 is a refusal: it is reported as onPlayRefused and leaves the result at 0.
    // Its other numbers equal those of the accepted reply, so a total win of -300 rather than -600
    // shows that only one of them counted.
    receive("10@0&6&300&-300&700");
    EXPECT_EQ(data.getResult(), 0);
    receive("10@1&6&300&-300&700");
    EXPECT_EQ(data.getResult(), 6);
    EXPECT_EQ(data.getTotalBet(), 300);
    EXPECT_EQ(data.getRoundWin(), -300);
    EXPECT_EQ(data.getTotalWin(), -300);
    EXPECT_EQ(data.getGold(), 700);
    // The notice adds no entry to the recorded events.
    receive("91@notice");
    EXPECT_EQ(scene.events, (std::vector<std::string>{"onLogin", "onRoomState", "onRoomState", "onPlayRefused", "onPlayResult"}));

    data.reset();
    data.setBet(2, 100);
    data.setBet(5, 50);
    // The item lists areas 1 to 8 in order and leaves out key 0. Large values must not turn into
    // an exponent such as 1e+06, and a fraction keeps only the digits it needs.
    EXPECT_EQ(delegate.betsItem(), "0,100,0,0,50,0,0,0");
    data.setBet(1, 1000000);
    data.setBet(8, 12.5f);
    EXPECT_EQ(delegate.betsItem(), "1000000,100,0,0,50,0,0,12.5");
}

TEST(BenzTrack, CellsStepsAndTimes)
{
    // Each result has four cells, 8 apart on a ring of 32. Results outside 1 to 8 fall back to the
    // cells of result 1, so a bad number still gives the car a place to stop.
    const struct {
        int result;
        std::vector<int> cells;
    } cases[] = {{5, {7, 15, 23, 31}}, {1, {0, 8, 16, 24}}, {6, {1, 9, 17, 25}}, {0, {0, 8, 16, 24}}, {9, {0, 8, 16, 24}}, {-3, {0, 8, 16, 24}}};
    for (const auto& c : cases)
        for (int k = 0; k < 4; ++k)
            EXPECT_EQ(resultCell(c.result, k), c.cells[static_cast<size_t>(k)]) << c.result;
    // The steps are three laps of 32 plus target minus start: 96 + 3 = 99, 96 - 31 = 65 and 96 +
    // 31 = 127.
    EXPECT_EQ(runSteps(20, 23), 99);
    EXPECT_EQ(runSteps(31, 0), 65);
    EXPECT_EQ(runSteps(0, 31), 127);
    // With 12 slow steps at each end, 75 of the 99 are fast. runSeconds counts the slow ones in
    // full, 24 x 0.2 + 75 x 0.03 = 7.05. The moves really ramp from 0.2 towards 0.03 and back,
    // 1.465 + 2.25 + 1.295 = 5.01, so the car arrives before that time is up.
    EXPECT_NEAR(runSeconds(99, 12), 7.05f, 1e-4);
    float total = 0;
    for (int done = 0; done < 99; ++done)
        total += moveSeconds(done, 99, 12);
    EXPECT_NEAR(total, 5.01f, 1e-3);
    EXPECT_NEAR(moveSeconds(0, 99, 12), 0.2f, 1e-6);
    EXPECT_NEAR(moveSeconds(11, 99, 12), 0.2f - 11 * 0.17f / 12, 1e-5);
    EXPECT_NEAR(moveSeconds(98, 99, 12), 0.186f, 1e-3);
    EXPECT_EQ(moveSeconds(50, 99, 12), kFastStep);
    // Cell 8 still belongs to side 0 and cell 0 to side 3, together with 31. The lamps stand 8
    // apart and wrap at 32, so 30 is followed by 6.
    EXPECT_EQ(cellSide(0), 3);
    EXPECT_EQ(cellSide(8), 0);
    EXPECT_EQ(cellSide(9), 1);
    EXPECT_EQ(cellSide(17), 2);
    EXPECT_EQ(cellSide(31), 3);
    EXPECT_EQ(idleLamps(30), (std::array<int, 4>{30, 6, 14, 22}));
}

TEST(BenzTrack, HeadingsAndTheCurveMove)
{
    using cocos2d::Vec2;
    // Headings run clockwise from straight up. They do not share one range: straight left is 270,
    // not -90, while down and left is -135, not 225. Two equal points give 0.
    const struct {
        Vec2 to;
        float heading;
    } cases[] = {{{-5, 0}, 270}, {{5, 0}, 90}, {{0, 0}, 0}, {{0, 5}, 0}, {{0, -5}, 180}, {{5, 5}, 45}, {{-5, -5}, -135}};
    for (const auto& c : cases)
        EXPECT_NEAR(headingTo(Vec2::ZERO, c.to), c.heading, 1e-3) << c.to.x << "," << c.to.y;

    cocos2d::Node* node = cocos2d::Node::create();
    // create() returns an autoreleased object and no parent holds this node, so the test keeps its
    // own reference until the release at the end.
    node->retain();
    node->setPosition(Vec2(100, 0));
    MoveToCirclePoint* move = MoveToCirclePoint::create(1.0f, Vec2(100, 100), Vec2(0, 50), 180);
    move->retain();
    move->startWithTarget(node);
    move->update(0.5f);
    EXPECT_EQ(node->getPosition(), Vec2(100, 50));
    // The heading from (100, 50) to the centre (0, 50) is 270, and the offset is added without
    // wrapping, so the node reads 450.
    EXPECT_NEAR(node->getRotation(), 270 + 180, 1e-3) << "away from the centre: heading to it plus 180";
    node->setPosition(node->getPosition() + Vec2(10, 0)); // another action moved it: the moves add up
    move->update(1.0f);
    EXPECT_EQ(node->getPosition(), Vec2(110, 100));
    move->release();
    node->release();
}

TEST(BenzHistory, WindowWeightsAndRows)
{
    // The window shows 13 results. Paging is held at both ends: from 7 to 19 a page back stops at
    // 0 to 12, a further one changes nothing, and a page forward ends at 19 again.
    wheel::HistoryModel history(benzHistoryStyle());
    for (int i = 0; i < 20; ++i)
        history.addResult(1 + i % 8);
    EXPECT_EQ(std::make_pair(history.firstVisible(), history.lastVisible()), std::make_pair(7, 19));
    history.showPreviousPage();
    EXPECT_EQ(std::make_pair(history.firstVisible(), history.lastVisible()), std::make_pair(0, 12));
    history.showPreviousPage();
    EXPECT_EQ(history.firstVisible(), 0);
    history.showNextPage();
    EXPECT_EQ(std::make_pair(history.firstVisible(), history.lastVisible()), std::make_pair(7, 19));

    // Of the 125 possible draws, 0 to 99 go to the small results 1 to 4 and 100 to 124 to the
    // large ones. Both sides of a boundary are tried, such as 99 and 100 or 112 and 113.
    const struct {
        int r;
        int value;
    } draws[] = {{0, 1}, {25, 2}, {50, 3}, {99, 4}, {100, 5}, {103, 6}, {107, 7}, {112, 7}, {113, 8}, {124, 8}};
    for (const auto& d : draws)
        EXPECT_EQ(history.drawnValue(d.r), d.value) << d.r;
    cocos2d::seedRandom(5);
    cocos2d::seedCRand();
    std::vector<int> expected;
    for (int i = 0; i < 26; ++i)
        expected.push_back(history.drawnValue(std::rand() % 125));
    wheel::HistoryModel seeded(benzHistoryStyle());
    // Only the pinned seed is set again here; the model has to restart C's generator itself, or
    // its 26 values would carry on from the draws above.
    cocos2d::seedRandom(5);
    seeded.seedRandom(26);
    EXPECT_EQ(seeded.getResults(), expected);
    // The pinned seed is global, so it is released for the tests that follow.
    cocos2d::unpinRandomSeed();

    wheel::HistoryModel rows(benzHistoryStyle());
    for (int v : {5, 1, 0, 9, -2, 8})
        rows.addResult(v);
    auto shown = rows.rows();
    EXPECT_EQ(shown.cells[ROW_LARGE], (std::vector<int>{5, 0, 0, 0, 0, 8}));
    EXPECT_EQ(shown.cells[ROW_SMALL], (std::vector<int>{0, 1, 0, 0, 0, 0})) << "every value a column, only 1 to 8 a picture";
    EXPECT_EQ(shown.newestIn, (std::vector<bool>{false, false})) << "no highlighted newest";
}

TEST(BenzTables, PanelAndHistoryPictures)
{
    EXPECT_EQ(resultImage(1), "Benz/benchi_xs_zhongbiaoxiao_01.png");
    EXPECT_EQ(resultImage(8), "Benz/benchi_xs_zhongbiaoda_04.png");
    // The small results share one rate picture. For the large ones the picture's number is not the
    // result's position: 5 uses 05 but 8 uses 02.
    for (int small = 1; small <= 4; ++small)
        EXPECT_EQ(rateImage(small), "Benz/benchi_xs_zhongbiaobeishu_01.png");
    EXPECT_EQ(rateImage(5), "Benz/benchi_xs_zhongbiaobeishu_05.png");
    EXPECT_EQ(rateImage(8), "Benz/benchi_xs_zhongbiaobeishu_02.png");
    // Joining the three names checks at once that each of them is empty outside 1 to 8.
    for (int outside : {0, 9, -1})
        EXPECT_EQ(resultImage(outside) + rateImage(outside) + historyImage(outside, false), "") << outside;
    EXPECT_EQ(historyImage(6, false), "Benz/benchi_xs_da_02.png");
    EXPECT_EQ(chipImage(1), "Benz/benchi_xs_chouma_01.png");
}
