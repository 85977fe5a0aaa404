// The commands the delegate sends, its play checks and the hint and selection answers.
#include "DDZDelegateFixture.h"

#include "GameHall/PlatformInfo.h"

#include <gtest/gtest.h>

namespace {

using Cards = std::vector<unsigned char>;
using Sent = std::vector<std::string>;
using DDZDelegateSendTest = DDZDelegateFixture;

// These tests call the delegate as the table's scene would and read what it sends from the log,
// since nothing is connected. takeSent returns the texts sent since its last call and empties the
// log, so each check covers only the steps just before it. Whether a play goes out depends on
// whose turn the last command 24 opened, so the tests open a turn before they play, check or ask
// for a hint.
TEST_F(DDZDelegateSendTest, LoginKeyStaysOutOfTheLog)
{
    PlatformInfo::getInstance()->setRoomId("7");
    PlatformInfo::getInstance()->setUid("demo");
    PlatformInfo::getInstance()->setKey("C0FFEE0123456789C0FFEE0123456789");
    delegate->sendLogin();
    EXPECT_EQ(takeSent(), (Sent{"!^^!1@7&demo&***$$"}));
    for (const char* mode : {"1", "9"}) {
        setMode(mode);
        // Connecting sends the login by itself, in both modes, without a call to sendLogin.
        delegate->onConnected();
        // This looks at every log line, not only the sent ones, and has to run before takeSent
        // empties the log.
        for (const std::string& line : logLines)
            EXPECT_EQ(line.find("C0FFEE"), std::string::npos) << mode << ": " << line;
        EXPECT_EQ(takeSent(), (Sent{"!^^!1@7&demo&***$$"})) << mode;
    }
}

TEST_F(DDZDelegateSendTest, SimpleCommandsAndBids)
{
    receive("1@7&demo&0&5000&room&0.05&1.5&0");
    // The bid goes out as points times the 1.5 from the login: 2 becomes 3 and 3 becomes 4.5.
    delegate->sendBid(2);
    delegate->sendBid(0);
    delegate->sendBid(3);
    delegate->sendDouble(true);
    delegate->sendDouble(false);
    delegate->sendTrustee(true);
    delegate->sendTrustee(false);
    delegate->sendNotice();
    delegate->sendHeartbeat();
    delegate->sendLeave();
    delegate->sendLeaveTable();
    EXPECT_EQ(takeSent(), (Sent{"!^^!15@3$$", "!^^!15@0$$", "!^^!15@4.5$$", "!^^!17@1$$", "!^^!17@0$$",
                                "!^^!21@1$$", "!^^!21@0$$", "!^^!91@$$", "!^^!250@$$", "!^^!102@$$", "!^^!8@$$"}));
}

TEST_F(DDZDelegateSendTest, PlaysGoOutInDescendingOrderOncePerTurn)
{
    seatAt(0);
    // The indices are 3, 4, 3 and 3 in rank. Equal ranks go out with the higher suit first, hence
    // 29, 16, 3 for the three 3s.
    receive("51@1&4&3,4,16,29");
    const struct {
        Cards selection;
        const char* sent;
    } cases[] = {
        {{0x02, 0x03}, "!^^!24@4,3$$"},
        {{0x03, 0x02}, "!^^!24@4,3$$"},
        {{0x02, 0x12, 0x22}, "!^^!24@29,16,3$$"},
        {{DDZ_NO_CARD}, "!^^!24@-1$$"},
    };
    for (const auto& c : cases) {
        // Each case needs a new turn, because sending a play closes the current one at once,
        // before the server answers.
        receive("24@15&0&0");
        takeSent();
        delegate->sendOutCard(c.selection);
        delegate->sendOutCard(c.selection);
        delegate->sendOutCard({DDZ_NO_CARD});
        EXPECT_EQ(takeSent(), (Sent{c.sent})) << "only the first play of the turn goes out";
        EXPECT_EQ(delegate->getTurnSeat(), DDZGameDelegate::kNoSeat);
    }
    // A refused play leaves the turn open; an accepted one closes it.
    receive("24@15&0&0");
    delegate->sendOutCard({0x02});
    // The refusal gives the turn back to the own seat, so the next play goes out. After the
    // accepted play the third one is held back, which leaves two sent texts.
    receive("25@0&3");
    EXPECT_EQ(delegate->getTurnSeat(), 0);
    delegate->sendOutCard({0x03});
    receive("25@1&0&4&1&1&4&0&3&1&1");
    delegate->sendOutCard({0x02});
    EXPECT_EQ(takeSent(), (Sent{"!^^!24@3$$", "!^^!24@4$$"}));
    // Another seat's turn: nothing goes out.
    receive("24@15&1&0&4&1&1&4&0");
    delegate->sendOutCard({0x02});
    EXPECT_TRUE(takeSent().empty());
}

TEST_F(DDZDelegateSendTest, CheckOutCardAgainstTheTable)
{
    seatAt(0);
    receive("51@1&6&3,4,5,6,7,8");
    receive("24@15&0&0");   // free lead
    EXPECT_TRUE(delegate->checkOutCard({0x02}));
    EXPECT_TRUE(delegate->checkOutCard({0x02, 0x03, 0x04, 0x05, 0x06}));
    EXPECT_FALSE(delegate->checkOutCard({0x02, 0x03}));
    EXPECT_FALSE(delegate->checkOutCard({}));
    receive("24@15&0&2&18&1&1&5&0");   // a single 5 of suit 1 to beat
    // The same 3 was fine as a free lead above, but it does not beat a 5.
    EXPECT_FALSE(delegate->checkOutCard({0x02}));
    EXPECT_TRUE(delegate->checkOutCard({0x06}));
}

TEST_F(DDZDelegateSendTest, HintsStepThroughAnswersThenPass)
{
    seatAt(0);
    // Hand: 6, 7 7, 9 (indices 6, 7, 20, 9); the single 5 (index 5) on the table.
    receive("51@1&4&6,7,20,9");
    delegate->sortHand(0, 0);
    receive("24@15&0&2&5&1&1&5&0");
    scene.calls.clear();
    // The hints offer the 6 and then the 9. The pair of 7s is passed over, although a single 7
    // would beat the 5.
    delegate->showHint();
    EXPECT_EQ(scene.lastCards, (Cards{0x05}));
    delegate->showHint();
    EXPECT_EQ(scene.lastCards, (Cards{0x08}));
    // This press selects nothing and the next one starts again at the 6, so four presses make
    // three selectCards calls.
    delegate->showHint();   // nothing new
    delegate->showHint();
    EXPECT_EQ(scene.calls, (std::vector<std::string>{"selectCards 0 1", "selectCards 0 1", "selectCards 0 1"}));
    EXPECT_EQ(scene.lastCards, (Cards{0x05}));
    EXPECT_TRUE(takeSent().empty());

    // Nothing beats a big joker: the hint passes, once.
    receive("25@1&2&54&1&1&17&0&16&1&1");
    receive("24@15&0&2&54&1&1&17&0");
    delegate->showHint();
    // The first press already sent the pass and closed the turn, so this one sends nothing.
    delegate->showHint();
    EXPECT_EQ(takeSent(), (Sent{"!^^!24@-1$$"}));
    // Not the own turn: the hint does nothing.
    receive("24@15&1&0&54&1&1&17&0");
    scene.calls.clear();
    delegate->showHint();
    EXPECT_TRUE(scene.calls.empty());
    EXPECT_TRUE(takeSent().empty());
}

TEST_F(DDZDelegateSendTest, SelectionsAreCompletedOnTheOwnHand)
{
    seatAt(0);
    // 3 4 5 5 6 6 7 7 8 of mixed suits.
    receive("51@1&9&3,4,5,18,6,19,7,20,8");
    delegate->sortHand(0, 0);
    receive("24@15&0&0");
    // All nine cards together are no play, so the selection is cut down to the longest run, one
    // card of each rank from 3 to 8.
    delegate->completeSelection(0, delegate->getSeatHand(0));
    EXPECT_EQ(scene.lastCards.size(), 6u) << "the straight 3 to 8";
    // A 3 and a 4 make no play and cannot be cut down to a run, so the selection is shown as it
    // was.
    delegate->completeSelection(0, {0x02, 0x03});
    EXPECT_EQ(scene.lastCards, (Cards{0x02, 0x03})) << "given back unchanged";
    delegate->completeSelection(5, {0x02});
    EXPECT_EQ(scene.calls.back(), "selectCards 0 2") << "a seat outside the table is ignored";
}

TEST_F(DDZDelegateSendTest, SortingSwitchesTheModeAndShowsTheHand)
{
    seatAt(0);
    receive("51@1&5&5,18,31,9,22");   // 5 5 5 9 9
    delegate->sortHand(0, 1);
    EXPECT_EQ(delegate->getHandSortMode(), 1);
    EXPECT_EQ(scene.calls.back(), "onHandSorted 0 5");
    delegate->sortHand(0, 0);
    EXPECT_EQ(scene.lastCards[0] & 0x0F, 8) << "plain order starts with the 9s";
    // Seat 3 does not exist at this table, so the call must not reach the scene, and the count
    // below stays at three.
    delegate->sortHand(3, 0);
    EXPECT_EQ(scene.calls.size(), 3u) << "the own cards and two sorts";
}

} // namespace
