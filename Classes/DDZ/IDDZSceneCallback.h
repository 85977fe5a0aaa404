#pragma once

#include "DDZ/DDZPlayData.h"

#include <string>
#include <vector>

// What the Dou Di Zhu delegate tells the table after it has decoded a command. Seats are view
// seats (0 the own seat); the data itself is read back through the delegate's accessors.
class IDDZSceneCallback {
public:
    virtual ~IDDZSceneCallback() = default;

    virtual void onLogin() = 0;
    virtual void onResetTable() = 0;
    virtual void onTableState() = 0;
    virtual void onGameStart() = 0;
    virtual void onDealCards() = 0;
    virtual void onCommand13() = 0;
    virtual void onBidTurn(unsigned char seat, float seconds) = 0;
    virtual void onBidResult(unsigned char seat, float bid) = 0;          // bid in coins
    virtual void onDoubleTurn(unsigned char seat, float seconds) = 0;
    virtual void onDoubleResult(unsigned char seat, bool doubled) = 0;
    virtual void onLandlord() = 0;
    virtual void onTrustee(unsigned char seat) = 0;
    virtual void onTrusteeStates() = 0;
    virtual void onPlayTurn(unsigned char seat, float seconds) = 0;
    virtual void onOutCard(unsigned char seat, const std::vector<unsigned char>& cards) = 0;   // empty: a pass
    virtual void onOutCardError(int code) = 0;
    virtual void onGameEnd(unsigned char winner, bool spring, bool antiSpring) = 0;
    virtual void onShowHands() = 0;
    virtual void onOwnCards() = 0;
    // The lists run in the order of the settlement's records, one entry per record.
    virtual void onGameResult(const std::vector<bool>& landlordFlags, const std::vector<int>& numbers,
                              const std::vector<bool>& winFlags, const std::vector<bool>& doubledFlags,
                              const std::vector<float>& coins, const DDZResultData& summary) = 0;
    virtual void onNotice(const std::string& text, int repeat) = 0;
    virtual void onPlayerOffline(unsigned char seat) = 0;
    virtual void onPlayerOnline(unsigned char seat) = 0;
    virtual void onReserved() = 0;
    virtual void showWarning(const std::string& text) = 0;
    virtual void showWarningAndExit(const std::string& text) = 0;
    virtual void selectCards(unsigned char seat, const std::vector<unsigned char>& cards) = 0;
    virtual void onHandSorted(unsigned char seat, const std::vector<unsigned char>& cards) = 0;
};
