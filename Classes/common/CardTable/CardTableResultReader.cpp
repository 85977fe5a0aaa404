/*
 * Turns the server's result text into rows ready for display. readResultRows splits it into
 * records and fields, puts the player's own row first and sorts the rest by amount; resultLists
 * then spreads the rows over parallel vectors in which one index means one player.
 */
#include "common/CardTable/CardTableResultReader.h"

#include "base/ccLog.h"
#include "common/CardTable/CardTableRules.h"
#include "common/CocosNet/CCMessage.h"
#include "common/GameUI/ItemList.h"

namespace cardtable {

std::vector<CardTableResultRow> readResultRows(const std::string& item, int playerCount, int mySeat, bool withBanker)
{
    std::vector<CardTableResultRow> rows;
    const std::vector<std::string> records = splitItemList(item, ';');
    for (int k = 0; k < playerCount; ++k) {
        const std::vector<std::string> fields = splitItemList(itemListPiece(records, static_cast<size_t>(k)), '#');
        CardTableResultRow row;
        row.seat = cocos2d::toInt(itemListPiece(fields, 0).c_str());
        row.id = cocos2d::toInt(itemListPiece(fields, 1).c_str());
        row.banker = withBanker && cocos2d::toInt(itemListPiece(fields, 2).c_str()) != 0;
        // The banker flag shifts the amount by one field: "2#1001#1#50" with a banker and
        // "2#1001#50" without both give 50.
        row.amount = cocos2d::toFloat(itemListPiece(fields, withBanker ? 3 : 2).c_str());
        // Tested before the seat, so a zero id ends the list even when its seat is out of range.
        if (row.id == 0)
            break;
        if (!isSeat(row.seat)) {
            cocos2d::log("card table: result record seat %d is no seat 0 to 4, ignored", row.seat);
            continue;
        }
        // With own seat 1 and amounts 10, -30, 20 for seats 0, 1, 2, placing gives -30, 10, 20,
        // and the sort, which skips the first row, gives -30, 20, 10.
        placeResultRow(rows, row, row.seat == mySeat);
    }
    orderResultRows(rows, [](const CardTableResultRow& row) { return row.amount; });
    return rows;
}

CardTableResultLists resultLists(const std::vector<CardTableResultRow>& rows)
{
    CardTableResultLists lists;
    for (const CardTableResultRow& row : rows) {
        lists.seats.push_back(row.seat);
        lists.ids.push_back(row.id);
        lists.bankers.push_back(row.banker);
        lists.amounts.push_back(row.amount);
    }
    return lists;
}

} // namespace cardtable
