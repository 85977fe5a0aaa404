/*
 * Keeps the books of a round: chips per area, the total staked and the gold move together. Chips
 * are counted per area without the multiplier, while total and gold include it. The check methods
 * change nothing and return a code.
 */
#include "SSGoo/SSGooData.h"

#include "common/ServerValues.h"

namespace SSGoo {

void SSGooData::newRound()
{
    // With nothing staked the last bets stay as they were, so a repeat remains possible after an
    // empty round.
    if (getTotalBet() > 0) {
        for (int i = 0; i < AREA_COUNT; ++i) {
            lastBets[i] = bets[i];
            bets[i] = 0;
        }
        setLastTotalBet(getTotalBet());
        setTotalBet(0);
    }
    setLuckyHit(false);
    setLastResultPos(getResultPos());
    winList.clear();
    resultLamps.clear();
}

int SSGooData::checkAddBet(int area) const
{
    const int m = getMultiplier();
    if (getGold() < m)
        return BET_NO_GOLD;
    // With multiplier 3 and 4 chips the area would hold 4 * 3 + 3 = 15; a limit of 1500 at unit
    // 100 still allows exactly 15.
    if (static_cast<float>(bets[area] * m + m) > getAreaLimit() / getUnit() || bets[area] > MAX_AREA_CHIPS - 1)
        return BET_AREA_LIMIT;
    if (static_cast<float>(getTotalBet() + m) > getTotalLimit() / getUnit())
        return BET_TOTAL_LIMIT;
    return BET_OK;
}

void SSGooData::addBet(int area)
{
    if (checkAddBet(area) != BET_OK)
        return;
    bets[area] += 1;
    setTotalBet(getTotalBet() + getMultiplier());
    setGold(getGold() - getMultiplier());
}

void SSGooData::setBet(int area, int chips)
{
    if (chips < 0)
        return;
    // Gold is not touched here; the caller takes it.
    setTotalBet(getTotalBet() + (chips - bets[area]) * getMultiplier());
    bets[area] = chips;
}

int SSGooData::getBetSum() const
{
    int sum = 0;
    for (int bet : bets)
        sum += bet;
    return sum;
}

bool SSGooData::canRebet() const
{
    long long last = 0;
    for (int bet : lastBets)
        last += bet;
    return last * getMultiplier() < getGold();
}

void SSGooData::setMultiplier(int m)
{
    // Going from 2 to 3 with 10 chips down takes 10 more gold; going back returns it.
    int delta = (m - getMultiplier()) * getBetSum();
    setMultiplierValue(m);
    setGold(saturatingAdd(getGold(), -delta));
    setTotalBet(getTotalBet() + delta);
}

void SSGooData::clearBets()
{
    for (int& bet : bets)
        bet = 0;
    setGold(saturatingAdd(getGold(), getTotalBet()));
    setTotalBet(0);
}

int SSGooData::checkMultiplierUp() const
{
    if (getMultiplier() > MAX_MULTIPLIER - 1)
        return BET_MULTIPLIER_TOP;
    const int n = getMultiplier() + 1;
    long long newTotal = 0;
    long long chips = 0;
    for (int b : bets) {
        newTotal += static_cast<long long>(n) * b;
        chips += b;
        // One step up costs one gold for each chip.
        if (b > getGold())
            return BET_NO_GOLD;
        if (static_cast<float>(n * b) > getAreaLimit() / getUnit())
            return BET_AREA_LIMIT;
    }
    if (static_cast<float>(newTotal) > getTotalLimit() / getUnit())
        return BET_TOTAL_LIMIT;
    if (chips > getGold())
        return BET_NO_GOLD;
    return BET_OK;
}

int SSGooData::checkAllAreas() const { return getGold() < 8 * getMultiplier() ? BET_NO_GOLD : BET_OK; }

} // namespace SSGoo
