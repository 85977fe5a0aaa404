#pragma once
// The records a five-seat table's delegate keeps, the same on every table: one room record, one
// record per server seat 0 to 4, and whether the table was entered during a hand.  Readers get a
// seat's record or, for any number that is no seat, an empty one.
#include "common/CardTable/CardTableRules.h"
#include "common/ServerValues.h"

template <class Room, class Player> class CardTableSeatRecords {
public:
    const Room& getRoomInfo() const { return room; }
    // The seat's record; outside 0 to 4 an empty record (nothing past the five is read).
    const Player& getPlayerInfo(int seat) const
    {
        static const Player empty;
        return cardtable::isSeat(seat) ? players[seat] : empty;
    }
    const Player& getOwnInfo() const { return getPlayerInfo(room.getMySeat()); }
    bool isTableInProgress() const { return tableInProgress; }

protected:
    // The players of the hand, never above the five seats (`what` names the count in the log).
    int playerLoopCount(const char* what) const { return boundedCount(room.getPlayerCount(), cardtable::kSeats, what); }
    // A new table: no hand in progress, the room and every seat reset.
    void resetRecords()
    {
        tableInProgress = false;
        room.reset();
        for (Player& player : players)
            player.reset();
    }

    Player players[cardtable::kSeats];
    Room room;
    bool tableInProgress = false;
};
