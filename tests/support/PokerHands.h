#pragma once
// The tests' own reading of the card tables' hands, for checking scripted deals: a hand of card
// codes (1 to 13 clubs, 14 to 26 diamonds, 27 to 39 hearts, 40 to 52 spades) gives a key whose
// first value is the hand type and whose order is the hands' order (a greater key wins).
#include <algorithm>
#include <map>
#include <vector>

namespace pokerhands {

inline int rankOf(int code) { return (code - 1) % 13 == 0 ? 14 : (code - 1) % 13 + 1; } // ace high
inline int suitOf(int code) { return (code - 1) / 13; }

// The ranks from the most frequent down, higher first among equals, and whether they run in a row
// (an ace also counts low).
struct Shape {
    std::vector<int> ranks;  // by (count, rank), descending, each rank once per card
    std::vector<int> counts; // the group sizes, descending
    bool flush = true;
    bool straight = false;
    int straightTop = 0;
};

inline Shape shapeOf(const std::vector<int>& cards)
{
    Shape shape;
    std::map<int, int> count;
    for (int card : cards) {
        ++count[rankOf(card)];
        shape.flush = shape.flush && suitOf(card) == suitOf(cards[0]);
    }
    std::vector<std::pair<int, int>> groups; // (count, rank)
    for (const auto& entry : count)
        groups.push_back({entry.second, entry.first});
    std::sort(groups.rbegin(), groups.rend());
    for (const auto& group : groups) {
        shape.counts.push_back(group.first);
        for (int i = 0; i < group.first; ++i)
            shape.ranks.push_back(group.second);
    }
    if (count.size() == cards.size()) {
        const int high = shape.ranks.front(), low = shape.ranks.back();
        if (high - low == static_cast<int>(cards.size()) - 1) {
            shape.straight = true;
            shape.straightTop = high;
        } else if (high == 14 && shape.ranks[1] == static_cast<int>(cards.size())) { // A-2-3(-4-5)
            shape.straight = true;
            shape.straightTop = static_cast<int>(cards.size());
        }
    }
    return shape;
}

// Zha Jin Hua, three cards: 0 high card, 1 pair, 2 straight, 3 flush, 4 straight flush, 5 three
// of a kind.
inline std::vector<int> jinhuaKey(const std::vector<int>& cards)
{
    const Shape s = shapeOf(cards);
    int type = 0;
    if (s.counts[0] == 3)
        type = 5;
    else if (s.straight && s.flush)
        type = 4;
    else if (s.flush)
        type = 3;
    else if (s.straight)
        type = 2;
    else if (s.counts[0] == 2)
        type = 1;
    std::vector<int> key{type};
    if (s.straight)
        key.push_back(s.straightTop);
    else
        key.insert(key.end(), s.ranks.begin(), s.ranks.end());
    return key;
}

// Show hand, five cards: 0 high card, 1 pair, 2 two pairs, 3 three of a kind, 4 straight, 5 flush,
// 6 full house, 7 four of a kind, 8 straight flush, 9 royal flush.
inline std::vector<int> showHandKey(const std::vector<int>& cards)
{
    const Shape s = shapeOf(cards);
    int type = 0;
    if (s.straight && s.flush)
        type = s.straightTop == 14 ? 9 : 8;
    else if (s.counts[0] == 4)
        type = 7;
    else if (s.counts[0] == 3 && s.counts[1] == 2)
        type = 6;
    else if (s.flush)
        type = 5;
    else if (s.straight)
        type = 4;
    else if (s.counts[0] == 3)
        type = 3;
    else if (s.counts[0] == 2 && s.counts[1] == 2)
        type = 2;
    else if (s.counts[0] == 2)
        type = 1;
    std::vector<int> key{type};
    if (s.straight)
        key.push_back(s.straightTop);
    else
        key.insert(key.end(), s.ranks.begin(), s.ranks.end());
    return key;
}

} // namespace pokerhands
