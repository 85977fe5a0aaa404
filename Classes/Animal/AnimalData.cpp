/*
 * Keeps the round's total in step with the amounts per area, and tests a chip against coins, area
 * limit and round limit, in that order; adding a bet checks nothing itself.
 */
#include "Animal/AnimalData.h"

namespace Animal {

void AnimalData::reset()
{
    clearBets(13);
    totalBet = 0;
}

void AnimalData::addBet(int chip, int area)
{
    const float c = getChipValue(chip);
    setBet(area, getBet(area) + c);
    totalBet = static_cast<double>(static_cast<float>(totalBet) + c);
}

int AnimalData::canBet(int chip, int area)
{
    const float c = getChipValue(chip);
    // Gold is not lowered while betting, so the coins left are gold minus total: 100 with 80 bet
    // refuses a 50 chip.
    if (static_cast<double>(c) > getGold() - totalBet)
        return 1;
    if (getBet(area) + c > getAreaLimit())
        return 2;
    if (static_cast<double>(c) + totalBet > static_cast<double>(getTotalLimit()))
        return 3;
    return 0;
}

} // namespace Animal
