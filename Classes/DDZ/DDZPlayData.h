#pragma once

#include "DDZ/DDZGameLogic.h"

// The play on the table that the next play must beat. Seats are view seats.
struct DDZLastPlay {
    int cardCount;                          // 0: the seat on turn leads freely
    unsigned char cards[DDZ_CARD_BUFFER];
    int seat;                               // -1: nobody
    unsigned char cardType;                 // type code, 0xFF none
    int typeValue;                          // logic value of the main card, -1 none
    unsigned char extra;                    // kept as the server sends it

    DDZLastPlay() { reset(); }
    void reset();
};

// The summary of a settlement, shown by the result layer.
struct DDZResultData {
    float dizhu = 0;
    float jiaofen = 0;
    float zongbeishu = 0;
    unsigned char zhadan = 0;
    unsigned char huojian = 0;
    unsigned char chuntian = 0;
    unsigned char fanchun = 0;
};
