/*
 * Reads, sets and empties the area bets, with setBet keeping the running total in step.
 */
#include "UP/UPRecords.h"

float UPPlayerInfo::getBet(int area) const { return bets[area]; }

void UPPlayerInfo::setBet(int area, float amount)
{
    // Raising an area from 10 to 25 adds only 15.
    totalBet += static_cast<double>(amount) - static_cast<double>(bets[area]);
    bets[area] = amount;
}

void UPPlayerInfo::resetBets()
{
    for (float& bet : bets)
        bet = 0;
    totalBet = 0;
}

void UPPlayerInfo::clearBets()
{
    for (float& bet : bets)
        bet = 0;
    gold += totalBet;
    totalBet = 0;
}
