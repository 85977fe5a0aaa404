/*
 * Keeps the table record; the constructor runs reset, which clears the hand's values and bottom
 * cards but not the room name, the table texts, gameState or tableNumber0.
 */
#include "DDZ/DDZRoomInfo.h"

DDZRoomInfo::DDZRoomInfo()
    : rakeRate(0.0f), spareNumber(0), loginValue(0.0f), selfSeat(0), gameState(0), landlordSeat(0), bidScore(0.0f),
      bidTurnValue(0.0f), multiple(0.0f), baseScore(0.0f), tableNumber0(0), tableNumber1(0), startNumber(0),
      firstCard(0), firstCardSeat(0), selfWin(false), bottomCards{}
{
    reset();
}

DDZRoomInfo::~DDZRoomInfo() = default;

void DDZRoomInfo::reset()
{
    selfSeat = -1;
    landlordSeat = -1;
    bidScore = 0.0f;
    bidTurnValue = 0.0f;
    multiple = 0.0f;
    baseScore = 0.0f;
    tableNumber1 = 0;
    startNumber = 0;
    // Zero is the card back, so 255 stands for no card; the seat is an unsigned char and cannot
    // hold the -1 used above.
    firstCard = 255;
    firstCardSeat = 255;
    selfWin = false;
    for (unsigned char& card : bottomCards)
        card = 0;
}

void DDZRoomInfo::setBottomCard(int index, unsigned char card)
{
    if (index >= 0 && index < kBottomCards)
        bottomCards[index] = card;
}

unsigned char DDZRoomInfo::getBottomCard(int index) const
{
    return (index >= 0 && index < kBottomCards) ? bottomCards[index] : 0;
}
