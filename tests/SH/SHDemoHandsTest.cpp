// The demo's show-hand script plays true: the showdown goes to the best hand whatever the player
// does with the hole card, the best-hand type is the winner's, the robots' hands are no better
// than the scripts say, and the results pay the seat the hand went to.
#include "support/DemoScenario.h"
#include "support/PokerHands.h"

#include "common/GameUI/ItemList.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

std::string itemsOf(const std::string& line, const std::string& command)
{
    const std::string marker = "send " + command + "@";
    const size_t at = line.find(marker);
    return at == std::string::npos ? "" : line.substr(at + marker.size());
}

std::string replaced(std::string text, const std::string& what, const std::string& with)
{
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size()))
        text.replace(at, what.size(), with);
    return text;
}

TEST(SHDemoHandsTest, TheShowdownGoesToThePairOfAcesAndTheResultsPayTheWinner)
{
    const std::vector<std::string> lines = demoSectionLines("showhand");
    ASSERT_FALSE(lines.empty());
    // The player keeps the heart ace (27) or changes it for the club ace (1).
    const std::map<int, int> expectedTypes{{0, 1}, {1, 0}, {2, 0}};
    int showdowns = 0;
    for (const std::string& line : lines) {
        const std::string script = itemsOf(line, "22");
        if (script.empty())
            continue;
        for (const char* hole : {"27", "1"}) {
            SCOPED_TRACE(line + " with the hole card " + hole);
            ++showdowns;
            const std::vector<std::string> items = splitItemList(replaced(script, "{hole}", hole), '&');
            ASSERT_EQ(items.size(), 3u);
            std::map<int, std::vector<int>> keys;
            int winner = -1;
            for (const std::string& record : splitItemList(items[2], ';')) {
                const std::vector<std::string> fields = splitItemList(record, '#');
                ASSERT_EQ(fields.size(), 5u);
                const int seat = std::stoi(fields[0]);
                std::vector<int> cards;
                for (const std::string& value : splitItemList(fields[1], ','))
                    cards.push_back(std::stoi(value));
                ASSERT_EQ(cards.size(), 5u);
                keys[seat] = pokerhands::showHandKey(cards);
                EXPECT_EQ(keys[seat][0], expectedTypes.at(seat)) << "seat " << seat;
                if (fields[4] != "0") {
                    EXPECT_EQ(winner, -1) << "one winner";
                    winner = seat;
                }
            }
            ASSERT_EQ(winner, 0);
            for (const auto& other : keys)
                if (other.first != winner) {
                    EXPECT_GT(keys[winner], other.second) << "seat " << other.first;
                }
            EXPECT_EQ(std::stoi(items[1]), keys[winner][0]) << "the best-hand type is the winner's";
        }
    }
    EXPECT_EQ(showdowns, 2);
    // The results: after the showdown the player is paid; after the player gives up robotA, the
    // single winner, is.
    int results = 0;
    for (const std::string& line : lines) {
        const std::string script = itemsOf(line, "60");
        if (script.empty())
            continue;
        ++results;
        const int paid = line.find("16@-1.00") != std::string::npos ? 1 : 0;
        for (const std::string& record : splitItemList(script, ';')) {
            const std::vector<std::string> fields = splitItemList(record, '#');
            ASSERT_EQ(fields.size(), 3u) << line;
            EXPECT_EQ(fields[2][0] != '-', std::stoi(fields[0]) == paid) << line;
        }
    }
    EXPECT_EQ(results, 2);
    for (const std::string& line : lines)
        if (!itemsOf(line, "24").empty()) {
            EXPECT_EQ(splitItemList(itemsOf(line, "24"), '&')[0], "1") << line;
        }
}

} // namespace
