#pragma once

// Card lists written as text for the rules tests: one character per card, '3'..'9', 'T',
// 'J', 'Q', 'K', 'A', '2', 'x' the small joker and 'X' the big joker; spaces are ignored.
// Each repeat of a rank takes the next suit number, so "333" is 0x02 0x12 0x22.

#include "DDZ/DDZGameLogic.h"

#include <string>
#include <vector>

using Cards = std::vector<unsigned char>;

inline Cards ddzCards(const std::string& text)
{
    static const std::string ranks = "23456789TJQKA";
    Cards cards;
    int seen[16] = {};
    for (char c : text) {
        if (c == ' ')
            continue;
        if (c == 'x') {
            cards.push_back(DDZ_SMALL_JOKER);
            continue;
        }
        if (c == 'X') {
            cards.push_back(DDZ_BIG_JOKER);
            continue;
        }
        const size_t rank = ranks.find(c);
        if (rank == std::string::npos)
            continue;
        const int nibble = static_cast<int>(rank) + 1;
        cards.push_back(static_cast<unsigned char>(((seen[nibble]++ % 4) << 4) | nibble));
    }
    return cards;
}

// The ranks of a card list as text, in list order (suits dropped).
inline std::string ddzRanks(const unsigned char* cards, int count)
{
    static const std::string ranks = "?23456789TJQKA";
    std::string text;
    for (int i = 0; i < count; ++i) {
        const unsigned char low = cards[i] & 0x0F;
        if (cards[i] == DDZ_SMALL_JOKER)
            text += 'x';
        else if (cards[i] == DDZ_BIG_JOKER)
            text += 'X';
        else
            text += low <= 13 ? ranks[low] : '?';
    }
    return text;
}

inline std::string ddzRanks(const Cards& cards)
{
    return ddzRanks(cards.data(), static_cast<int>(cards.size()));
}

// The ranks sorted from low to high, so results compare without caring for order.
inline std::string ddzSortedRanks(const unsigned char* cards, int count)
{
    Cards copy(cards, cards + count);
    DDZGameLogic logic;
    copy.resize(DDZ_CARD_BUFFER);
    logic.sortCardList(copy.data(), nullptr, count, true);
    copy.resize(static_cast<size_t>(count));
    return ddzRanks(copy);
}

inline std::string ddzSortedRanks(const Cards& cards)
{
    return ddzSortedRanks(cards.data(), static_cast<int>(cards.size()));
}
