#pragma once
#include <string>
#include <vector>

// What the Zha Jin Hua delegate tells its table, in slot order.
class IJHUISceneCallback {
public:
    virtual ~IJHUISceneCallback() = default;
    virtual void onLogin() = 0;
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
    virtual void onPlayerOffline(int seat) = 0;
    virtual void onPlayerOnline(int seat) = 0;
    virtual void onShowAllHands() = 0;
    virtual void onNotice(const std::string& text, int count) = 0;
    virtual void onRestoreHand() = 0;
    virtual void showWarning(const std::string& text, bool leave) = 0;
    virtual void onOwnCards() = 0;
};
