/*
 * Keeps the point history of both sides and the per-area tables of a room. Points are appended in
 * pairs, so the newest round is at the back of both lists. The area accessors check the index with
 * isArea; a refused write is dropped and a refused read gives 0.
 */
#include "BJL/BJLRoomInfo.h"

#include "base/ccLog.h"

void BJLRoomInfo::addPoints(int player, int banker)
{
    playerPoints.push_back(player);
    bankerPoints.push_back(banker);
}

void BJLRoomInfo::clearPoints()
{
    playerPoints.clear();
    bankerPoints.clear();
}

int BJLRoomInfo::getHistoryPos(int type) const
{
    int result = 0;
    if (type >= 1 && !playerPoints.empty())
        result = playerPoints.back();
    else if (!bankerPoints.empty())
        result = bankerPoints.back();
    // A real score of 0 is logged too, since it can't be told from an empty history here.
    if (result == 0)
        cocos2d::log("BJLRoomInfo::getHistoryPos(int type) get a null value");
    return result;
}

void BJLRoomInfo::setAreaTotal(int area, float value)
{
    if (isArea(area))
        areaTotals[area] = value;
}

float BJLRoomInfo::getAreaBetLeft(int area) const
{
    return isArea(area) ? static_cast<float>(areaBetLeft[area]) : 0.0f;
}

void BJLRoomInfo::setAreaBetLeft(int area, float value)
{
    if (isArea(area))
        areaBetLeft[area] = value;
}

// Leaves areaBetLeft, the points and the cards as they are.
void BJLRoomInfo::resetRoundTables()
{
    for (int area = 0; area < betting::kBaccaratAreas; ++area) {
        areaTotals[area] = 0;
        for (int chip = 0; chip < betting::kChipCount; ++chip)
            chipCounts[area][chip] = 0;
    }
}
