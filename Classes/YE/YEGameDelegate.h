#pragma once
#include "common/GrabTable/GrabGameDelegate.h"
#include "YE/IYEUISceneCallback.h"
#include "YE/YEPlayerInfo.h"
#include "YE/YERoomInfo.h"

// The San Gong connection's delegate.
class YEGameDelegate : public GrabGameDelegate<YEPlayerInfo, YERoomInfo, IYEUISceneCallback> {
public:
    using GrabGameDelegate::GrabGameDelegate;
};
