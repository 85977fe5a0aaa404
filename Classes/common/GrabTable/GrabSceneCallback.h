/*
 * Lets the sender report table events without knowing any scene node: the calls return nothing and
 * most pass no more than a seat, a countdown or a text, so the receiver looks up names, cards and
 * gold in the records.
 */
#pragma once
// What the grab-the-banker delegates tell their table scene, in this order.  Seats are server
// seats 0 to 4.
#include <string>
#include <vector>

class GrabSceneCallback {
public:
    virtual void onLogin() = 0;
    virtual void onTableState() = 0;
    virtual void onSeatStatus() = 0;
    virtual void onGrabTurn(float countdown, int seat) = 0;
    virtual void onGrabAnswer(int seat, bool grabbed) = 0;
    virtual void onBankerChosen(float countdown) = 0;
    virtual void onBetPlaced(int seat) = 0;
    virtual void onDeal() = 0;
    virtual void onShowTurn(float countdown) = 0;
    virtual void onHandShown(int seat) = 0;
    virtual void onGameResult(std::vector<int> seatid, std::vector<std::string> nickName, std::vector<bool> isZhuang,
                              std::vector<float> dizhu, std::vector<float> WinCoin, std::vector<bool> isWin,
                              std::vector<int> Paixing) = 0;
    virtual void onRegroup() = 0;
    virtual void onPlayerOffline(int seat) = 0;
    virtual void onPlayerOnline(int seat) = 0;
    virtual void onReserved() = 0;
    virtual void onGoldUpdate() = 0;
    virtual void onNotice(const std::string& text, int count) = 0;
    virtual void onTableRestore() = 0;
    virtual void showWarning(const std::string& text, bool exitAfter) = 0;
    virtual void onOwnCards() = 0;

protected:
    // Protected and not virtual, so a receiver cannot be deleted through a pointer to this
    // interface; whoever owns the concrete object destroys it.
    ~GrabSceneCallback() = default;
};
