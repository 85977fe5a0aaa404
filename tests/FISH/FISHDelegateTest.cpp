// The fishing delegate's decoding of server messages and the requests it sends.
#include "betting/BettingFixture.h"

#include "FISH/FISHGameDelegate.h"
#include "GameHall/PlatformInfo.h"

#include <gtest/gtest.h>

namespace {

// Turns each callback into one line of text in the order of arrival. The tests compare the whole
// list, so an extra, missing or misplaced callback fails as surely as a wrong value.
class RecordingFishingScene : public IFISHUISceneCallback {
public:
    void onRoomState() override { events.push_back("onRoomState"); }
    void showWarning(const std::string& text, bool exitAfter) override
    {
        events.push_back("showWarning " + text + (exitAfter ? " 1" : " 0"));
    }
    void onNotice(const std::string& text, int count) override
    {
        events.push_back("onNotice " + text + " " + std::to_string(count));
    }
    void onPlayResult(int fishId, float amount, float win) override
    {
        char line[96];
        // %g drops trailing zeros, so 3 is written as "3" and a billion as "1e+09", the form the
        // expected lines use.
        std::snprintf(line, sizeof line, "onPlayResult %d %g %g", fishId, static_cast<double>(amount), static_cast<double>(win));
        events.push_back(line);
    }
    void onCoinDeduct(float amount) override { events.push_back("onCoinDeduct " + std::to_string(static_cast<int>(amount))); }
    std::vector<std::string> events;
};

class FISHDelegateTest : public BettingFixture {
protected:
    void TearDown() override
    {
        // The session is a singleton, so a room, user or key set in one test would otherwise be
        // seen by the next.
        PlatformInfo::destroyInstance();
        BettingFixture::TearDown();
    }
    // Declared before the delegate, which is given its address: members are built in this order
    // and destroyed in reverse, so the scene outlives the delegate.
    RecordingFishingScene scene;
    FISHGameDelegate delegate{&scene};
};

TEST_F(FISHDelegateTest, LoginAndRoomStateFillTheData)
{
    receive(delegate, "1@x&1234.5&welcome&y&room one&2.5");
    EXPECT_FLOAT_EQ(delegate.getPlayerInfo()->getCoin(), 1234.5f);
    EXPECT_EQ(delegate.getPlayerInfo()->getLoginText(), "welcome");
    EXPECT_EQ(delegate.getRoomInfo()->getRoomText(), "room one");
    EXPECT_FLOAT_EQ(delegate.getRoomInfo()->getLoginValue(), 2.5f);
    EXPECT_TRUE(scene.events.empty()) << "the login reply has no callback";

    // Four items keep the fire interval; a fifth sets it.
    receive(delegate, "5@3&room two&0.5&7");
    EXPECT_EQ(delegate.getRoomInfo()->getRoomState(), 3);
    EXPECT_EQ(delegate.getRoomInfo()->getRoomText(), "room two");
    EXPECT_FLOAT_EQ(delegate.getRoomInfo()->getShotCost(), 0.5f);
    EXPECT_EQ(delegate.getRoomInfo()->getMaxLevel(), 7);
    // No interval has been sent yet, so this is the value the room starts with.
    EXPECT_FLOAT_EQ(delegate.getRoomInfo()->getFireInterval(), 0.3f);
    receive(delegate, "5@1&r&1&10&0.8");
    EXPECT_FLOAT_EQ(delegate.getRoomInfo()->getFireInterval(), 0.8f);
    receive(delegate, "5@1&r&1&10");
    // The missing fifth item keeps the last value received and does not go back to 0.3.
    EXPECT_FLOAT_EQ(delegate.getRoomInfo()->getFireInterval(), 0.8f);
    EXPECT_EQ(scene.events, (std::vector<std::string>{"onRoomState", "onRoomState", "onRoomState"}));
}

TEST_F(FISHDelegateTest, AMaximumLevelBelowOneCountsAsOne)
{
    // Zero and a negative number are both raised to 1, the lowest level the room will hold.
    for (const char* text : {"5@1&r&1&0", "5@1&r&1&-3"}) {
        receive(delegate, text);
        EXPECT_EQ(delegate.getRoomInfo()->getMaxLevel(), 1) << text;
    }
    EXPECT_TRUE(logged("maximum level -3 counts as 1"));
}

TEST_F(FISHDelegateTest, HitResultsFollowTheWinRule)
{
    // The win is the amount plus the bonus while the bonus is above 0, otherwise 0: 3 and 2 give
    // 5, 3 and -1 give 0. A leading 0 reports nothing. The limit of a billion applies to the sum
    // as well, since two capped amounts still give 1e+09 and not 2e+09.
    struct Case {
        const char* text;
        const char* event; // empty: no callback
    } cases[] = {
        {"10@1&12&3&2&0", "onPlayResult 12 3 5"},
        {"10@1&12&3&0&0", "onPlayResult 12 3 0"},
        {"10@1&12&3&-1&0", "onPlayResult 12 3 0"},
        {"10@2&40&0.5&0.25", "onPlayResult 40 0.5 0.75"},
        {"10@0&12&3&2&0", ""},
        // Amounts beyond a billion count as a billion, and no number as 0.
        {"10@1&12&3e38&3e38&0", "onPlayResult 12 1e+09 1e+09"},
        {"10@1&12&1e39&1&0", "onPlayResult 12 1e+09 1e+09"},
        {"10@1&12&nan&2&0", "onPlayResult 12 0 2"},
        {"10@1&12&inf&2&0", "onPlayResult 12 0 2"},
    };
    for (const Case& c : cases) {
        // The scene collects over the whole test, so it is emptied before each case.
        scene.events.clear();
        receive(delegate, c.text);
        if (*c.event)
            EXPECT_EQ(scene.events, std::vector<std::string>{c.event}) << c.text;
        else
            EXPECT_TRUE(scene.events.empty()) << c.text;
    }
}

TEST_F(FISHDelegateTest, NoticesWarningsAndDeductionsReachTheScene)
{
    // The count follows the # sign; without one the whole text is the notice and the count is 0.
    receive(delegate, "91@Big catch today#3");
    receive(delegate, "91@no count");
    receive(delegate, "15@0&20");
    receive(delegate, "254@careful");
    receive(delegate, "255@closing");
    // An unknown command number leaves no line in the list below.
    receive(delegate, "77@ignored");
    EXPECT_EQ(scene.events, (std::vector<std::string>{"onNotice Big catch today 3", "onNotice no count 0", "onCoinDeduct 20",
                                                       "showWarning careful 0", "showWarning closing 1"}));
}

TEST_F(FISHDelegateTest, ConnectionFailuresLeaveTheGame)
{
    delegate.onConnectTimeout();
    delegate.onDisconnected();
    // The error code does not reach the text shown; like the other two failures it asks the scene
    // to exit.
    delegate.onExceptionCaught(4);
    EXPECT_EQ(scene.events, (std::vector<std::string>{"showWarning " + text("Connect_Timeout") + " 1",
                                                       "showWarning " + text("Disconnect") + " 1",
                                                       "showWarning " + text("Connect_Error") + " 1"}));
}

TEST_F(FISHDelegateTest, RequestsAreWrittenAsTheServerReadsThem)
{
    PlatformInfo* session = PlatformInfo::getInstance();
    session->setRoomId("601");
    session->setUid("demo");
    session->setKey("SECRETKEY42");
    delegate.sendLogin();
    // The first two arguments change places on the wire: 5 and 12 are written as 12&5.
    delegate.sendHitFish(5, 12, 3, 0.5f);
    delegate.sendHitFish(17, 3, 10, 1.0f);
    // So small an amount would become 1e-05 in the usual short float format, but the message has
    // to carry plain decimals.
    delegate.sendHitFish(1, 4, 1, 0.00001f);
    delegate.sendHeartbeat();
    delegate.sendLeave();
    EXPECT_EQ(sent(), (std::vector<std::string>{"!^^!1@601&demo&$$", "!^^!10@12&5&3&0.5$$", "!^^!10@3&17&10&1$$",
                                                 "!^^!10@4&1&1&0.00001$$", "!^^!250@$$", "!^^!102@$$"}));
    // Searches every logged line, not just the sent messages, although the key was set before the
    // login.
    for (const std::string& line : logLines)
        EXPECT_EQ(line.find("SECRETKEY42"), std::string::npos) << "the session key is never logged";
}

} // namespace
