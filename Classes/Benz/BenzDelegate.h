#pragma once
// The Benz game's end of the game-server connection.
#include "Benz/BenzData.h"
#include "Benz/IBenzSceneCallback.h"
#include "common/Wheel/WheelDelegate.h"

namespace Benz {

using BenzDelegate = wheel::WheelDelegate<BenzData, IBenzSceneCallback, kAreas>;

} // namespace Benz
