#pragma once
// The small arithmetic of the grab-the-banker tables, kept apart from the nodes.
#include <string>
#include <vector>

// The view seat of server seat `seat` when the own server seat is `mySeat` (the own seat is
// always view seat 0); -1 when either is no seat.
int grabViewSeat(int seat, int mySeat);

// The server seats in the order each card index goes round them: the banker first, then the next
// lower seat, wrapping to the highest seat in play.  A banker that is no seat (none yet, or a bad
// number) deals from the highest seat in play down to 0.  `playerCount` is bounded to 0..5.
std::vector<int> grabDealOrder(int bankerSeat, int playerCount);

// Seconds from the show turn to the own show button: 0.5 per seat in play.
float grabShowDelay(int playerCount);

// The whole percent of a commission rate: rate x 100 without the single-precision noise, cut
// towards zero (0.53 gives 53, 0.057 gives 5).
int grabTaxPercent(float taxRate);

// "name(抽水:N%)", at most 127 bytes, cut at a whole UTF-8 character.
std::string grabRoomTitle(const std::string& roomName, float taxRate);

// The own gold as "Text_gold" shows it: two decimals; a value that is no number shows 0.00.
std::string grabGoldText(float gold);
