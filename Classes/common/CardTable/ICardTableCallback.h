#pragma once
#include <string>

// What every five-seat card table's delegate tells its table alike; each game's callback adds
// the calls of its own hand.
class ICardTableCallback {
public:
    virtual ~ICardTableCallback() = default;
    virtual void onLogin() = 0;
    virtual void onPlayerOffline(int seat) = 0;
    virtual void onPlayerOnline(int seat) = 0;
    virtual void onNotice(const std::string& text, int count) = 0;
    virtual void showWarning(const std::string& text, bool leave) = 0;
};
