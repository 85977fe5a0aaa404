#pragma once
// Hands a game delegate one server message written as its plain text ("cmd@item&item...").
#include "common/CocosNet/CCMessage.h"
#include "common/CocosNet/INetDelegate.h"

#include <gtest/gtest.h>

#include <string>

inline ::testing::AssertionResult feedMessage(cocos2d::INetDelegate& delegate, const std::string& text)
{
    cocos2d::CCMessage message;
    if (!message.parse(text.c_str(), '@', '&'))
        return ::testing::AssertionFailure() << "no message: " << text;
    delegate.onMessageReceived(&message);
    return ::testing::AssertionSuccess();
}
