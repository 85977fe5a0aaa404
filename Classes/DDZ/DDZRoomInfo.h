#pragma once

#include <string>

// The room and table record of Dou Di Zhu, filled by the game delegate from the server's
// commands and read by the scene. Seats are view seats, cards are card bytes.
class DDZRoomInfo {
public:
    DDZRoomInfo();
    virtual ~DDZRoomInfo();

    // Table values back to the start of a hand; the room's own values stay.
    void reset();

#define DDZ_ROOM_PROPERTY(Type, name, Name)                 \
public:                                                     \
    virtual Type get##Name() const { return name; }         \
    virtual void set##Name(Type value) { name = value; }    \
private:                                                    \
    Type name;

#define DDZ_ROOM_TEXT_PROPERTY(name, Name)                                 \
public:                                                                    \
    virtual std::string get##Name() const { return name; }                 \
    virtual void set##Name(const std::string& value) { name = value; }     \
private:                                                                   \
    std::string name;

    DDZ_ROOM_TEXT_PROPERTY(roomName, RoomName)
    DDZ_ROOM_PROPERTY(float, rakeRate, RakeRate)
    DDZ_ROOM_PROPERTY(int, spareNumber, SpareNumber)
    DDZ_ROOM_PROPERTY(float, loginValue, LoginValue)
    DDZ_ROOM_TEXT_PROPERTY(tableText0, TableText0)
    DDZ_ROOM_TEXT_PROPERTY(tableText1, TableText1)
    DDZ_ROOM_PROPERTY(int, selfSeat, SelfSeat)
    DDZ_ROOM_PROPERTY(int, gameState, GameState)
    DDZ_ROOM_PROPERTY(int, landlordSeat, LandlordSeat)
    // A number, not an integer: bids in coins are points times a base score that may be fractional.
    DDZ_ROOM_PROPERTY(float, bidScore, BidScore)
    DDZ_ROOM_PROPERTY(float, bidTurnValue, BidTurnValue)
    DDZ_ROOM_PROPERTY(float, multiple, Multiple)
    DDZ_ROOM_PROPERTY(float, baseScore, BaseScore)
    DDZ_ROOM_PROPERTY(int, tableNumber0, TableNumber0)
    DDZ_ROOM_PROPERTY(int, tableNumber1, TableNumber1)
    DDZ_ROOM_PROPERTY(int, startNumber, StartNumber)
    DDZ_ROOM_PROPERTY(unsigned char, firstCard, FirstCard)
    DDZ_ROOM_PROPERTY(unsigned char, firstCardSeat, FirstCardSeat)
    DDZ_ROOM_PROPERTY(bool, selfWin, SelfWin)

#undef DDZ_ROOM_PROPERTY
#undef DDZ_ROOM_TEXT_PROPERTY

public:
    static constexpr int kBottomCards = 3;
    // An index outside 0..2 is ignored on writing and reads as no card.
    void setBottomCard(int index, unsigned char card);
    unsigned char getBottomCard(int index) const;

private:
    unsigned char bottomCards[kBottomCards];
};
