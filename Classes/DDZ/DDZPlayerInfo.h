#pragma once

#include "DDZ/DDZGameLogic.h"

#include <string>

// One seat of the Dou Di Zhu table as the server describes it, filled by the game delegate
// and read by the scene.
class DDZPlayerInfo {
public:
    DDZPlayerInfo();
    virtual ~DDZPlayerInfo();

    // Per-hand values back to their start; the player's own values stay.
    void reset();

#define DDZ_SEAT_PROPERTY(Type, name, Name)                 \
public:                                                     \
    virtual Type get##Name() const { return name; }         \
    virtual void set##Name(Type value) { name = value; }    \
private:                                                    \
    Type name;

#define DDZ_SEAT_TEXT_PROPERTY(name, Name)                                 \
public:                                                                    \
    virtual std::string get##Name() const { return name; }                 \
    virtual void set##Name(const std::string& value) { name = value; }     \
private:                                                                   \
    std::string name;

    DDZ_SEAT_TEXT_PROPERTY(tableText, TableText)
    DDZ_SEAT_TEXT_PROPERTY(userId, UserId)
    DDZ_SEAT_PROPERTY(int, loginNumber, LoginNumber)
    DDZ_SEAT_PROPERTY(bool, trustee, Trustee)
    DDZ_SEAT_PROPERTY(bool, trusteeAllowed, TrusteeAllowed)
    DDZ_SEAT_PROPERTY(int, outFlag, OutFlag)
    DDZ_SEAT_PROPERTY(float, tableValue, TableValue)
    DDZ_SEAT_PROPERTY(bool, doubled, Doubled)
    DDZ_SEAT_PROPERTY(int, tableNumber, TableNumber)
    DDZ_SEAT_TEXT_PROPERTY(address, Address)
    DDZ_SEAT_PROPERTY(int, spareNumber, SpareNumber)
    DDZ_SEAT_PROPERTY(double, coins, Coins)
    DDZ_SEAT_PROPERTY(int, startNumber, StartNumber)
    DDZ_SEAT_PROPERTY(int, dealNumber, DealNumber)

#undef DDZ_SEAT_PROPERTY
#undef DDZ_SEAT_TEXT_PROPERTY

public:
    // The seat's cards on the table when a table state is restored.
    unsigned char outCards[DDZ_CARD_BUFFER];
    int outCount;
};
