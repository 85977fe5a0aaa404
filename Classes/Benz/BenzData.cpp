/*
 * Checks a stake against gold and limits and books it. addBet checks nothing itself, so canBet has
 * to come first.
 */
#include "Benz/BenzData.h"

namespace Benz {

void BenzData::reset()
{
    clearBets(kAreas);
    totalBet = 0;
}

void BenzData::addBet(int chip, int area)
{
    const float v = getChipValue(chip);
    setBet(area, getBet(area) + v);
    totalBet += v;
    setGold(getGold() - static_cast<double>(v));
}

// The first failing test decides, and reaching a limit exactly is allowed: with 80 on an area
// limited to 100, a chip of 20 passes and 50 gives 2.
int BenzData::canBet(int chip, int area)
{
    const float v = getChipValue(chip);
    if (static_cast<double>(v) > getGold())
        return 1;
    if (getBet(area) + v > getAreaLimit())
        return 2;
    if (v + totalBet > getTotalLimit())
        return 3;
    return 0;
}

} // namespace Benz
