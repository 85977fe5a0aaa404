// What both wheels' delegates keep of the play replies: every amount bounded, a result the table
// does not take dropped before it changes anything, and the notice request.
#include "Animal/AnimalDelegate.h"
#include "Benz/BenzDelegate.h"
#include "base/ccLog.h"
#include "common/CocosNet/CCSocketServer.h"
#include "common/ServerValues.h"
#include "common/TextTable.h"
#include "platform/FileUtils.h"
#include "support/DelegateFeed.h"
#include "support/LogLines.h"
#include "support/WheelRecordingScene.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

class WheelDelegateTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        cocos2d::FileUtils::getInstance()->setResourceRoot(QIX_SOURCE_DIR "/Resources");
        TextTable::destroyInstance();
        // The hook captures this fixture, so TearDown has to unset it before the object goes away.
        cocos2d::setLogHook([this](const std::string& line) { logLines.push_back(line); });
    }
    void TearDown() override
    {
        cocos2d::setLogHook(nullptr);
        // The delegates' requests go through singletons, which are dropped here so that each test
        // starts with its own.
        cocos2d::CCSocketServer::destroyInstance();
        TextTable::destroyInstance();
        cocos2d::FileUtils::destroyInstance();
    }
    // Feeds the replies to a fresh delegate of the wheel; its data's totals as the labels show them.
    template <class Delegate> std::vector<std::string> shownAfter(const std::vector<std::string>& replies)
    {
        // Declared before the delegate, which holds its address, so the scene is destroyed after
        // it.
        WheelRecordingScene scene;
        Delegate delegate(&scene);
        for (const std::string& reply : replies)
            EXPECT_TRUE(feedMessage(delegate, reply));
        auto& data = delegate.getData();
        // The order here is the order of the expected lists below. Gold is the one figure shown
        // with two fixed decimals, so 5000 reads "5000.00" while a bet of 10 reads "10".
        return {amountText(static_cast<double>(data.getRoundWin())), amountText(static_cast<double>(data.getTotalWin())),
                fixedAmountText(data.getGold()), amountText(static_cast<double>(data.getTotalBet()))};
    }
    std::vector<std::string> logLines;
};

TEST_F(WheelDelegateTest, AmountsStayBoundedAndFinite)
{
    // In these "10@1" replies the fields after the result are bet, win and gold:
    // "3&20.5&-20.5&1039.5" shows a win of -20.5, gold of 1039.50 and a total bet of 20.5. Adding
    // 1e308 twice would overflow a double, so the totals stop at 1e14 for Animal and 1e10 for
    // Benz, while gold stops at 1e14 in both. NaN and infinity count as zero.
    const struct {
        const char* what;
        std::vector<std::string> replies;
        std::vector<std::string> animal; // round win, total win, gold, total bet
        std::vector<std::string> benz;
    } cases[] = {
        {"two wins of 1e308", {"10@1&3&10&1e308&5000", "10@1&3&10&1e308&5000"},
         {"100000000000000", "100000000000000", "5000.00", "10"},
         {"10000000000", "10000000000", "5000.00", "10"}},
        {"losses and gold beyond the bounds", {"1@x&1e308&demo&&r&0", "10@1&3&1e300&-1e308&-1e308"},
         {"-100000000000000", "-100000000000000", "-100000000000000.00", "100000000000000"},
         {"-10000000000", "-10000000000", "-100000000000000.00", "10000000000"}},
        {"not a number", {"10@1&3&nan&nan&inf"}, {"0", "0", "0.00", "0"}, {"0", "0", "0.00", "0"}},
        {"plain figures", {"10@1&3&20.5&-20.5&1039.5"}, {"-20.5", "-20.5", "1039.50", "20.5"},
         {"-20.5", "-20.5", "1039.50", "20.5"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Both delegates get the same replies, so a row differs between them only by their bounds.
        EXPECT_EQ(shownAfter<Animal::AnimalDelegate>(c.replies), c.animal);
        EXPECT_EQ(shownAfter<Benz::BenzDelegate>(c.replies), c.benz);
    }
}

TEST_F(WheelDelegateTest, AResultTheTableDoesNotTakeChangesNothing)
{
    WheelRecordingScene scene;
    Benz::BenzDelegate delegate(&scene);
    // An accepted round comes first, giving result, total win and gold known values that a dropped
    // reply could disturb.
    ASSERT_TRUE(feedMessage(delegate, "10@1&5&10&390&5390"));
    // From here the scene refuses results, as a table does while it still shows a round.
    scene.takesResults = false;
    // The message still counts as handled, although its result is dropped. Had it been applied,
    // the gold would read 5430 and the total win would have grown by 40.
    ASSERT_TRUE(feedMessage(delegate, "10@1&2&10&40&5430"));
    EXPECT_EQ(delegate.getData().getResult(), 5);
    EXPECT_EQ(delegate.getData().getTotalWin(), 390);
    EXPECT_EQ(delegate.getData().getGold(), 5390);
    // A single event, left by the first reply: the dropped one adds no second onPlayResult.
    EXPECT_EQ(scene.events, std::vector<std::string>{"onPlayResult"});
    EXPECT_TRUE(anyLineContains(logLines, "wheel: play result 2 while a round is shown, dropped"));
}

TEST_F(WheelDelegateTest, TheBenzNoticeRequestCarriesNoItems)
{
    WheelRecordingScene scene;
    Benz::BenzDelegate delegate(&scene);
    delegate.sendNotice();
    // The request is read back from the log. Nothing stands between "@" and "$$", which is what an
    // empty item list looks like.
    EXPECT_TRUE(anyLineContains(logLines, "send:!^^!91@$$"));
}

} // namespace
