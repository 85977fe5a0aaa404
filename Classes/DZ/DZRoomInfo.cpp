/*
 * Keeps the board in parallel arrays for code, best mark and present mark, all behind one index
 * check. Only clearBoard takes a present mark back, so it has to run before another hand's board
 * is stored.
 */
#include "DZ/DZRoomInfo.h"

void DZRoomInfo::reset()
{
    setPot(0);
    clearBoard();
    // No marker is -1 because 0 is a real server seat.
    dealerSeat = smallBlindSeat = bigBlindSeat = -1;
    myResult = 0;
}

void DZRoomInfo::clearBoard()
{
    for (int k = 0; k < kBoardCards; ++k) {
        boardCards[k] = 0;
        boardBest[k] = false;
        boardPresent[k] = false;
    }
}

int DZRoomInfo::getBoardCard(int k) const { return isBoardIndex(k) ? boardCards[k] : 0; }

void DZRoomInfo::setBoardCard(int k, int code)
{
    if (!isBoardIndex(k))
        return;
    boardCards[k] = code;
    if (code != 0)
        boardPresent[k] = true;
}

bool DZRoomInfo::isBoardBest(int k) const { return isBoardIndex(k) && boardBest[k]; }

void DZRoomInfo::setBoardBest(int k, bool flag)
{
    if (isBoardIndex(k))
        boardBest[k] = flag;
}

bool DZRoomInfo::isBoardPresent(int k) const { return isBoardIndex(k) && boardPresent[k]; }
