/*
 * Turns seats, counts, rates and gold from the server into bounded seat numbers and display text;
 * the functions keep no state, and bad input yields a fallback value rather than a failure.
 */
#include "common/GrabTable/GrabTableMath.h"

#include "common/GrabTable/GrabTableRecords.h"
#include "common/ServerValues.h"

#include <cmath>
#include <cstdio>

int grabViewSeat(int seat, int mySeat)
{
    if (!isGrabSeat(seat) || !isGrabSeat(mySeat))
        return -1;
    return cardtable::toViewSeat(seat, mySeat);
}

std::vector<int> grabDealOrder(int bankerSeat, int playerCount)
{
    int count = boundedCount(playerCount, kGrabSeats, "players in play");
    std::vector<int> order;
    // A banker that is no seat counts as none: below -1 it would give negative seats.
    if (!isGrabSeat(bankerSeat))
        bankerSeat = -1;
    for (int k = count - 1; k >= 0; --k) {
        int seat = bankerSeat + k + 1;
        // A loop, since the banker may sit above the count: banker 4 with two players starts at 6
        // and comes down to 0.
        while (seat >= count)
            seat -= count;
        order.push_back(seat);
    }
    return order;
}

float grabShowDelay(int playerCount)
{
    return static_cast<float>(boundedCount(playerCount, kGrabSeats, "players in play")) * 0.5f;
}

int grabTaxPercent(float taxRate)
{
    return wholePercent(taxRate);
}

std::string grabRoomTitle(const std::string& roomName, float taxRate)
{
    std::string title = validUtf8(roomName) + "(抽水:" + std::to_string(grabTaxPercent(taxRate)) + "%)";
    return cutUtf8(title, 127);
}

std::string grabGoldText(float gold)
{
    if (!std::isfinite(gold))
        gold = 0;
    // Wide enough for the largest float: 39 digits, a sign, the point, two decimals and the end
    // mark.
    char text[64];
    std::snprintf(text, sizeof text, "%.2f", static_cast<double>(gold));
    return text;
}
