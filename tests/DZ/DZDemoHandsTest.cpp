// The demo's hold'em table plays true: for each choice of the player its script's showdown names
// the type of the winning hand and its winner as the rules of hold'em have them, a folded seat
// wins nothing, and every seat's result is its win less what it put in.
#include "support/DemoScenario.h"

#include "common/GameUI/ItemList.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

namespace {

// A hand's value: its type (0 high card ... 9 royal flush, the table's hand types) and the ranks
// that break ties, highest first.
using HandValue = std::vector<int>;

// Replays the demo's scripted hold'em hand for the listed answers of the player and checks that
// its messages agree with each other. handSent works out from the script's lines which messages
// are sent; the test picks stakes, folds, cards and wins out of them by command number, bestValue
// judges the hands shown, and the sums are compared. A second test tries the judge on known hands,
// which helps to tell a wrong script from a wrong judge. A new answer in the script is checked
// only once it has a row in cases.
int rankOf(int code) { return (code - 1) % 13 == 0 ? 14 : (code - 1) % 13 + 1; }
// Codes count from 1, thirteen to a suit, each suit starting with its ace. Code 40 gives 39 / 13 =
// suit 3, and 39 % 13 = 0, which rankOf turns into 14 so that the ace ranks highest.
int suitOf(int code) { return (code - 1) / 13; }

// Results compare as vectors, type first and then the tie breakers, so > and == are enough to
// settle a showdown. The types are tried from the highest down and the first match returns, so the
// test for one pair must stay behind the one for two pair.
HandValue fiveCardValue(const std::array<int, 5>& cards)
{
    std::vector<int> ranks;
    bool flush = true;
    for (int code : cards) {
        ranks.push_back(rankOf(code));
        flush = flush && suitOf(code) == suitOf(cards[0]);
    }
    std::sort(ranks.rbegin(), ranks.rend());
    std::map<int, int> counts;
    for (int r : ranks)
        ++counts[r];
    // Ranks ordered by how often they come, then by rank.
    std::vector<std::pair<int, int>> groups;
    for (const auto& [rank, count] : counts)
        groups.push_back({count, rank});
    // The larger group leads whatever its rank: three twos with two aces give 2, 14, so the three
    // of a kind is compared before the pair.
    std::sort(groups.rbegin(), groups.rend());
    std::vector<int> byGroup;
    for (const auto& group : groups)
        byGroup.push_back(group.second);
    int straightHigh = 0;
    // Five groups mean five different ranks, and then a spread of 4 can only be a run. The ace
    // also counts low, below 2 to 5; the high card is then 5, so a six-high straight beats it.
    if (groups.size() == 5) {
        if (ranks[0] - ranks[4] == 4)
            straightHigh = ranks[0];
        else if (ranks == std::vector<int>{14, 5, 4, 3, 2})
            straightHigh = 5;
    }
    auto value = [&](int type, std::vector<int> ties) {
        ties.insert(ties.begin(), type);
        return ties;
    };
    if (straightHigh && flush)
        return value(straightHigh == 14 ? 9 : 8, {straightHigh});
    if (groups[0].first == 4)
        return value(7, byGroup);
    // Reading groups[1] is sound here: three equal cards out of five leave at least one other
    // rank.
    if (groups[0].first == 3 && groups[1].first == 2)
        return value(6, byGroup);
    if (flush)
        return value(5, ranks);
    if (straightHigh)
        return value(4, {straightHigh});
    if (groups[0].first == 3)
        return value(3, byGroup);
    if (groups[0].first == 2 && groups[1].first == 2)
        return value(2, byGroup);
    if (groups[0].first == 2)
        return value(1, byGroup);
    return value(0, ranks);
}

// The best five of the two hole cards and the five board cards.
HandValue bestValue(const std::vector<int>& seven)
{
    // An empty vector is less than any hand's value, so the first five cards tried replace it.
    // Leaving out two of seven gives 21 hands. The input must hold exactly seven cards, or the
    // array of five is not filled exactly.
    HandValue best;
    for (size_t a = 0; a < seven.size(); ++a)
        for (size_t b = a + 1; b < seven.size(); ++b) {
            std::array<int, 5> five{};
            size_t n = 0;
            for (size_t i = 0; i < seven.size(); ++i)
                if (i != a && i != b)
                    five[n++] = seven[i];
            best = std::max(best, fiveCardValue(five));
        }
    return best;
}

std::vector<int> codes(const std::string& list)
{
    std::vector<int> values;
    for (const std::string& value : splitItemList(list, ','))
        values.push_back(std::atoi(value.c_str()));
    return values;
}

std::vector<std::string> itemsOf(const std::string& message)
{
    // Without an '@' the position npos + 1 wraps to 0, and the whole message is split.
    return splitItemList(message.substr(message.find('@') + 1), '&');
}

// What the script sends: the main line up to the player's turn, then the rules of one answer in
// file order, with the counters and the raise amount of a raise of `raise` worked out.
std::vector<std::string> handSent(const std::vector<std::string>& lines, int answer, const std::string& raise)
{
    std::vector<std::string> sent;
    std::map<std::string, int> counters;
    // The blank at the end keeps answer 1 from matching a rule written for answer 10.
    const std::string when = "on 16 when answered=" + std::to_string(answer) + " ";
    auto substitute = [&](std::string text) {
        for (const auto& [name, value] : counters) {
            const std::string key = "{" + name + "}";
            for (size_t at; (at = text.find(key)) != std::string::npos;)
                text.replace(at, key.size(), std::to_string(value));
        }
        // The raise is put in as a whole number here and as its unchanged text below: "5.00"
        // becomes 5 for {sum0} and stays 5.00 for {0}.
        for (size_t at; (at = text.find("{sum0}")) != std::string::npos;)
            text.replace(at, 6, std::to_string(std::atoi(raise.c_str())));
        for (size_t at; (at = text.find("{0}")) != std::string::npos;)
            text.replace(at, 3, raise);
        return text;
    };
    for (const std::string& line : lines) {
        if (line.rfind("send ", 0) == 0)
            sent.push_back(line.substr(5));
    }
    for (const std::string& line : lines) {
        if (line.rfind(when, 0) != 0)
            continue;
        // Placeholders are filled when their line is reached, with the counters as the rules above
        // left them, so the order of the lines matters.
        const std::string step = substitute(line.substr(when.size()));
        if (step.rfind("send ", 0) == 0) {
            sent.push_back(step.substr(5));
        } else if (step.rfind("set ", 0) == 0 || step.rfind("add ", 0) == 0) {
            const size_t space = step.find(' ', 4);
            const std::string name = step.substr(4, space - 4);
            const int value = std::atoi(step.c_str() + space + 1);
            counters[name] = step[0] == 's' ? value : counters[name] + value;
        }
    }
    return sent;
}

TEST(DZDemoHands, EveryAnswerPlaysTrueToTheCardsTheBetsAndTheRules)
{
    const std::vector<std::string> lines = demoSectionLines("texas");
    ASSERT_FALSE(lines.empty());
    const struct {
        const char* choice;
        int answer;
        const char* raise;
        int ownResult;
        int showdownType; // -1: won by folds
    } cases[] = {
        {"fold", 1, "", -2, -1}, {"check", 2, "", 4, 5}, {"all-in", 3, "", 202, 5}, {"a raise of 5", 4, "5.00", 4, -1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.choice);
        const std::vector<std::string> sent = handSent(lines, c.answer, c.raise);
        // A seat that no message names reads as 0 or false from these maps, so the sums at the end
        // can run over all three seats.
        std::map<int, float> putIn, won;
        std::map<int, bool> folded;
        std::vector<int> board;
        std::vector<int> ownCards;
        std::map<int, float> result;
        int showdownType = -1;
        for (const std::string& message : sent) {
            // Reading the number stops at the '@', which leaves the command.
            const int command = std::atoi(message.c_str());
            const auto items = itemsOf(message);
            if (command == 12) {
                const auto records = splitItemList(items[3], ';');
                for (size_t s = 0; s < records.size(); ++s)
                    putIn[static_cast<int>(s)] = std::atof(splitItemList(records[s], '#')[2].c_str());
            } else if (command == 30) {
                ownCards = codes(items[0]);
            } else if (command == 17) {
                const int seat = std::atoi(items[1].c_str());
                // A fold leaves putIn alone, because chips already bet stay in the pot. Otherwise
                // the figure replaces the earlier one; adding it would count the blinds twice.
                if (std::atoi(items[0].c_str()) == 0)
                    folded[seat] = true;
                else
                    putIn[seat] = std::atof(items[5].c_str()); // the seat's whole bet so far
            } else if (command == 13 || command == 14 || command == 15) {
                for (int code : codes(items[0]))
                    board.push_back(code);
            } else if (command == 22) {
                ASSERT_EQ(board.size(), 5u) << "the showdown comes after the river";
                showdownType = std::atoi(items[2].c_str());
                HandValue best;
                int winner = -1;
                bool tie = false;
                for (const std::string& record : splitItemList(items[5], ';')) {
                    const auto fields = splitItemList(record, '#');
                    const int seat = std::atoi(fields[0].c_str());
                    EXPECT_FALSE(folded[seat]) << "seat " << seat << " folded and still shows down";
                    std::vector<int> seven = codes(fields[1]);
                    if (seat == 0) {
                        EXPECT_EQ(seven, ownCards) << "the own hole cards of the deal";
                    }
                    seven.insert(seven.end(), board.begin(), board.end());
                    const HandValue value = bestValue(seven);
                    // A better hand clears the tie, since equal hands below the best one do not
                    // matter.
                    if (value > best) {
                        best = value;
                        winner = seat;
                        tie = false;
                    } else if (value == best) {
                        tie = true;
                    }
                    won[seat] = static_cast<float>(std::atof(fields[5].c_str()));
                }
                EXPECT_FALSE(tie);
                EXPECT_EQ(best.front(), showdownType) << "the type the board view shows";
                for (const auto& [seat, amount] : won)
                    EXPECT_EQ(amount > 0, seat == winner) << "seat " << seat << " wins " << amount;
            } else if (command == 24) {
                const int seat = std::atoi(items[0].c_str());
                EXPECT_FALSE(folded[seat]);
                int inHand = 0;
                for (int s = 0; s < 3; ++s)
                    inHand += !folded[s];
                EXPECT_EQ(inHand, 1) << "a win by folds leaves one seat in the hand";
                won[seat] = static_cast<float>(std::atof(items[2].c_str()));
            } else if (command == 25) {
                for (const std::string& record : splitItemList(items[0], ';')) {
                    const auto fields = splitItemList(record, '#');
                    result[std::atoi(fields[0].c_str())] = static_cast<float>(std::atof(fields[2].c_str()));
                }
            }
        }
        // Without a showdown message the type is still -1, which the fold and raise rows expect.
        EXPECT_EQ(showdownType, c.showdownType);
        float pot = 0, paid = 0;
        for (int s = 0; s < 3; ++s) {
            pot += putIn[s];
            paid += won[s];
            // In the fold row the own seat wins 0 after putting in 2, so its result is -2. As the
            // wins must also equal the pot, the three results add up to 0.
            EXPECT_FLOAT_EQ(result[s], won[s] - putIn[s]) << "seat " << s << ": its win less what it put in";
        }
        EXPECT_FLOAT_EQ(paid, pot) << "the winner takes the whole pot";
        EXPECT_FLOAT_EQ(result[0], static_cast<float>(c.ownResult));
    }
}

TEST(DZDemoHands, TheRulesOfTheTestKnowEveryType)
{
    // A hand has seven cards, so the judge also has to leave the right two out: in the first row
    // 40, 41, 44, 45 and 48 share suit 3, while 3 and 20 do not belong to the flush.
    const struct {
        std::vector<int> seven;
        int type;
    } hands[] = {
        {{40, 44, 41, 45, 3, 48, 20}, 5},  // spade flush
        {{11, 24, 41, 45, 3, 48, 20}, 1},  // pair of jacks
        {{9, 23, 41, 45, 3, 48, 20}, 1},   // pair of nines
        {{1, 14, 27, 2, 15, 30, 45}, 6},   // aces full of twos
        {{1, 14, 27, 40, 2, 3, 4}, 7},     // four aces
        {{1, 2, 3, 4, 5, 30, 40}, 8},      // five-high straight flush
        {{1, 10, 11, 12, 13, 30, 40}, 9},  // royal flush
        {{1, 15, 29, 43, 18, 33, 40}, 4},  // ace to five
        {{1, 14, 2, 15, 30, 44, 23}, 2},   // two pair
        {{1, 14, 27, 2, 16, 31, 46}, 3},   // three aces
        {{1, 16, 31, 46, 9, 24, 13}, 0},   // high card
    };
    for (const auto& hand : hands)
        EXPECT_EQ(bestValue(hand.seven).front(), hand.type) << hand.type;
}

} // namespace
