/*
 * Lists the events the show-hand table must handle. The delegate stores a message's values in its
 * room and player records first and then calls the matching event, so most events carry no data
 * and the table reads the records back.
 */
#pragma once
#include "common/CardTable/ICardTableCallback.h"

#include <string>
#include <vector>

// What the show-hand delegate tells its table, in slot order, besides what
// every card table hears (ICardTableCallback).
class ISHUISceneCallback : public ICardTableCallback {
public:
    virtual void onTableState() = 0;
    virtual void onDealFirst() = 0;
    virtual void onPotChanged() = 0;
    virtual void onDealNext() = 0;
    virtual void onTurn() = 0;
    virtual void onAction() = 0;
    // The three lists run in parallel, one entry per result row; nickName carries player ids.
    virtual void onGameResult(std::vector<int> seatid, std::vector<int> nickName, std::vector<float> winOrlost) = 0;
    virtual void onContinue() = 0;
    virtual void onReserved() = 0;
    virtual void onShowdown() = 0;
    virtual void onHandWinner(int seat) = 0;
    virtual void onGoldChanged(int seat) = 0;
    virtual void onRestoreHand() = 0;
    virtual void onChangeOffer(float seconds) = 0;
    virtual void onCardChanged(int seat, int changed) = 0;
    virtual void onChangedCards() = 0;
    virtual void onOwnCards() = 0;
};
