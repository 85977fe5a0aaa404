#include "Benz/BenzData.h"

namespace Benz {

void BenzData::reset()
{
    for (int area = 0; area <= kAreas; ++area)
        bets[area] = 0;
    totalBet = 0;
}

void BenzData::addBet(int chip, int area)
{
    const float v = getChipValue(chip);
    bets[area] = getBet(area) + v;
    totalBet += v;
    gold -= static_cast<double>(v);
}

int BenzData::canBet(int chip, int area)
{
    const float v = getChipValue(chip);
    if (static_cast<double>(v) > gold)
        return 1;
    if (getBet(area) + v > areaLimit)
        return 2;
    if (v + totalBet > totalLimit)
        return 3;
    return 0;
}

void BenzData::setChipValues(const float (&values)[kChips])
{
    for (int i = 0; i < kChips; ++i)
        chipValues[i] = values[i];
}

} // namespace Benz
