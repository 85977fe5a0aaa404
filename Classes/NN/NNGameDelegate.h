#pragma once
#include "common/GrabTable/GrabGameDelegate.h"
#include "NN/INNUISceneCallback.h"
#include "NN/NNPlayerInfo.h"
#include "NN/NNRoomInfo.h"

// The Niu Niu connection's delegate.
class NNGameDelegate : public GrabGameDelegate<NNPlayerInfo, NNRoomInfo, INNUISceneCallback> {
public:
    using GrabGameDelegate::GrabGameDelegate;
};
