#pragma once
// Rules the five-seat card tables (hold'em, Zha Jin Hua, show hand, ...) share: turning server
// seats into screen places and ordering the rows of a hand's result.
#include <algorithm>
#include <cstddef>
#include <vector>

namespace cardtable {

constexpr int kSeats = 5;

inline bool isSeat(int seat) { return seat >= 0 && seat < kSeats; }

// The screen place of a server seat, counted from the player's own seat (always place 0).
inline int toViewSeat(int seat, int mySeat) { return ((seat - mySeat) % kSeats + kSeats) % kSeats; }
// The server seat drawn at a screen place.
inline int toServerSeat(int view, int mySeat) { return ((view + mySeat) % kSeats + kSeats) % kSeats; }

// A result row joins the list: the player's own row at the front, any other at the end.
template <class Row> void placeResultRow(std::vector<Row>& rows, const Row& row, bool own)
{
    if (own)
        rows.insert(rows.begin(), row);
    else
        rows.push_back(row);
}

// Orders the rows from the second on by amount, highest first, with the tables' exchange loop:
// each position from 1 is exchanged with every later one holding a greater amount.  The first row
// never moves; equal amounts are never exchanged.
template <class Row, class Amount> void orderResultRows(std::vector<Row>& rows, Amount amount)
{
    for (size_t i = 1; i < rows.size(); ++i)
        for (size_t j = i + 1; j < rows.size(); ++j)
            if (amount(rows[j]) > amount(rows[i]))
                std::swap(rows[i], rows[j]);
}

} // namespace cardtable
