// The Niu Niu and San Gong delegates with a recording scene: the records, the calls and their
// order, the result rows, the senders' wire texts and the connection events.
#include "betting/BettingFixture.h"

#include "common/GrabTable/GrabTableMath.h"
#include "NN/NNGameDelegate.h"
#include "NN/NNHandTypes.h"
#include "YE/YEGameDelegate.h"
#include "YE/YEHandTypes.h"
#include "GameHall/PlatformInfo.h"
#include "common/CocosNet/CCSocketServer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// One template stands in for both games' scene interfaces, so INNUISceneCallback and
// IYEUISceneCallback must offer the same virtual functions. A call is stored as one line of text,
// the method name and then the arguments worth checking, so a test compares calls and their order
// as plain strings.
template <class Interface> class RecordingGrabScene : public Interface {
public:
    std::vector<std::string> events;
    std::vector<std::string> names;
    std::vector<float> wins;
    void add(const std::string& line) { events.push_back(line); }
    void onLogin() override { add("onLogin"); }
    void onTableState() override { add("onTableState"); }
    void onSeatStatus() override { add("onSeatStatus"); }
    void onGrabTurn(float countdown, int seat) override { add("onGrabTurn " + std::to_string(static_cast<int>(countdown)) + " " + std::to_string(seat)); }
    void onGrabAnswer(int seat, bool grabbed) override { add("onGrabAnswer " + std::to_string(seat) + (grabbed ? " 1" : " 0")); }
    void onBankerChosen(float) override { add("onBankerChosen"); }
    void onBetPlaced(int seat) override { add("onBetPlaced " + std::to_string(seat)); }
    void onDeal() override { add("onDeal"); }
    void onShowTurn(float) override { add("onShowTurn"); }
    void onHandShown(int seat) override { add("onHandShown " + std::to_string(seat)); }
    void onGameResult(std::vector<int>, std::vector<std::string> nickName, std::vector<bool>, std::vector<float>,
                      std::vector<float> WinCoin, std::vector<bool>, std::vector<int>) override
    {
        add("onGameResult");
        names = nickName;
        wins = WinCoin;
    }
    void onRegroup() override { add("onRegroup"); }
    void onPlayerOffline(int seat) override { add("onPlayerOffline " + std::to_string(seat)); }
    void onPlayerOnline(int seat) override { add("onPlayerOnline " + std::to_string(seat)); }
    void onReserved() override {}
    void onGoldUpdate() override { add("onGoldUpdate"); }
    void onNotice(const std::string& text, int count) override { add("onNotice " + text + " " + std::to_string(count)); }
    void onTableRestore() override { add("onTableRestore"); }
    void showWarning(const std::string& text, bool exitAfter) override { add("showWarning " + text + (exitAfter ? " 1" : " 0")); }
    void onOwnCards() override { add("onOwnCards"); }
};

// Each delegate reports to its own scene. The scenes are declared ahead of the delegates, so they
// are destroyed after them and no delegate outlives the scene it was given.
class GrabDelegateTest : public BettingFixture {
protected:
    void TearDown() override
    {
        PlatformInfo::destroyInstance();
        BettingFixture::TearDown();
    }
    RecordingGrabScene<INNUISceneCallback> scene;
    NNGameDelegate nn{&scene};
    RecordingGrabScene<IYEUISceneCallback> yeScene;
    YEGameDelegate ye{&yeScene};

    // Feeds the Niu Niu delegate a command 10, the table state. The defaults give own seat 1,
    // phase 1 and no banker (-1); phases 3 and 11 are the ones the tests use for a hand that needs
    // restoring.
    void table(const std::string& records, int mySeat = 1, int phase = 1, int banker = -1)
    {
        receive(nn, "10@0&0&" + std::to_string(mySeat) + "&100&" + std::to_string(phase) + "&" + std::to_string(banker) + "&" + records);
    }
};

// Four seats split by ';', their fields by '#'. The fifth field lists the cards, the eighth is the
// bet and the ninth the address: the second record gives cards 6 and 7, a bet of 2 and address y.
// It lists only two cards, which later tests use to see what happens to the other three.
const char* kFour = "a#A#1#0#1,2,3,4,5#0#0#0#x;b#me#1#0#6,7#0#0#2#y;c#C#1#0#0#0#0#0#;d#D#1#0#0#0#0#0#";

TEST_F(GrabDelegateTest, RecordsStartAtTheirDefaultsAndAResetKeepsWhatItShould)
{
    NNRoomInfo& room = *nn.getRoomInfo();
    EXPECT_FLOAT_EQ(room.getTaxRate(), 0.1f);
    EXPECT_EQ(room.getBankerSeat(), -1);
    for (int i = 0; i < 5; ++i)
        EXPECT_FLOAT_EQ(room.getMultiple(i), 1.0f);
    EXPECT_EQ(nn.getPlayerInfo(4)->getCard(4), 0);
    EXPECT_EQ(nn.getPlayerInfo(5), nullptr);
    EXPECT_EQ(ye.getPlayerInfo(0)->getCard(3), 0) << "a San Gong seat holds three cards";

    receive(nn, "1@0&me&0&250.5&Room&0.05&100");
    table(kFour, 1, 11, 2);
    // Set by hand because command 9 leaves the hand type and the win flag as they are, while it
    // clears the seat's name, cards and bet.
    nn.getPlayerInfo(1)->setHandType(7);
    nn.getPlayerInfo(1)->setIsWin(true);
    receive(nn, "9");
    EXPECT_EQ(room.getMySeat(), 1);
    EXPECT_EQ(room.getPlayerCount(), 4);
    EXPECT_EQ(room.getRoomName(), "Room");
    EXPECT_EQ(room.getMyNickName(), "me");
    EXPECT_FLOAT_EQ(room.getMyGold(), 100);
    EXPECT_EQ(room.getBankerSeat(), -1);
    EXPECT_FLOAT_EQ(room.getTaxRate(), 0.1f);
    EXPECT_FALSE(nn.getNeedRestore());
    const NNPlayerInfo& seat = *nn.getPlayerInfo(1);
    EXPECT_EQ(seat.getHandType(), 7);
    EXPECT_TRUE(seat.getIsWin());
    EXPECT_EQ(seat.getNickName(), "");
    EXPECT_EQ(seat.getCard(0), 0);
    EXPECT_FLOAT_EQ(seat.getBetCoin(), 0);

    NNPlayerInfo copy = *nn.getPlayerInfo(0);
    copy.setCard(0, 9);
    EXPECT_EQ(nn.getPlayerInfo(0)->getCard(0), 0);
}

TEST_F(GrabDelegateTest, TableStateFillsTheSeatsAndRestoresAHandUnderWay)
{
    receive(nn, "1@0&me&0&250.5&Room&0.05&100");
    nn.getPlayerInfo(0)->setCard(4, 9);
    table(kFour);
    EXPECT_TRUE(logged("send:!^^!250@$$"));
    EXPECT_EQ(nn.getRoomInfo()->getPlayerCount(), 4);
    EXPECT_EQ(nn.getPlayerInfo(0)->getCard(4), 5);
    EXPECT_EQ(nn.getPlayerInfo(1)->getCard(1), 7);
    EXPECT_FLOAT_EQ(nn.getPlayerInfo(1)->getBetCoin(), 2);
    EXPECT_FLOAT_EQ(nn.getPlayerInfo(1)->getGold(), 100);
    EXPECT_TRUE(nn.getPlayerInfo(1)->getIsSelf());
    EXPECT_EQ(nn.getPlayerInfo(0)->getAddress(), "x");
    EXPECT_EQ(scene.events.back(), "onTableState");

    // Phase 1 above ended with onTableState alone. Phases 11 and 3 must each add onTableRestore
    // after it, so the scene hears of the table before it is asked to rebuild the hand.
    table(kFour, 1, 11);
    table(kFour, 1, 3);
    std::vector<std::string> tail(scene.events.end() - 4, scene.events.end());
    EXPECT_EQ(tail, (std::vector<std::string>{"onTableState", "onTableRestore", "onTableState", "onTableRestore"}));

    // An own seat that is no seat ignores the whole message.
    size_t before = scene.events.size();
    table(kFour, 7);
    EXPECT_EQ(scene.events.size(), before);
    EXPECT_EQ(nn.getRoomInfo()->getMySeat(), 1);
}

TEST_F(GrabDelegateTest, RoundCommandsWriteTheRecordsAndRefuseSeatsThatAreNoSeat)
{
    receive(nn, "1@0&me&0&250.5&Room&0.05&100");
    table(kFour);
    struct Case {
        const char* message;
        const char* event; // the last event, or "" for none
    } cases[] = {
        {"12@8&7", ""},
        {"12@8&2", "onGrabTurn 8 2"},
        {"13@9&1", ""},
        {"13@-3&1", ""},
        {"13@2&1", "onGrabAnswer 2 1"},
        {"15@7&5", ""},
        {"19@12#1,2#3#0", ""},
        {"119@5", ""},
        {"120@-1", ""},
        {"119@3", "onPlayerOffline 3"},
        {"120@3", "onPlayerOnline 3"},
        {"91@hello#3", "onNotice hello 3"},
        {"254@careful", "showWarning careful 0"},
        {"255@bye", "showWarning bye 1"},
        {"21@1", ""},
    };
    // The events are cleared for each case, so a refused message shows as an empty list. The table
    // itself is not rebuilt and its state builds up: it starts without a banker, and the messages
    // for seat 2 have made that seat the banker by the end.
    for (const Case& c : cases) {
        scene.events.clear();
        receive(nn, c.message);
        EXPECT_EQ(scene.events.empty() ? "" : scene.events.back(), c.event) << c.message;
    }
    EXPECT_EQ(nn.getRoomInfo()->getBankerSeat(), 2);

    // Two multiples are sent, 2 and 3, so index 1 becomes 3 and index 2 drops to 0 in place of its
    // default 1. The same command works out who may bet: seat 0 may, having no bet and not being
    // the banker.
    receive(nn, "14@10&2,3");
    EXPECT_FLOAT_EQ(nn.getRoomInfo()->getMultiple(1), 3);
    EXPECT_FLOAT_EQ(nn.getRoomInfo()->getMultiple(2), 0);
    EXPECT_FALSE(nn.getPlayerInfo(1)->getCanBet()) << "seat 1 has a bet already";
    EXPECT_TRUE(nn.getPlayerInfo(0)->getCanBet());
    EXPECT_FALSE(nn.getPlayerInfo(2)->getCanBet()) << "the banker";

    // Only the own seat pays its stake at once: seat 1 goes from 100 to 95, while the bet of 4 by
    // seat 0 leaves that seat's gold at 0.
    receive(nn, "15@1&5");
    EXPECT_FLOAT_EQ(nn.getPlayerInfo(1)->getGold(), 95);
    receive(nn, "15@0&4");
    EXPECT_FLOAT_EQ(nn.getPlayerInfo(0)->getGold(), 0);

    // A trailing ';' and a seat that is no seat: only the good records count.
    scene.events.clear();
    receive(nn, "16@0#2;9#3;3#1;");
    EXPECT_EQ(scene.events, (std::vector<std::string>{"onBetPlaced 0", "onBetPlaced 3"}));
    EXPECT_FLOAT_EQ(nn.getPlayerInfo(0)->getBetCoin(), 2);
    scene.events.clear();
    receive(nn, "16@");
    EXPECT_TRUE(scene.events.empty());
    nn.getPlayerInfo(3)->setIsShown(true);
    receive(nn, "19@3#1,2,99#4#1");
    EXPECT_FALSE(nn.getPlayerInfo(3)->getIsShown());
    EXPECT_EQ(nn.getPlayerInfo(3)->getCard(2), 99);
    EXPECT_EQ(nn.getPlayerInfo(3)->getCard(3), 0);
    scene.events.clear();
    receive(nn, "20@0#1#1,1,1,1,1#0#0;8#0#1#1#1;2#0#2,2,2,2,2#10#0;");
    EXPECT_EQ(scene.events, (std::vector<std::string>{"onHandShown 0", "onHandShown 2"}));
    EXPECT_TRUE(nn.getPlayerInfo(0)->getIsShown());
    EXPECT_EQ(nn.getPlayerInfo(2)->getHandType(), 10);

    // Settlement: fewer records than players and an empty one leave seat 0 alone.
    receive(nn, "22@1#20#5,5,5,5,5#7#0;;");
    EXPECT_FLOAT_EQ(nn.getPlayerInfo(1)->getGold(), 115);
    EXPECT_FLOAT_EQ(nn.getPlayerInfo(0)->getWinCoin(), 0);
    EXPECT_EQ(scene.events.back(), "onGoldUpdate");

    // Only slots 0 and 1 are rewritten here; slot 2 still holds the 5 from the settlement. A table
    // state, in contrast, sets the unlisted slots to 0.
    receive(nn, "51@1#1#9,8#6#2");
    EXPECT_EQ(nn.getPlayerInfo(1)->getCard(0), 9);
    EXPECT_EQ(nn.getPlayerInfo(1)->getCard(2), 5) << "the cards not listed keep their codes";
    EXPECT_EQ(nn.getPlayerInfo(1)->getHandType(), 6);
    EXPECT_EQ(scene.events.back(), "onOwnCards");

    scene.events.clear();
    // A list naming one seat 249 times (as many as a message holds) takes one bet for it, the
    // last listed, and the own seat's stake leaves its gold once.
    std::string list = "16@";
    // The filler bets run 1, 2, 3, 4 and round again, 620 in all. If each record were charged, the
    // gold would fall by 625 with the final 5; the check below expects it to fall by 5.
    for (int i = 0; i < 248; ++i)
        list += "1#" + std::to_string(i % 4 + 1) + ";";
    list += "3#1;1#5";
    const float gold = nn.getPlayerInfo(1)->getGold();
    receive(nn, list);
    EXPECT_EQ(scene.events, (std::vector<std::string>{"onBetPlaced 1", "onBetPlaced 3"}));
    EXPECT_FLOAT_EQ(nn.getPlayerInfo(1)->getBetCoin(), 5);
    EXPECT_FLOAT_EQ(nn.getPlayerInfo(1)->getGold(), gold - 5);
}

TEST_F(GrabDelegateTest, ResultRowsPutTheOwnRowFirstAndTheOthersByWin)
{
    receive(nn, "1@0&me&0&250.5&Room&0.05&100");
    table(kFour);
    // The rows arrive as A 5, B -2, me 3, C 10. The own row goes to the front whatever it won, and
    // the rest follow from the highest win down: C 10, A 5, B -2.
    receive(nn, "60@1&0#A#0#1#5#1;2#B#0#1#-2#0;1#me#0#2#3#7;3#C#1#0#10#11");
    EXPECT_EQ(scene.names, (std::vector<std::string>{"me", "C", "A", "B"}));
    EXPECT_EQ(scene.wins, (std::vector<float>{3, 10, 5, -2}));
    EXPECT_TRUE(nn.getHasResult());
    EXPECT_TRUE(nn.getPlayerInfo(3)->getIsWin());
    EXPECT_FALSE(nn.getPlayerInfo(2)->getIsWin());

    // The row with the empty name ends the reading, so even the own row behind it is lost. A row
    // with a bad seat, as in the next message, is skipped and reading goes on.
    receive(nn, "60@1&0#A#0#1#5#1;2##0#1#-2#0;1#me#0#2#3#7");
    EXPECT_EQ(scene.names, (std::vector<std::string>{"A"})) << "an empty name stops the rows";
    receive(nn, "60@1&9#X#0#1#5#1;1#me#0#2#3#7");
    EXPECT_EQ(scene.names, (std::vector<std::string>{"me"})) << "a row of no seat is dropped";

    // The next table: a lost connection warns again, and no card of the last hand stays.
    nn.getPlayerInfo(1)->setCard(2, 30);
    table(kFour);
    EXPECT_FALSE(nn.getHasResult());
    EXPECT_EQ(nn.getPlayerInfo(1)->getCard(1), 7) << "listed";
    EXPECT_EQ(nn.getPlayerInfo(1)->getCard(2), 0) << "not listed: unknown";

    // No rows: the scene regroups and sends the one ready itself.
    logLines.clear();
    scene.events.clear();
    receive(nn, "60@0");
    EXPECT_EQ(scene.events, (std::vector<std::string>{"onRegroup"}));
    EXPECT_TRUE(sent().empty());
}

TEST_F(GrabDelegateTest, SendersWriteTheirWireTextsAndTheLoginHidesTheKey)
{
    PlatformInfo::getInstance()->setRoomId("501");
    PlatformInfo::getInstance()->setUid("demo");
    PlatformInfo::getInstance()->setKey("secret-key");
    nn.sendLogin();
    nn.sendLeaveTable();
    nn.sendGrab(true);
    nn.sendGrab(false);
    nn.sendBet(1.0f);
    nn.sendBet(0.5f);
    nn.sendBet(3.0f);
    nn.sendShow();
    nn.sendLeave();
    nn.sendHeartbeat();
    nn.sendNotice();
    EXPECT_EQ(sent(), (std::vector<std::string>{"!^^!1@501&demo&$$", "!^^!8@$$", "!^^!12@1$$", "!^^!12@0$$", "!^^!15@1.00$$",
                                                "!^^!15@0.50$$", "!^^!15@3.00$$", "!^^!19@$$", "!^^!102@$$", "!^^!250@$$", "!^^!91@$$"}));
    for (const std::string& line : logLines)
        EXPECT_EQ(line.find("secret-key"), std::string::npos) << line;
}

TEST_F(GrabDelegateTest, ReadyConnectsWhenNotConnectedAndConnectionEventsWarn)
{
    // Closed: a new connection is tried instead of sending (it fails here: nothing listens).
    cocos2d::CCInetAddress address;
    address.setIp("127.0.0.1");
    address.setPort(1);
    cocos2d::CCSocketServer::getInstance()->setInetAddress(address);
    cocos2d::CCSocketServer::getInstance()->setDelegate(&nn);
    nn.sendReady();
    EXPECT_TRUE(sent().empty());
    EXPECT_NE(cocos2d::CCSocketServer::getInstance()->getStatus(), 0) << "a connection was started";
    // Detached before the close, so that a late report of the failed attempt cannot reach nn. From
    // here the connection events are called by hand, which keeps their order fixed.
    cocos2d::CCSocketServer::getInstance()->setDelegate(nullptr);
    cocos2d::CCSocketServer::getInstance()->close();
    nn.onExceptionCaught(4);
    EXPECT_EQ(scene.events.back(), "showWarning " + text("Connect_Error") + " 1");

    nn.onConnectTimeout();
    EXPECT_EQ(scene.events.back(), "showWarning " + text("Connect_Timeout") + " 1");
    nn.onDisconnected();
    EXPECT_EQ(scene.events.back(), "showWarning " + text("Disconnect") + " 1");
    // A result sets the flag that silences onDisconnected. Command 9 further down clears it again,
    // so the same event then warns as before.
    receive(nn, "60@1&0#A#0#1#5#1");
    scene.events.clear();
    nn.onDisconnected();
    EXPECT_TRUE(scene.events.empty()) << "after a result the server may close";
    receive(nn, "9");
    nn.onDisconnected();
    EXPECT_EQ(scene.events.back(), "showWarning " + text("Disconnect") + " 1");
}

TEST_F(GrabDelegateTest, SanGongReadsThreeCardsAndBoundsThePlayerCount)
{
    receive(ye, "10@0&0&0&100&1&-1&a#A#1#0#1,2,3,4,5#0#0#0#");
    EXPECT_EQ(ye.getPlayerInfo(0)->getCard(2), 3);
    receive(ye, "11@9&1,2,3,4,5,6,7,8,9");
    EXPECT_EQ(ye.getPlayerInfo(4)->getSeatStatus(), 5);
    receive(ye, "11@-4&1,2");
    EXPECT_EQ(yeScene.events.back(), "onSeatStatus");
    receive(ye, "14@5&1,1,1,1,1");
    EXPECT_EQ(yeScene.events.back(), "onBankerChosen");
}

TEST(GrabTableMathTest, SeatsDealOrderDelayAndTitle)
{
    const int seats3[] = {3, 4, 0, 1, 2}; // the server seat at each view seat
    // The own seat is view 0 and the others follow round the table: with own seat 3, server seat 0
    // gives (0 - 3 + 5) % 5 = 2. A seat outside the table gives -1.
    for (int s = 0; s < 5; ++s)
        EXPECT_EQ(grabViewSeat(seats3[s], 3), s);
    EXPECT_EQ(grabViewSeat(5, 0), -1);

    // The deal starts at the banker and counts down, wrapping from 0 to the last player: banker 0
    // of 3 gives 0, 2, 1. With no valid banker it starts at the last player. The count is held
    // between 0 and 5, so 9 players deal as 5 and -2 deals to nobody.
    struct DealCase {
        int banker, players;
        std::vector<int> order;
    } deals[] = {
        {2, 5, {2, 1, 0, 4, 3}}, {-1, 5, {4, 3, 2, 1, 0}}, {-1, 3, {2, 1, 0}}, {0, 3, {0, 2, 1}},
        {-7, 5, {4, 3, 2, 1, 0}}, {9, 2, {1, 0}},        {1, 9, {1, 0, 4, 3, 2}}, {1, -2, {}},
    };
    for (const DealCase& d : deals)
        EXPECT_EQ(grabDealOrder(d.banker, d.players), d.order) << d.banker << " " << d.players;

    EXPECT_FLOAT_EQ(grabShowDelay(5), 2.5f);
    EXPECT_FLOAT_EQ(grabShowDelay(3), 1.5f);
    EXPECT_FLOAT_EQ(grabShowDelay(-1), 0);

    // The percent is cut, not rounded: 0.057 gives 5 and 0.015 gives 1. The floats nearest 0.29
    // and 0.53 lie slightly below them, so cutting their exact product with 100 would give 28 and
    // 52; the function must still return 29 and 53.
    struct TaxCase {
        float rate;
        int percent;
    } taxes[] = {{0.05f, 5}, {0.1f, 10}, {0.015f, 1}, {0.53f, 53}, {0.29f, 29}, {0.057f, 5}, {0, 0}};
    for (const TaxCase& t : taxes)
        EXPECT_EQ(grabTaxPercent(t.rate), t.percent) << t.rate;
    EXPECT_EQ(grabRoomTitle("N", 0.05f), "N(抽水:5%)");
    // Each 牛 takes 3 bytes in UTF-8. Two of them reach 126 bytes and a third would reach 129, past
    // the limit of 127, so the title is cut at a whole character and the tax part is lost too.
    std::string title = grabRoomTitle(std::string(120, 'a') + "牛牛牛", 0.05f);
    EXPECT_LE(title.size(), 127u);
    EXPECT_EQ(title, std::string(120, 'a') + "牛牛");
    EXPECT_EQ(grabGoldText(12.5f), "12.50");
}

TEST(GrabHandTypesTest, TablesAndTheirBounds)
{
    // For a type outside the tables the names, images and keys are empty strings, but the sounds
    // are null pointers, so a caller must test a sound before using it.
    EXPECT_STREQ(niuTypeName(11), "金牛");
    EXPECT_STREQ(niuTypeName(0), "无牛");
    EXPECT_STREQ(niuTypeName(15), "");
    EXPECT_STREQ(niuTypeImage(10), "Niuniu/niuniu_niu.png");
    EXPECT_STREQ(niuTypeImage(-1), "");
    EXPECT_STREQ(niuTypeSound(0), "Sound/niuniu/nn_wuniu_femal.mp3");
    EXPECT_EQ(niuTypeSound(12), nullptr);
    EXPECT_STREQ(yeHandTypeImage(10), "Yeyeye/sangong_px_010.png");
    EXPECT_STREQ(yeHandTypeKey(11), "yeyeye_yeyeye");
    EXPECT_STREQ(yeHandTypeKey(13), "");
    EXPECT_EQ(yeHandTypeSound(0), nullptr);
    EXPECT_STREQ(yeHandTypeSound(12), "Sound/yeyeye/ye_zhadan.mp3");
}

} // namespace
