#pragma once
#include "common/GrabTable/GrabSceneCallback.h"

// What the San Gong delegate tells its table scene.
class IYEUISceneCallback : public GrabSceneCallback {
protected:
    ~IYEUISceneCallback() = default;
};
