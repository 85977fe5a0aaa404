#pragma once
#include "common/GrabTable/GrabSceneCallback.h"

// What the Niu Niu delegate tells its table scene.
class INNUISceneCallback : public GrabSceneCallback {
protected:
    ~INNUISceneCallback() = default;
};
