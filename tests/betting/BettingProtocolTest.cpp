/*
 * Table-driven checks of the pure functions behind both betting tables: text in, value or text
 * out, with no scene, socket or clock. One group covers what arrives and leaves on the wire,
 * namely history strings, error codes, result codes, item lists and numbers; the other covers the
 * lookup tables that turn card, hand type and chip values into image names. Each case also feeds
 * bad input where the function has a fallback, since a server message is used without further
 * checks in the tables.
 */
#include "BJL/BJLImages.h"
#include "common/Betting/BettingProtocol.h"
#include "NN2/NN2Images.h"
#include "common/Cards/CardImages.h"
#include "common/GameUI/ItemList.h"
#include "common/WireNumber.h"

#include <gtest/gtest.h>

using namespace betting;

// The entry size decides what stays together: with 2, "a1e2i3" becomes "i3e2a1" and not "3i2e1a".
// An incomplete entry at the end is dropped, so "a1e" gives just "a1".
TEST(BettingProtocol, HistoryIsReversedByWholeEntries)
{
    struct Case {
        const char* in;
        size_t entry;
        const char* out;
    } cases[] = {
        {"a1e2i3", 2, "i3e2a1"}, {"e2a1", 2, "a1e2"}, {"a1e", 2, "a1"}, {"", 2, ""},
        {"abc", 1, "cba"},       {"0a53", 1, "35a0"}, {"", 1, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(reverseHistory(c.in, c.entry), c.out) << c.in;
}

// The flag picks the Niu Niu wording, which differs here for 52 and 55 only; the other codes share
// the baccarat key. Codes outside the known ones, such as 0 and 64, fall back to the general
// error, so the caller gets a usable key.
TEST(BettingProtocol, ErrorCodesNameTheirTexts)
{
    struct Case {
        int code;
        const char* baccarat;
        const char* niuniu2;
    } cases[] = {
        {51, "bjl_other_error", "bjl_other_error"},
        {52, "bjl_nomoney", "niuniu2_nomoney"},
        {55, "bjl_up_zxp_can_chip", "niuniu2_up_can_chip"},
        {58, "bjl_bankerlist_is_full", "bjl_bankerlist_is_full"},
        {63, "bjl_upspeed_apply_playerlist", "bjl_upspeed_apply_playerlist"},
        {0, "bjl_other_error", "bjl_other_error"},
        {64, "bjl_other_error", "bjl_other_error"},
    };
    for (const Case& c : cases) {
        EXPECT_STREQ(errorTextKey(c.code, false), c.baccarat) << c.code;
        EXPECT_STREQ(errorTextKey(c.code, true), c.niuniu2) << c.code;
    }
}

// The vectors are compared with their order, so the winner's area has to come first. After a tie
// the digit adds nothing: "i3" lights area 2 alone, while "d3" ends with area 3.
TEST(BettingProtocol, BaccaratResultCodeLightsAreasInOrder)
{
    struct Case {
        const char* code;
        std::vector<int> areas;
        int winner;
    } cases[] = {
        {"d3", {0, 5, 6, 3}, WINNER_PLAYER},
        {"i3", {2}, WINNER_TIE},
        {"e1", {1}, WINNER_BANKER},
        {"h2", {1, 5, 6, 4}, WINNER_BANKER},
        {"a0", {0}, WINNER_PLAYER},
        {"m1", {}, -1},
        {"a", {}, -1}, // too short: nothing is read past the code
        {"", {}, -1},
    };
    for (const Case& c : cases) {
        BaccaratLights lights = baccaratResultLights(c.code);
        EXPECT_EQ(lights.areas, c.areas) << c.code;
        EXPECT_EQ(lights.winner, c.winner) << c.code;
    }
}

TEST(BettingProtocol, NiuniuEntriesAreLowercaseHexDigits)
{
    EXPECT_EQ(niuniu2EntryValue('9'), 9);
    EXPECT_EQ(niuniu2EntryValue('f'), 15);
    EXPECT_EQ(niuniu2EntryValue('F'), -1);
    EXPECT_EQ(niuniu2EntryValue('g'), -1);
    bool won[4];
    // 9 is 1001 in binary, so the two outer areas win and the two inner ones lose.
    for (int area = 0; area < 4; ++area)
        won[area] = niuniu2AreaWon(niuniu2EntryValue('9'), area);
    EXPECT_TRUE(won[0]);
    EXPECT_FALSE(won[1]);
    EXPECT_FALSE(won[2]);
    EXPECT_TRUE(won[3]);
    // -1 has all its bits set, so a bare bit test would report every area as won; an invalid entry
    // has to be turned down first.
    EXPECT_FALSE(niuniu2AreaWon(-1, 0));
}

// The default six significant digits of a stream would turn 1234567 into 1.23457e+06, and a fixed
// long precision would show 0.1f as 0.100000001. The text has to avoid both.
TEST(BettingProtocol, WireNumbersAreExactAndNeverInExponentForm)
{
    struct Case {
        float value;
        const char* text;
    } cases[] = {
        {100, "100"},       {0.5f, "0.5"},         {1000000, "1000000"}, {1234567, "1234567"},
        {12.25f, "12.25"},  {0.1f, "0.1"},         {0, "0"},             {-5, "-5"},
        {1e-7f, "0.0000001"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(toWireNumber(c.value), c.text) << c.value;
}

TEST(BettingProtocol, ItemListsHoldAnyNumberOfPieces)
{
    // Splitting keeps empty pieces, so a piece's index stays its position in the message; even an
    // empty text yields one piece.
    EXPECT_EQ(splitItemList("", ';'), std::vector<std::string>{""});
    EXPECT_EQ(splitItemList("a,,b,", ','), (std::vector<std::string>{"a", "", "b", ""}));
    std::string many;
    // The separator goes before each item but the first, so no empty piece follows the last one
    // and the count is exactly 120.
    for (int i = 0; i < 120; ++i)
        many += (i ? ";" : "") + std::to_string(20000 + i) + ",p";
    auto pieces = splitItemList(many, ';');
    ASSERT_EQ(pieces.size(), 120u);
    EXPECT_EQ(pieces[119], "20119,p");
    EXPECT_EQ(itemListPiece(pieces, 500), "");
}

TEST(CardImages, CodesNameTheirCardsAndBadCodesTheBack)
{
    struct Case {
        int code;
        const char* name;
    } cases[] = {
        {0, "Public/Card/poker.png"},         {1, "Public/Card/club1.png"},
        {13, "Public/Card/club13.png"},       {14, "Public/Card/diamond1.png"},
        {27, "Public/Card/heart1.png"},       {40, "Public/Card/spade1.png"},
        {52, "Public/Card/spade13.png"},      {53, "Public/Card/JokerSmall.png"},
        {54, "Public/Card/JokerBig.png"},     {55, "Public/Card/poker.png"},
        {-1, "Public/Card/poker.png"},        {100000, "Public/Card/poker.png"},
    };
    for (const Case& c : cases)
        EXPECT_STREQ(cardImageName(c.code), c.name) << c.code;
    // Codes run through four suits of 13: for 27, 26 / 13 is 2 (heart) and 26 % 13 + 1 is 1,
    // giving heart1.
    for (int code = 1; code <= 52; ++code) {
        static const char* suits[] = {"club", "diamond", "heart", "spade"};
        std::string expected = std::string("Public/Card/") + suits[(code - 1) / 13] +
                               std::to_string((code - 1) % 13 + 1) + ".png";
        EXPECT_EQ(CARD_IMAGES[code], expected);
    }
}

TEST(CardImages, NiuTypesAndChipTables)
{
    EXPECT_STREQ(niuTypeImageName(0), "");
    EXPECT_STREQ(niuTypeImageName(7), "Niuniu2/baibian_niu_07.png");
    EXPECT_STREQ(niuTypeImageName(10), "Niuniu2/baibian_niu.png");
    EXPECT_STREQ(niuTypeImageName(11), "");
    EXPECT_STREQ(niuTypeImageName(-3), "");
    EXPECT_STREQ(BJL_CHIP_BUTTON_IMAGES[5], "baccarat/baijia_btn_jia6_01.png");
    EXPECT_STREQ(NN2_CHIP_VALUE_IMAGES[4], "Niuniu2/baibian_chouma_xiao_num100.png");
    // This index is the one of the chip image tables, where 100 is at 4, and not the position of a
    // chip button in a room. A value without a standard chip gives -1.
    EXPECT_EQ(standardChipIndex(100), 4);
    EXPECT_EQ(standardChipIndex(20), -1);
}
