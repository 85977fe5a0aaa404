#pragma once
#include "common/RecordProperty.h"

// The player's coins and win at the fishing table.
class FISHPlayerInfo {
public:
    virtual ~FISHPlayerInfo() = default;

    RECORD_PROPERTY(float, coin, Coin, 0.0f)
    RECORD_PROPERTY(float, win, Win, 0.0f)
    RECORD_TEXT_PROPERTY(loginText, LoginText, "")
    RECORD_TEXT_PROPERTY(extraText, ExtraText, "")
};
