// The demo's Zha Jin Hua script plays true: every opened hand carries its own type, every
// comparison goes to the better hand, the result pays the seat the hand went to, and the banker
// flag names the banker of the deal.
#include "support/DemoScenario.h"
#include "support/PokerHands.h"

#include "common/GameUI/ItemList.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

struct Line {
    std::string rule; // what comes before "send" (the rule's pattern and condition, or nothing)
    std::string items;
};

// The scripted messages of command `command`, with the rule that sends them.
std::vector<Line> sends(const std::vector<std::string>& lines, const std::string& command)
{
    std::vector<Line> found;
    const std::string marker = "send " + command + "@";
    for (const std::string& line : lines) {
        const size_t at = line.find(marker);
        if (at != std::string::npos)
            found.push_back({line.substr(0, at), line.substr(at + marker.size())});
    }
    return found;
}

std::vector<int> numbers(const std::string& list)
{
    std::vector<int> values;
    for (const std::string& value : splitItemList(list, ','))
        values.push_back(std::stoi(value));
    return values;
}

TEST(JHDemoHandsTest, TypesComparisonsAndPaymentsFollowTheCards)
{
    const std::vector<std::string> lines = demoSectionLines("jinhua");
    ASSERT_FALSE(lines.empty());
    // What the hands are, by the table's own numbering.
    const std::map<int, int> expectedTypes{{0, 5}, {1, 1}, {2, 0}};
    std::map<int, std::vector<int>> hands;
    std::map<std::string, int> winnerOfRule;
    const std::vector<Line> opened = sends(lines, "22");
    ASSERT_FALSE(opened.empty());
    for (const Line& line : opened) {
        SCOPED_TRACE(line.rule + line.items);
        int winners = 0;
        for (const std::string& record : splitItemList(line.items, ';')) {
            const std::vector<std::string> fields = splitItemList(record, '#');
            ASSERT_EQ(fields.size(), 3u);
            const int seat = std::stoi(fields[0]);
            std::vector<int> cards = numbers(fields[2]);
            ASSERT_EQ(cards.size(), 4u);
            const int type = cards.back();
            cards.pop_back();
            EXPECT_EQ(pokerhands::jinhuaKey(cards)[0], type) << "seat " << seat;
            EXPECT_EQ(type, expectedTypes.at(seat)) << "seat " << seat;
            if (hands.count(seat)) {
                EXPECT_EQ(hands[seat], cards) << "a seat keeps its cards in every path";
            }
            hands[seat] = cards;
            if (fields[1] != "0") {
                ++winners;
                winnerOfRule[line.rule] = seat;
            }
        }
        EXPECT_EQ(winners, 1);
    }
    // Every comparison goes to the better hand.
    for (const Line& line : sends(lines, "14")) {
        const std::vector<std::string> items = splitItemList(line.items, '&');
        const int challenger = std::stoi(items[0]), challenged = std::stoi(items[1]);
        const bool challengerWon = items[2] == "1";
        EXPECT_EQ(pokerhands::jinhuaKey(hands[challenger]) > pokerhands::jinhuaKey(hands[challenged]), challengerWon)
            << line.rule << line.items;
    }
    // The result pays the seat the hands were opened for, takes from every other, and flags the
    // banker of the deal.
    const std::vector<Line> deals = sends(lines, "12");
    ASSERT_EQ(deals.size(), 1u);
    const std::string banker = splitItemList(deals[0].items, '&')[0];
    const std::vector<Line> results = sends(lines, "60");
    ASSERT_EQ(results.size(), opened.size());
    for (const Line& line : results) {
        SCOPED_TRACE(line.rule + line.items);
        ASSERT_TRUE(winnerOfRule.count(line.rule));
        std::set<int> paid;
        for (const std::string& record : splitItemList(line.items, ';')) {
            const std::vector<std::string> fields = splitItemList(record, '#');
            ASSERT_EQ(fields.size(), 4u);
            const int seat = std::stoi(fields[0]);
            EXPECT_EQ(fields[2] == "1", fields[0] == banker) << "seat " << seat;
            EXPECT_EQ(fields[3][0] != '-', seat == winnerOfRule[line.rule]) << "seat " << seat;
            paid.insert(seat);
        }
        EXPECT_EQ(paid.size(), 3u);
    }
}

} // namespace
