/*
 * Converts between gold and credits, by the player's exchange rate or by the room's unit rate.
 */
#include "Shuihu/ShuihuRecords.h"

#include "common/ServerValues.h"

#include <cmath>

int ShuihuPlayerInfo::rateHundredths() const
{
    const float hundredths = std::floor(rate * 100.0f);
    return serverInt(hundredths, "shuihu exchange rate");
}

void ShuihuPlayerInfo::setGoldAndCredits(double x)
{
    setGold(x);
    const int hundredths = rateHundredths();
    // With a rate of 0.5 the hundredths are 50, so 200 gold becomes 200 * 100 / 50 = 400 credits.
    if (hundredths != 0)
        setCredits(x * 100 / hundredths);
}

void ShuihuPlayerInfo::setCreditsAndGold(double x)
{
    setCredits(x);
    const int hundredths = rateHundredths();
    if (hundredths != 0)
        setGold(hundredths * x / 100);
}

namespace shuihu {

double inCredits(double gold, float unitRate)
{
    if (unitRate == 0.0f)
        return 0;
    const double credits = gold / unitRate;
    // Catches NaN and infinity, which the zero test lets through.
    return std::isfinite(credits) ? credits : 0;
}

int wholeCredits(double gold, float unitRate) { return serverInt(inCredits(gold, unitRate), "shuihu credits"); }

} // namespace shuihu
