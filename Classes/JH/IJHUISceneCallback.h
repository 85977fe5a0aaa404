#pragma once
#include "common/CardTable/ICardTableCallback.h"

#include <string>
#include <vector>

// What the Zha Jin Hua delegate tells its table, in slot order, besides what
// every card table hears (ICardTableCallback).
class IJHUISceneCallback : public ICardTableCallback {
public:
    virtual void onContinue() = 0;
    virtual void onTableState() = 0;
    virtual void onPlayerList() = 0;
    virtual void onDeal() = 0;
    virtual void onCompare() = 0;
    virtual void onLookCards() = 0;
    virtual void onTurn() = 0;
    virtual void onAction() = 0;
    virtual void onGameResult(std::vector<int> seatid, std::vector<int> nickName, std::vector<bool> isZhuang,
                              std::vector<float> winOrlost) = 0;
    virtual void onShowAllHands() = 0;
    virtual void onRestoreHand() = 0;
    virtual void onOwnCards() = 0;
};
