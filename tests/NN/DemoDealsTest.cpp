// The demo's scripted tables of Niu Niu, San Gong, hundred-player Niu Niu and baccarat deal what
// they say: every hand's type follows from its cards by the game's rules, every result from the
// hands and the bets the player placed. The client decides no outcome and so has none of these
// rules; the test writes them down (hand types, the comparisons, baccarat's drawing rule and the
// demo's odds) and plays each table's script as a client would, over 127.0.0.1.
#include "support/DemoScenario.h"
#include "tools/LoopbackClient.h"

#include "common/Betting/BettingProtocol.h"
#include "NN/NNHandTypes.h"
#include "YE/YEHandTypes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

std::vector<std::string> split(const std::string& text, char separator)
{
    std::vector<std::string> parts;
    std::stringstream in(text);
    for (std::string part; std::getline(in, part, separator);)
        parts.push_back(part);
    if (!text.empty() && text.back() == separator)
        parts.push_back("");
    return parts;
}

std::vector<int> cardsOf(const std::string& text)
{
    std::vector<int> cards;
    for (const std::string& code : split(text, ','))
        cards.push_back(std::stoi(code));
    return cards;
}

// A card's rank, 1 (ace) to 13 (king), from codes 1 to 52 (clubs, diamonds, hearts, spades).
int rankOf(int code)
{
    EXPECT_TRUE(code >= 1 && code <= 52) << "card " << code << " is no card of a suit";
    return (code - 1) % 13 + 1;
}

// Niu Niu: five face cards are golden niu (11); else three cards summing to a multiple of ten
// (tens and faces count 10) make a niu, the other two's sum's last digit its number (0: niu niu,
// 10); no such three: no niu (0).
int niuType(const std::vector<int>& cards)
{
    EXPECT_EQ(cards.size(), 5u);
    if (std::all_of(cards.begin(), cards.end(), [](int c) { return rankOf(c) > 10; }))
        return 11;
    int total = 0;
    for (int c : cards)
        total += std::min(rankOf(c), 10);
    for (size_t i = 0; i < cards.size(); ++i)
        for (size_t j = i + 1; j < cards.size(); ++j)
            for (size_t k = j + 1; k < cards.size(); ++k)
                if ((std::min(rankOf(cards[i]), 10) + std::min(rankOf(cards[j]), 10) + std::min(rankOf(cards[k]), 10)) % 10 == 0)
                    return total % 10 == 0 ? 10 : total % 10;
    return 0;
}
int niuOdds(int type) { return type <= 6 ? 1 : type <= 9 ? 2 : type == 10 ? 3 : 5; }

// San Gong: three of a rank are a bomb (12); three face cards san gong (11); else the last digit
// of the points (tens and faces count 0).
int sanGongType(const std::vector<int>& cards)
{
    EXPECT_EQ(cards.size(), 3u);
    if (rankOf(cards[0]) == rankOf(cards[1]) && rankOf(cards[1]) == rankOf(cards[2]))
        return 12;
    if (std::all_of(cards.begin(), cards.end(), [](int c) { return rankOf(c) > 10; }))
        return 11;
    int points = 0;
    for (int c : cards)
        points += rankOf(c) >= 10 ? 0 : rankOf(c);
    return points % 10;
}
int sanGongOdds(int type) { return type <= 7 ? 1 : type <= 9 ? 2 : type == 11 ? 3 : 5; }

std::string frame(const std::string& text) { return "!^^!" + text + "$$" + '\0'; }

// Reads until a message starts with `prefix`, keeping every message read.
bool readUntil(LoopbackClient& client, const std::string& prefix, std::vector<std::string>& seen)
{
    std::string text;
    while (client.readText(text)) {
        seen.push_back(text);
        if (text.compare(0, prefix.size(), prefix) == 0)
            return true;
    }
    return false;
}

std::unique_ptr<qixpeer::Peer> demoPeer()
{
    std::string error;
    auto peer = startDemoPeer(error);
    EXPECT_NE(peer, nullptr) << error;
    return peer;
}

struct GrabGame {
    const char* server;
    const char* room;
    int (*type)(const std::vector<int>&);
    int (*odds)(int);
    const char* (*typeName)(int);
};

const char* sanGongTypeKey(int type) { return yeHandTypeKey(type); }

// The player grabs, picks the third multiple (3) and shows; every hand the table reveals and the
// result are then checked.
TEST(DemoDeals, GrabTablesDealTheTypesTheyShowAndPayByTheStakesChosen)
{
    const GrabGame games[] = {
        {"niuniu", "501", niuType, niuOdds, niuTypeName},
        {"yeyeye", "1101", sanGongType, sanGongOdds, sanGongTypeKey},
    };
    for (const GrabGame& game : games) {
        SCOPED_TRACE(game.server);
        auto peer = demoPeer();
        ASSERT_NE(peer, nullptr);
        LoopbackClient client;
        ASSERT_TRUE(client.connect(peer->serverPort(game.server)));
        std::vector<std::string> seen;
        const struct {
            const char* send;
            const char* until;
        } steps[] = {
            {"1@501&demo&demosession2026", "1@"}, {"91@", "10@"}, {"250@", "12@8&1"}, {"12@1", "16@"},
            {"15@3.00", "18@"},                    {"19@", "60@"}, {"101@", "255@"},
        };
        for (const auto& step : steps) {
            ASSERT_TRUE(client.send(frame(step.send)));
            ASSERT_TRUE(readUntil(client, step.until, seen)) << step.send;
        }
        peer->stop();
        EXPECT_TRUE(peer->failures().empty());

        // Every hand revealed, by seat, with the type the server gave it.
        std::map<int, std::pair<std::vector<int>, int>> hands;
        int banker = -1;
        auto hand = [&](int seat, const std::string& cards, const std::string& type) {
            SCOPED_TRACE("seat " + std::to_string(seat) + ": " + cards);
            const std::vector<int> codes = cardsOf(cards);
            EXPECT_EQ(std::stoi(type), game.type(codes)) << "the type the cards make";
            if (hands.count(seat)) {
                EXPECT_EQ(hands[seat].first, codes) << "the same cards in every message";
            }
            hands[seat] = {codes, std::stoi(type)};
        };
        std::string result, settlement;
        for (const std::string& text : seen) {
            const std::string command = text.substr(0, text.find('@'));
            const std::string items = text.substr(text.find('@') + 1);
            if (command == "13" && split(items, '&')[1] == "1")
                banker = std::stoi(split(items, '&')[0]);
            if (command == "51") {
                auto f = split(items, '#');
                hand(1, f[2], f[3]);
            }
            if (command == "19") {
                auto f = split(items, '#');
                hand(std::stoi(f[0]), f[1], f[2]);
            }
            if (command == "20" || command == "22")
                for (const std::string& record : split(items, ';')) {
                    auto f = split(record, '#');
                    hand(std::stoi(f[0]), f[2], f[3]);
                }
            if (command == "22")
                settlement = items;
            if (command == "60")
                result = items;
        }
        ASSERT_EQ(banker, 2) << "小美 grabs last";
        ASSERT_EQ(hands.size(), 4u);
        ASSERT_FALSE(result.empty());

        // The result: a hand better than the banker's wins its stake times its odds, a worse one
        // pays its stake times the banker's odds; the banker takes the sum. The player's stake is
        // the multiple chosen.
        const int bankerType = hands[banker].second;
        double bankerWin = 0, rowsWin = 0;
        std::map<int, double> wins;
        for (const std::string& row : split(split(result, '&')[1], ';')) {
            auto f = split(row, '#');
            const int seat = std::stoi(f[0]);
            SCOPED_TRACE("result row " + row);
            EXPECT_EQ(std::stoi(f[5]), hands[seat].second) << "the row's type is the hand's";
            EXPECT_NE(std::string(game.typeName(hands[seat].second)), "");
            const double stake = std::stod(f[3]), win = std::stod(f[4]);
            wins[seat] = win;
            EXPECT_EQ(f[2] == "1", seat == banker);
            if (seat == 1) {
                EXPECT_EQ(stake, 3) << "the player chose 3";
            }
            if (seat == banker) {
                bankerWin = win;
                continue;
            }
            rowsWin += win;
            const int type = hands[seat].second;
            EXPECT_NE(type, bankerType) << "no tie in the demo";
            EXPECT_EQ(win, type > bankerType ? stake * game.odds(type) : -stake * game.odds(bankerType));
        }
        EXPECT_EQ(bankerWin, -rowsWin);
        // The settlement gives back the stake with the win: the player's gold ends at 1000 + win.
        for (const std::string& record : split(settlement, ';')) {
            auto f = split(record, '#');
            if (f[0] == "1") {
                EXPECT_EQ(std::stod(f[1]), 3 + wins[1]);
            }
        }
    }
}

// Hundred-player Niu Niu: hand 0 is the banker's, hands 1 to 4 those of tian, di, xuan and
// huang; an area wins when its hand beats the banker's, and the result code's bits (8 tian, 4 di,
// 2 xuan, 1 huang) and the hands' win flags say which did.
TEST(DemoDeals, HundredPlayerNiuNiuTypesItsHandsAndPicksTheWinners)
{
    auto peer = demoPeer();
    ASSERT_NE(peer, nullptr);
    LoopbackClient client;
    ASSERT_TRUE(client.connect(peer->serverPort("niuniu2")));
    std::vector<std::string> seen;
    ASSERT_TRUE(client.send(frame("1@701&demo&demosession2026")));
    ASSERT_TRUE(readUntil(client, "20@", seen));
    peer->stop();
    const auto items = split(seen.back().substr(3), '&');
    const auto records = split(items[2], ';');
    std::vector<int> types;
    for (int h = 0; h < 5; ++h) {
        auto values = split(records[static_cast<size_t>(h)], ',');
        std::vector<int> cards;
        for (int j = 0; j < 5; ++j)
            cards.push_back(std::stoi(values[static_cast<size_t>(j)]));
        types.push_back(niuType(cards));
        EXPECT_EQ(std::stoi(values[5]), types.back()) << "hand " << h;
        EXPECT_LE(types.back(), betting::kNiuniu2MaxHandType);
    }
    const int value = betting::niuniu2EntryValue(items[1][0]);
    for (int area = 0; area < betting::kNiuniu2Areas; ++area) {
        SCOPED_TRACE("area " + std::to_string(area));
        EXPECT_NE(types[static_cast<size_t>(area + 1)], types[0]) << "no tie in the demo";
        const bool won = types[static_cast<size_t>(area + 1)] > types[0];
        EXPECT_EQ(betting::niuniu2AreaWon(value, area), won);
        EXPECT_EQ(split(records[static_cast<size_t>(area + 1)], ',')[7] == "1", won);
    }
}

int baccaratPoints(const std::vector<int>& cards)
{
    int points = 0;
    for (int c : cards)
        points += rankOf(c) >= 10 ? 0 : rankOf(c);
    return points % 10;
}

// Baccarat: the points, the third cards by the drawing rule, and the result code's winner, pairs
// and naturals; then the room's history of results against its history of points.
TEST(DemoDeals, BaccaratDrawsByTheRuleAndCodesTheResultItDeals)
{
    auto peer = demoPeer();
    ASSERT_NE(peer, nullptr);
    LoopbackClient client;
    ASSERT_TRUE(client.connect(peer->serverPort("baccarat")));
    std::vector<std::string> seen;
    ASSERT_TRUE(client.send(frame("1@701&demo&demosession2026")));
    ASSERT_TRUE(readUntil(client, "20@", seen));
    peer->stop();
    const auto items = split(seen.back().substr(3), '&');
    const auto parts = split(items[3], ';');
    const std::vector<int> player = cardsOf(parts[0]), banker = cardsOf(parts[1]);
    ASSERT_GE(player.size(), 2u);
    ASSERT_GE(banker.size(), 2u);
    const int p2 = baccaratPoints({player[0], player[1]}), b2 = baccaratPoints({banker[0], banker[1]});
    const bool natural = p2 >= 8 || b2 >= 8;
    const bool playerDraws = !natural && p2 <= 5;
    EXPECT_EQ(player.size(), playerDraws ? 3u : 2u);
    bool bankerDraws = false;
    if (!natural && !playerDraws)
        bankerDraws = b2 <= 5;
    if (playerDraws) {
        const int t = baccaratPoints({player[2]});
        bankerDraws = b2 <= 2 || (b2 == 3 && t != 8) || (b2 == 4 && t >= 2 && t <= 7) || (b2 == 5 && t >= 4 && t <= 7) ||
                      (b2 == 6 && t >= 6 && t <= 7);
    }
    EXPECT_EQ(banker.size(), bankerDraws ? 3u : 2u);
    const int p = baccaratPoints(player), b = baccaratPoints(banker);
    EXPECT_EQ(items[2], std::to_string(p) + std::to_string(b)) << "the point pair";
    betting::BaccaratOutcome outcome;
    ASSERT_TRUE(betting::decodeBaccaratLetter(items[1][0], outcome));
    EXPECT_EQ(outcome.winner, p > b ? betting::WINNER_PLAYER : p < b ? betting::WINNER_BANKER : betting::WINNER_TIE);
    EXPECT_EQ(outcome.playerPair, rankOf(player[0]) == rankOf(player[1]));
    EXPECT_EQ(outcome.bankerPair, rankOf(banker[0]) == rankOf(banker[1]));
    EXPECT_EQ(items[1][1] - '0', (p2 >= 8 ? 1 : 0) + (b2 >= 8 ? 2 : 0)) << "the naturals";

    // The room's history (newest first) and its points pair by pair.
    std::string state;
    for (const std::string& text : seen)
        if (text.compare(0, 2, "5@") == 0)
            state = text.substr(2);
    const auto room = split(state, '&');
    const std::string points = room[8], codes = room[9];
    ASSERT_EQ(points.size(), codes.size());
    for (size_t i = 0; i + 1 < codes.size(); i += 2) {
        SCOPED_TRACE(codes.substr(i, 2) + " " + points.substr(i, 2));
        const int hp = points[i] - '0', hb = points[i + 1] - '0';
        ASSERT_TRUE(betting::decodeBaccaratLetter(codes[i], outcome));
        EXPECT_EQ(outcome.winner, hp > hb ? betting::WINNER_PLAYER : hp < hb ? betting::WINNER_BANKER : betting::WINNER_TIE);
        const int naturals = codes[i + 1] - '0';
        if (naturals & 1) {
            EXPECT_GE(hp, 8);
        }
        if (naturals & 2) {
            EXPECT_GE(hb, 8);
        }
    }
}

} // namespace
