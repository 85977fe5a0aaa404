#include "Animal/AnimalData.h"

namespace Animal {

void AnimalData::reset()
{
    for (int area = 0; area <= 13; ++area)
        bets[area] = 0;
    totalBet = 0;
}

float AnimalData::getBet(int area)
{
    return bets[area];
}

void AnimalData::addBet(int chip, int area)
{
    const float c = chip >= 0 && chip < kChips ? chipValues[chip] : 0.0f;
    setBet(area, getBet(area) + c);
    totalBet = static_cast<double>(static_cast<float>(totalBet) + c);
}

void AnimalData::setChipValues(const float (&values)[kChips])
{
    for (int i = 0; i < kChips; ++i)
        chipValues[i] = values[i];
}

int AnimalData::canBet(int chip, int area)
{
    const float c = chip >= 0 && chip < kChips ? chipValues[chip] : 0.0f;
    if (static_cast<double>(c) > gold - totalBet)
        return 1;
    if (getBet(area) + c > areaLimit)
        return 2;
    if (static_cast<double>(c) + totalBet > static_cast<double>(totalLimit))
        return 3;
    return 0;
}

} // namespace Animal
