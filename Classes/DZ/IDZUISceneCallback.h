#pragma once
// What the hold'em delegate tells the table scene, in slot order, besides what every card table
// hears (ICardTableCallback: the login, a seat offline or online, notices and warnings). The scene
// reads the stored table through the delegate's getRoomInfo and getPlayerInfo.
#include "common/CardTable/ICardTableCallback.h"

#include <string>
#include <vector>

class IDZUISceneCallback : public ICardTableCallback {
public:
    virtual void onTableState() = 0;
    virtual void onHandStart() = 0;
    virtual void onPotChanged() = 0;
    virtual void dealHoleCards() = 0;
    virtual void onBoardCards(int stage) = 0;
    virtual void onTurn() = 0;
    virtual void onPlayerAction() = 0;
    virtual void onGameResult(std::vector<int> seatid, std::vector<unsigned int> nickName,
                              std::vector<float> winOrlost) = 0;
    virtual void onContinue() = 0;
    virtual void onHoleCards() = 0;
    virtual void onShowdown() = 0;
    virtual void onSeatWin(int seat) = 0;
    virtual void onSeatGoldAdded(int seat) = 0;
    virtual void onOwnCards() = 0;
};
