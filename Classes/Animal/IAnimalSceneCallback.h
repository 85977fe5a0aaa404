#pragma once
#include "common/Wheel/IWheelSceneCallback.h"

namespace Animal {

using IAnimalSceneCallback = wheel::IWheelSceneCallback;

} // namespace Animal
