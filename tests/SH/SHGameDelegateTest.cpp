// The show-hand delegate's decoding and senders against a recording table, and the table's rules:
// the deal orders, the turn's mode and raise start, the frames and the one answer per turn.
#include "SH/SHGameDelegate.h"
#include "SH/SHTableRules.h"
#include "base/ccLog.h"
#include "common/CocosNet/CCMessage.h"
#include "common/CocosNet/CCSocketServer.h"
#include "common/TextTable.h"
#include "platform/FileUtils.h"

#include <gtest/gtest.h>

#include <limits>

using namespace cocos2d;

namespace {

class Recorder : public ISHUISceneCallback {
public:
    void onLogin() override { events.push_back("onLogin"); }
    void onTableState() override { events.push_back("onTableState"); }
    void onDealFirst() override { events.push_back("onDealFirst"); }
    void onPotChanged() override {}
    void onDealNext() override { events.push_back("onDealNext"); }
    void onTurn() override { events.push_back("onTurn"); }
    void onAction() override { events.push_back("onAction"); }
    void onGameResult(std::vector<int> s, std::vector<int> i, std::vector<float> a) override
    {
        events.push_back("onGameResult");
        seats = s;
        ids = i;
        amounts = a;
    }
    void onContinue() override {}
    void onPlayerOffline(int seat) override { events.push_back("offline " + std::to_string(seat)); }
    void onPlayerOnline(int seat) override { events.push_back("online " + std::to_string(seat)); }
    void onReserved() override {}
    void onShowdown() override { events.push_back("onShowdown"); }
    void onHandWinner(int seat) override { events.push_back("winner " + std::to_string(seat)); }
    void onGoldChanged(int seat) override { events.push_back("gold " + std::to_string(seat)); }
    void onNotice(const std::string&, int) override {}
    void onRestoreHand() override { events.push_back("onRestoreHand"); }
    void showWarning(const std::string& text, bool exit) override { events.push_back("warn " + text + (exit ? " 1" : " 0")); }
    void onChangeOffer(float) override { events.push_back("offer"); }
    void onCardChanged(int seat, int changed) override
    {
        events.push_back("changed " + std::to_string(seat) + " " + std::to_string(changed));
    }
    void onChangedCards() override { events.push_back("onChangedCards"); }
    void onOwnCards() override { events.push_back("onOwnCards"); }
    std::vector<std::string> events;
    std::vector<int> seats, ids;
    std::vector<float> amounts;
};

class SHGameDelegateTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        FileUtils::getInstance()->setResourceRoot(QIX_SOURCE_DIR "/Resources");
        setLogHook([this](const std::string& line) { logLines.push_back(line); });
    }
    void TearDown() override
    {
        setLogHook(nullptr);
        CCSocketServer::destroyInstance();
        TextTable::destroyInstance();
        FileUtils::destroyInstance();
    }
    void receive(const std::string& text)
    {
        CCMessage message;
        ASSERT_TRUE(message.parse(text.c_str(), '@', '&')) << text;
        delegate.onMessageReceived(&message);
    }
    std::vector<std::string> sent() const
    {
        std::vector<std::string> lines;
        for (const std::string& line : logLines)
            if (line.compare(0, 5, "send:") == 0 && line.compare(0, 6, "send: ") != 0)
                lines.push_back(line.substr(5));
        return lines;
    }
    const SHPlayerInfo& seat(int s) const { return delegate.getPlayerInfo(s); }
    const SHRoomInfo& room() const { return delegate.getRoomInfo(); }

    Recorder scene;
    SHGameDelegate delegate{&scene};
    std::vector<std::string> logLines;
};

const char* kTable = "10@--&--&2&1000&11&a#A#10#1#5,6#5#20#x;b#B#0#1#0,7,8#5#20#y;c#C#0#1#0,9#5#20#z";

TEST_F(SHGameDelegateTest, TableStateDealsAndCards)
{
    receive(kTable);
    EXPECT_EQ(scene.events, (std::vector<std::string>{"onTableState", "onRestoreHand"}));
    EXPECT_EQ(room().getPlayerCount(), 3);
    EXPECT_FLOAT_EQ(room().getPot(), 60);
    EXPECT_EQ(room().getTopCardIndex(), 2);
    EXPECT_EQ(seat(1).getCardCount(), 3);
    EXPECT_FLOAT_EQ(seat(2).getGold(), 1000);
    // The first deal keeps the own two cards and gives every seat two.
    receive("12@1#1,2#5#5;1#3,4#5#5;1#0,0#5#5");
    EXPECT_EQ(seat(2).getCard(0), 0);
    EXPECT_EQ(seat(2).getCard(1), 9);
    EXPECT_EQ(seat(2).getCardCount(), 2);
    EXPECT_EQ(seat(0).getCard(1), 2);
    EXPECT_FLOAT_EQ(seat(2).getGold(), 995);
    // A next card: start -1 is 0; the record's seat is never a card; seat 7 is ignored.
    receive("13@-1&0,11,12;1,13,14;7,1,2");
    EXPECT_EQ(room().getDealStartSeat(), 0);
    EXPECT_EQ(seat(0).getCard(0), 1) << "the seat number is not stored as the hole card";
    EXPECT_EQ(seat(1).getCard(2), 14);
    EXPECT_EQ(seat(1).getCardCount(), 3);
    EXPECT_FLOAT_EQ(seat(0).getRoundBet(), 0);
    // A list of seven values keeps five.
    receive("51@1,2,3,4,5,6,7");
    EXPECT_EQ(seat(2).getCardCount(), 5);
    EXPECT_EQ(seat(2).getCard(4), 5);
    receive("32@1&1&1,2,3,4,5,6,7");
    EXPECT_EQ(seat(1).getCardCount(), 5);
    receive("9@");
    EXPECT_EQ(room().getTopCardIndex(), 1);
    EXPECT_EQ(seat(1).getCardCount(), 0);
}

TEST_F(SHGameDelegateTest, TurnsActionsOneAnswerAndResults)
{
    receive(kTable);
    EXPECT_FALSE(delegate.takeBet()) << "no turn yet";
    receive("16@15&2&10&0&60&50&1");
    EXPECT_FLOAT_EQ(room().getCallAmount(), 10);
    EXPECT_FLOAT_EQ(room().getShowHandAmount(), 50);
    EXPECT_TRUE(room().getTurnFlag());
    EXPECT_TRUE(delegate.takeBet());
    EXPECT_FALSE(delegate.takeBet()) << "one answer per turn";
    EXPECT_FALSE(delegate.takeChange());
    receive("31@5");
    EXPECT_TRUE(delegate.takeChange());
    receive("17@0&2&20&0&0&0");
    EXPECT_EQ(seat(2).getState(), 2);
    EXPECT_FLOAT_EQ(room().getPot(), 60) << "a give-up adds nothing to the pot";
    EXPECT_FLOAT_EQ(seat(2).getGold(), 1000);
    receive("17@4&1&15&0&0&35");
    EXPECT_FLOAT_EQ(room().getPot(), 75);
    EXPECT_FLOAT_EQ(seat(1).getRoundBet(), 20);
    receive("19@2&--&100");
    EXPECT_FLOAT_EQ(seat(2).getGold(), 1100);
    receive("24@1&30&--&0#1,2;1#3,4;2#5,6");
    EXPECT_FLOAT_EQ(seat(1).getGold(), 30) << "the winner's gold grows for any seat";
    EXPECT_EQ(scene.events.back(), "winner 1");
    receive("22@--&12&0#1,2,3#0#0#5;9#1#0#0#5");
    EXPECT_EQ(room().getBestHandType(), 12);
    receive("60@2#12#5;0#10#-3;4#14#9");
    EXPECT_EQ(scene.seats, (std::vector<int>{2, 4, 0}));
    EXPECT_EQ(scene.amounts, (std::vector<float>{5, 9, -3}));
    receive("60@2#12#5;0#0#-3;4#14#9");
    EXPECT_EQ(scene.ids, (std::vector<int>{12}));
    scene.events.clear();
    delegate.onDisconnected();
    EXPECT_TRUE(scene.events.empty());
    receive("9@");
    EXPECT_FLOAT_EQ(seat(1).getWinAmount(), 30) << "a reset keeps the wins";
    EXPECT_FLOAT_EQ(seat(0).getResultAmount(), -3);
    for (const char* bad : {"16@15&7&0&0&0&0&0", "17@1&9&1&0&0&1", "119@5", "10@--&--&7&1&0&"})
        receive(bad);
    EXPECT_TRUE(scene.events.empty());
}

TEST_F(SHGameDelegateTest, Senders)
{
    delegate.sendBet(12.5f);
    delegate.sendBet(-1);
    delegate.sendBet(std::numeric_limits<float>::quiet_NaN());
    delegate.sendChangeCard(true);
    delegate.sendChangeCard(false);
    EXPECT_EQ(sent(), (std::vector<std::string>{"!^^!16@12.50$$", "!^^!16@-1.00$$", "!^^!32@1$$", "!^^!32@0$$"}));
}

TEST(SHTableRulesTest, DealOrdersTurnChoicesAndFrames)
{
    EXPECT_EQ(sh::firstDealOrder(3, 1), (std::vector<int>{1, 0, 2}));
    EXPECT_EQ(sh::firstDealOrder(3, 3), (std::vector<int>{2, 1, 0}));
    EXPECT_EQ(sh::firstDealOrder(3, 0), (std::vector<int>{2, 1, 0}));
    EXPECT_EQ(sh::nextDealOrder(3, 2), (std::vector<int>{2, 0, 1}));
    EXPECT_EQ(sh::nextDealOrder(3, 7), (std::vector<int>{1, 2, 0})) << "taken modulo the count";
    EXPECT_TRUE(sh::nextDealOrder(0, 0).empty());
    struct Case {
        int cards;
        float call, base, max, start;
        int mode;
        bool keep;
    } cases[] = {{4, 10, 5, 12, 12, 3, false}, {4, 10, 5, 20, 15, 4, false}, {4, 0, 5, 20, 5, 5, false},
                 {5, 60, 5, 60, 60, 2, false}, {5, 30, 5, 60, 60, 7, false}, {5, 0, 5, 60, 60, 6, false},
                 {5, 80, 5, 60, 60, 0, true},  {5, 0, 5, 100, 100, 6, false}};
    for (const Case& c : cases) {
        const sh::TurnChoice choice = sh::turnChoice(c.cards, c.call, c.base, c.max);
        EXPECT_FLOAT_EQ(choice.raiseStart, c.start) << c.cards << " " << c.call << " " << c.max;
        EXPECT_EQ(choice.keepMode, c.keep);
        if (!c.keep) {
            EXPECT_EQ(choice.mode, c.mode) << c.cards << " " << c.call << " " << c.max;
        }
    }
    EXPECT_STREQ(sh::frameImage(3), "Showhand/suoha_kuang_03.png");
    EXPECT_EQ(sh::frameImage(0), nullptr);
    EXPECT_EQ(sh::frameImage(6), nullptr);
    EXPECT_EQ(sh::modeButton(6, 3), 5);
    EXPECT_EQ(sh::modeButton(9, 0), 0);
    EXPECT_STREQ(sh::actionSound(6), "Sound/dz_sh/dz_effect_opencard.mp3");
    EXPECT_EQ(sh::actionSound(7), nullptr);
}

} // namespace
