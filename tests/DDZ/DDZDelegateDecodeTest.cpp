// The delegate reading the game server's commands into the table's data.
#include "DDZDelegateFixture.h"

#include "DDZ/DDZCardIndex.h"

#include <gtest/gtest.h>

namespace {

using Cards = std::vector<unsigned char>;

// The tests feed command texts to a delegate and read back what it stored and which calls reached
// the recording scene. Nearly every test first seats the own player with seatAt, since seats in
// commands are server seats and can be turned into view seats only once the own seat is known.
// Cards arrive as indices and are stored as bytes with the suit in the high half and the rank in
// the low half, which this first test pins down. State builds up from one command to the next
// within a test, so their order matters.
TEST(DDZCardIndexTest, ServerIndicesAndCardBytesMapBothWays)
{
    // An index counts thirteen cards per suit from the ace: 40 is 3 * 13 + 1, the ace of suit 3
    // (0x3D), and 41 is the 2 of that suit (0x31). Index 0 is the hidden card, and the jokers
    // follow the four suits.
    const struct {
        int index;
        unsigned char card;
    } cases[] = {{0, 0x00}, {1, 0x0D}, {2, 0x01}, {13, 0x0C}, {14, 0x1D}, {40, 0x3D}, {41, 0x31}, {52, 0x3C},
                 {53, 0x4E}, {54, 0x4F}};
    for (const auto& c : cases) {
        unsigned char card = 0xAA;
        EXPECT_TRUE(ddzCardFromIndex(c.index, card)) << c.index;
        EXPECT_EQ(card, c.card) << c.index;
        EXPECT_EQ(ddzIndexFromCard(c.card), c.index) << c.index;
    }
    // 55 is the first index past the big joker. 1 << 20 has a zero low byte, so cutting it down to
    // a byte before the range check would turn it into the valid index 0.
    for (int bad : {-1, 55, 100, 255, 1 << 20}) {
        // The filler is not a card, so finding it unchanged proves that a refused index writes
        // nothing to the output.
        unsigned char card = 0xAA;
        EXPECT_FALSE(ddzCardFromIndex(bad, card)) << bad;
        EXPECT_EQ(card, 0xAA) << bad;
    }
    // 0x0E is one rank past the ace, and 0x10 has a suit but no rank, unlike 0x00, which is the
    // valid hidden card.
    for (unsigned char notACard : {0x0E, 0x10, 0x4D, 0x50, 0xFF})
        EXPECT_EQ(ddzIndexFromCard(notACard), DDZ_NOT_AN_INDEX) << int(notACard);
}

using DDZDelegateDecodeTest = DDZDelegateFixture;

TEST_F(DDZDelegateDecodeTest, ServerSeatsMapAroundTheOwnSeat)
{
    // View seat 0 is the own player and the others follow in server order, so the view seat is
    // (server - self + 3) % 3. With self 1, server seat 0 gives (0 - 1 + 3) % 3 = 2.
    const struct {
        int self;
        int views[3];
    } cases[] = {{0, {0, 1, 2}}, {1, {2, 0, 1}}, {2, {1, 2, 0}}};
    for (const auto& c : cases) {
        seatAt(c.self);
        for (int server = 0; server < 3; ++server) {
            EXPECT_EQ(delegate->toViewSeat(server), c.views[server]) << c.self << " " << server;
            EXPECT_EQ(delegate->toServerSeat(c.views[server]), server);
        }
        EXPECT_EQ(delegate->toViewSeat(3), DDZGameDelegate::kNoSeat);
        EXPECT_EQ(delegate->toViewSeat(-1), DDZGameDelegate::kNoSeat);
        EXPECT_EQ(delegate->getPlayerInfo(delegate->toViewSeat(c.self))->getUserId(), "u" + std::to_string(c.self));
    }
    receive("9@");
    for (int server = 0; server < 3; ++server)
        EXPECT_EQ(delegate->toViewSeat(server), DDZGameDelegate::kNoSeat) << "after a reset the own seat is unknown";
}

TEST_F(DDZDelegateDecodeTest, CommandsWithASeatThatCannotBeMappedAreIgnored)
{
    // Each command has at least one seat outside 0 to 2. It need not be the first seat:
    // "24@15&0&9" has a good turn seat and a bad last player, and in command 27 only the second
    // record is bad, yet the scene must get no call at all.
    const char* commands[] = {"15@15&3&0&0", "16@-1&100", "17@15&7", "18@5&1", "19@3#1,2,3", "22@4&1&1",
                              "24@15&3&0", "24@15&0&9", "25@1&3&3&1&1&3&0&16&0&1", "26@5#0#0#2",
                              "27@1#0#1#3;4#0#1#4", "119@3", "120@-2", "12@1&6&1#17;1#17;1#17"};
    for (const char* command : commands) {
        seatAt(0);
        // seatAt clears the scene's calls but not the log, so this makes sure the line looked for
        // below comes from the command under test.
        logLines.clear();
        receive(command);
        // GoogleTest builds the message only when the check fails, so front() is not reached with
        // an empty list.
        EXPECT_TRUE(scene.calls.empty()) << command << ": " << scene.calls.front();
        EXPECT_TRUE(logged("cannot be mapped")) << command;
    }
    // Before the own seat is known (after a login or reset) every seat is unmappable.
    const char* beforeSeat[] = {"16@2&100", "11@1&1,1,1", "23@1,1,1", "12@1&0&1#17;1#17;1#17", "24@15&2&2"};
    for (const char* command : beforeSeat) {
        // The login forgets the own seat and is repeated for each command. The seats named here
        // would be fine at a seated table, so only the unknown own seat can stop them.
        receive("1@7&demo&0&5000&room&0.05&100&0");
        scene.calls.clear();
        receive(command);
        EXPECT_TRUE(scene.calls.empty()) << command;
    }
    // The third item is the own seat. With 3 there the whole table state is dropped and the own
    // seat stays at -1, unknown.
    receive("10@a&b&3&5000&0&-1&0&1&100&&0&0&;;");
    EXPECT_TRUE(scene.calls.empty()) << "an own seat outside 0 to 2";
    EXPECT_EQ(delegate->getRoomInfo()->getSelfSeat(), -1);
}

TEST_F(DDZDelegateDecodeTest, TableStateFillsRoomAndSeats)
{
    receive("1@7&demo&0&5000&room&0.05&1.5&0");
    // The own seat is 1, so record b goes to view seat 0, c to 1 and a to 2. In a record the fifth
    // field lists the cards played and the ninth is the card count.
    receive("10@t0&t1&1&4200&3&2&1.5&4&1.5&1,14,54&8&9&"
            "a#u0#1#0#5,18#2.5#1#3#15#4#far;b#u1#0#1#-1#0#0#0#17#0#here;c#u2#0#0#0#0#1#0#20#0#near");
    ASSERT_EQ(scene.calls, (std::vector<std::string>{"onLogin", "onTableState"}));
    const DDZRoomInfo* room = delegate->getRoomInfo();
    EXPECT_EQ(room->getSelfSeat(), 1);
    EXPECT_EQ(room->getLandlordSeat(), 1);   // server seat 2 is the next view seat
    EXPECT_FLOAT_EQ(room->getBidScore(), 1.5f) << "a fractional bid keeps its fraction";
    EXPECT_FLOAT_EQ(room->getMultiple(), 4);
    EXPECT_EQ(room->getBottomCard(0), 0x0D);
    EXPECT_EQ(room->getBottomCard(1), 0x1D);
    EXPECT_EQ(room->getBottomCard(2), 0x4F);
    EXPECT_DOUBLE_EQ(delegate->getPlayerInfo(0)->getCoins(), 4200);

    const DDZPlayerInfo* own = delegate->getPlayerInfo(0);
    EXPECT_EQ(own->getUserId(), "u1");
    EXPECT_EQ(own->getAddress(), "here");
    EXPECT_TRUE(own->getTrusteeAllowed());
    // A -1 in the list of played cards is a flag and not a card, so the count stays 0.
    EXPECT_EQ(own->getOutFlag(), -1);
    EXPECT_EQ(own->outCount, 0);
    const DDZPlayerInfo* left = delegate->getPlayerInfo(2);   // server seat 0
    EXPECT_EQ(left->getOutFlag(), 5);
    ASSERT_EQ(left->outCount, 2);
    // Index 5 is the 5 of suit 0, and 18 = 13 + 5 is the 5 of suit 1.
    EXPECT_EQ(left->outCards[0], 0x04);
    EXPECT_EQ(left->outCards[1], 0x14);
    EXPECT_TRUE(left->getTrustee());
    EXPECT_TRUE(left->getDoubled());
    EXPECT_EQ(delegate->getSeatCardCount(2), 15);
    EXPECT_EQ(delegate->getSeatCardCount(1), 20);

    // An empty bottom list keeps the cards; an out-of-range count is clamped to a deck.
    receive("10@t0&t1&1&4200&3&-1&0&1&1.5&&8&9&a#u0#0#0#0#0#0#0#999;;");
    EXPECT_EQ(delegate->getRoomInfo()->getLandlordSeat(), -1);
    EXPECT_EQ(delegate->getRoomInfo()->getBottomCard(2), 0x4F);
    EXPECT_EQ(delegate->getSeatCardCount(2), DDZ_CARD_BUFFER);
}

TEST_F(DDZDelegateDecodeTest, CardCountsNeverExceedTheirLists)
{
    seatAt(0);
    // More cards claimed than sent, and an index that names no card.
    receive("51@1&30&3,4,77,5");
    EXPECT_EQ(delegate->getSeatHand(0), (Cards{0x02, 0x03, 0x04}));
    EXPECT_TRUE(logged("card index 77 dropped"));

    // A landlord whose hand is already full gets the bottom cards inside the deck.
    receive("12@1&0&1#17;1#60;1#17");
    EXPECT_EQ(delegate->getSeatCardCount(1), DDZ_CARD_BUFFER);
    receive("19@1#1,2,3");
    EXPECT_EQ(delegate->getSeatCardCount(1), DDZ_CARD_BUFFER);

    // A play claiming more cards than it lists, and a seat count past a deck.
    receive("24@15&0&1&3,4&12&40&4&0");
    EXPECT_EQ(delegate->getLastPlay()->cardCount, 2);
    receive("25@1&1&3,4&2&60&3&0&999&1&2");
    EXPECT_EQ(delegate->getLastPlay()->cardCount, 2);
    EXPECT_EQ(delegate->getSeatCardCount(1), DDZ_CARD_BUFFER);
    receive("27@1#100#40#1,2,3");
    EXPECT_EQ(delegate->getSeatCardCount(1), 3);
    // The last entry is a number of 120 digits, too large for any integer type. It must neither
    // break the parsing nor add a card.
    receive("27@2#100#40#1,2,3," + std::string(120, '9'));
    EXPECT_LE(delegate->getSeatCardCount(2), 3);
}

TEST_F(DDZDelegateDecodeTest, DealBidAndLandlord)
{
    seatAt(2);
    // The seventeen cards include all four aces (1, 14, 27 and 40) and the small joker (53).
    receive("51@1&17&1,2,3,4,5,6,7,8,9,10,11,12,13,14,27,40,53");
    receive("12@3&2&1#17;1#17;1#17");
    EXPECT_EQ(delegate->getRoomInfo()->getFirstCard(), 0x02);
    EXPECT_EQ(delegate->getRoomInfo()->getFirstCardSeat(), 0);
    receive("15@15&1&1.5&0");
    receive("16@1&3");
    receive("16@2&0");
    // The score comes from the 1.5 in command 15. The bid results 3 and 0 that followed must not
    // overwrite it.
    EXPECT_FLOAT_EQ(delegate->getRoomInfo()->getBidScore(), 1.5f);
    // Server seat 2 is the own seat, so the three bottom cards join the own hand, which grows from
    // 17 to 20 and is sorted again with the big joker in front.
    receive("19@2#54,15,16");
    receive("18@0&1");
    ASSERT_EQ(scene.calls, (std::vector<std::string>{"onOwnCards", "onDealCards", "onBidTurn 2 15", "onBidResult 2 3",
                                                     "onBidResult 0 0", "onLandlord", "onDoubleResult 1 1"}));
    EXPECT_EQ(delegate->getRoomInfo()->getLandlordSeat(), 0);
    EXPECT_TRUE(delegate->getPlayerInfo(1)->getDoubled());
    const Cards hand = delegate->getSeatHand(0);
    ASSERT_EQ(hand.size(), 20u);
    EXPECT_EQ(hand.front(), DDZ_BIG_JOKER);
    DDZGameLogic logic;
    // Neighbours are compared by logic value because the bytes do not sort by strength: a 2 has
    // rank 1 in its byte but beats an ace.
    for (size_t i = 1; i < hand.size(); ++i)
        EXPECT_GE(logic.getLogicValue(hand[i - 1], true), logic.getLogicValue(hand[i], true)) << i;

    // The landlord in another seat gets three hidden cards.
    seatAt(0);
    receive("19@1#54,15,16");
    // The seat held 17 unknown cards. The bottom cards are named in the command, yet they too are
    // added as zero bytes.
    EXPECT_EQ(delegate->getSeatHand(1), Cards(20, 0));
}

TEST_F(DDZDelegateDecodeTest, PlayTurnsAndResults)
{
    seatAt(0);
    receive("51@1&5&3,4,5,6,7");
    // Another seat played 3 4 5 6 7 of suit 1: the own turn must beat it.
    receive("24@15&0&2&16,17,18,19,20&4&5&7&0");
    EXPECT_EQ(delegate->getTurnSeat(), 0);
    const DDZLastPlay* last = delegate->getLastPlay();
    EXPECT_EQ(last->seat, 2);
    EXPECT_EQ(last->cardCount, 5);
    EXPECT_EQ(last->cardType, 4);
    EXPECT_EQ(last->typeValue, 7);
    EXPECT_EQ(last->cards[0], 0x12);
    // The turn coming back to the seat that played last is a free lead.
    receive("24@15&1&1&16,17&2&2&3&0");
    EXPECT_EQ(delegate->getLastPlay()->cardCount, 0);
    EXPECT_EQ(delegate->getLastPlay()->seat, 1);

    // A pass, then the own play taken out of the own hand.
    receive("25@1&1&-1&0&0&0&0&12&1&2");
    EXPECT_TRUE(scene.lastCards.empty());
    EXPECT_EQ(delegate->getSeatCardCount(1), 12);
    // The scene gets the cards in the order sent, 4 then 3, while the rest of the hand keeps the
    // order it was dealt in.
    receive("25@1&0&4,3&12&2&4&0&3&0&4");
    EXPECT_EQ(scene.lastCards, (Cards{0x03, 0x02}));
    EXPECT_EQ(delegate->getSeatHand(0), (Cards{0x04, 0x05, 0x06}));
    EXPECT_FLOAT_EQ(delegate->getRoomInfo()->getMultiple(), 4);
    EXPECT_FALSE(delegate->getPlayerInfo(0)->getTrusteeAllowed());
    // A refusal resets the play to beat and touches no hand.
    receive("25@0&7");
    EXPECT_EQ(delegate->getLastPlay()->seat, -1);
    EXPECT_EQ(delegate->getSeatCardCount(0), 3);
    EXPECT_EQ(scene.calls.back(), "onOutCardError 7");
}

TEST_F(DDZDelegateDecodeTest, TrusteeshipNoticesAndSettlement)
{
    seatAt(1);
    // The three flags come in server order, so the middle one belongs to the own player.
    receive("23@0,1,0");
    EXPECT_TRUE(delegate->getPlayerInfo(0)->getTrusteeAllowed());
    EXPECT_FALSE(delegate->getPlayerInfo(1)->getTrusteeAllowed());
    EXPECT_FALSE(delegate->getPlayerInfo(2)->getTrusteeAllowed());
    receive("22@1&1&0");
    EXPECT_TRUE(delegate->getPlayerInfo(0)->getTrustee());
    receive("91@hello#3");
    receive("119@2");
    receive("120@0");
    receive("26@1#1#0#8");
    EXPECT_FLOAT_EQ(delegate->getRoomInfo()->getMultiple(), 8);
    // The heartbeat's echo leaves no entry in the list of calls checked below.
    receive("250@");
    receive("13@");
    receive("254@careful");
    // Server seats 1, 2 and 0 are view seats 0, 1 and 2 here, so the own player is the landlord
    // who wins 800.5.
    receive("60@1&100#2.5#1#0#1#0#8&1#10001#1#1#800.5;2#20001#0#0#-400;0#20002#0#0#-400.5");
    EXPECT_EQ(scene.calls,
              (std::vector<std::string>{"onTrusteeStates", "onTrustee 0", "onNotice hello 3", "onPlayerOffline 1",
                                        "onPlayerOnline 2", "onGameEnd 0 1 0", "onCommand13", "showWarning careful",
                                        "onGameResult"}));
    EXPECT_EQ(scene.numbers, (std::vector<int>{10001, 20001, 20002}));
    EXPECT_EQ(scene.landlordFlags, (std::vector<bool>{true, false, false}));
    EXPECT_EQ(scene.winFlags, (std::vector<bool>{true, false, false}));
    EXPECT_EQ(scene.doubledFlags, (std::vector<bool>{true, false, false}));
    EXPECT_FLOAT_EQ(scene.coins[0], 800.5f);
    EXPECT_FLOAT_EQ(scene.summary.jiaofen, 2.5f);
    EXPECT_EQ(scene.summary.zhadan, 1);
    EXPECT_EQ(scene.summary.chuntian, 1);
    EXPECT_FLOAT_EQ(scene.summary.zongbeishu, 8);
    EXPECT_TRUE(delegate->getRoomInfo()->getSelfWin());
    EXPECT_TRUE(delegate->isSettled());

    receive("255@bye");
    EXPECT_EQ(scene.calls.back(), "showWarningAndExit bye");
}

TEST_F(DDZDelegateDecodeTest, LostConnectionWarnsUnlessASettlementWaitsForContinue)
{
    const std::string disconnect = "showWarningAndExit " + TextTable::getInstance()->getString("Disconnect");
    // Without this check a missing text would leave only the bare prefix to compare, and the test
    // could pass with an empty warning.
    ASSERT_NE(disconnect, "showWarningAndExit ");
    seatAt(0);
    delegate->onDisconnected();
    EXPECT_EQ(scene.calls.back(), disconnect);

    scene.calls.clear();
    receive("60@1&100#1#0#0#0#0#2&0#1#1#0#200;1#2#0#0#-100;2#3#0#0#-100");
    delegate->onDisconnected();
    EXPECT_EQ(scene.calls, (std::vector<std::string>{"onGameResult"})) << "the settlement's continue reconnects";

    // The settlement silences only the plain disconnect. A timeout and a connection error still
    // warn, and they land at positions 1 and 2 because onGameResult is still in the list.
    delegate->onConnectTimeout();
    delegate->onExceptionCaught(4);
    EXPECT_EQ(scene.calls[1], "showWarningAndExit " + TextTable::getInstance()->getString("Connect_Timeout"));
    EXPECT_EQ(scene.calls[2], "showWarningAndExit " + TextTable::getInstance()->getString("Connect_Error"));
}

} // namespace
