#pragma once
#include "common/Wheel/IWheelSceneCallback.h"

namespace Benz {

using IBenzSceneCallback = wheel::IWheelSceneCallback;

} // namespace Benz
