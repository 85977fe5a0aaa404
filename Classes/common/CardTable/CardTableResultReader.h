#pragma once
// The result list (command 60) the Zha Jin Hua and show-hand tables read alike: at most the hand's
// players' records "seat#number[#banker]#amount", in order; a record whose number is 0 ends the
// list and one naming no seat 0 to 4 is left out; the own row first, the rest highest first.
#include <string>
#include <vector>

struct CardTableResultRow {
    int seat = 0;
    int id = 0;
    bool banker = false;
    float amount = 0;
};

// The table's lists of the rows, column by column, as the scenes take them.
struct CardTableResultLists {
    std::vector<int> seats;
    std::vector<int> ids;
    std::vector<bool> bankers;
    std::vector<float> amounts;
};

namespace cardtable {

// `withBanker`: the records carry the banker flag before the amount.
std::vector<CardTableResultRow> readResultRows(const std::string& item, int playerCount, int mySeat, bool withBanker);
CardTableResultLists resultLists(const std::vector<CardTableResultRow>& rows);

} // namespace cardtable
