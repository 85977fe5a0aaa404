#pragma once
#include <string>

// The player's coins and win at the fishing table.
class FISHPlayerInfo {
public:
    virtual ~FISHPlayerInfo() = default;

    virtual float getCoin() const { return coin; }
    virtual void setCoin(float value) { coin = value; }
    virtual float getWin() const { return win; }
    virtual void setWin(float value) { win = value; }
    virtual std::string getLoginText() const { return loginText; }
    virtual void setLoginText(std::string value) { loginText = std::move(value); }
    virtual std::string getExtraText() const { return extraText; }
    virtual void setExtraText(std::string value) { extraText = std::move(value); }

private:
    float coin = 0.0f;
    float win = 0.0f;
    std::string loginText;
    std::string extraText;
};
