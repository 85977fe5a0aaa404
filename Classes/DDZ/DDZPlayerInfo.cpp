/*
 * Holds one seat's record; reset, which the constructor also runs, leaves the texts, outFlag,
 * tableValue, startNumber, dealNumber and the bytes in outCards alone.
 */
#include "DDZ/DDZPlayerInfo.h"

DDZPlayerInfo::DDZPlayerInfo()
    : loginNumber(0), trustee(false), trusteeAllowed(false), outFlag(0), tableValue(0.0f), doubled(false),
      tableNumber(0), spareNumber(0), coins(0.0), startNumber(0), dealNumber(0), outCards{}, outCount(0)
{
    reset();
}

DDZPlayerInfo::~DDZPlayerInfo() = default;

void DDZPlayerInfo::reset()
{
    loginNumber = 0;
    trustee = false;
    trusteeAllowed = false;
    doubled = false;
    tableNumber = 0;
    spareNumber = -1;
    coins = 0.0;
    outCount = 0;
}
