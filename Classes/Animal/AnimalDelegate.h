#pragma once
// The Animal game's end of the game-server connection.
#include "Animal/AnimalData.h"
#include "Animal/IAnimalSceneCallback.h"
#include "common/Wheel/WheelDelegate.h"

namespace Animal {

class AnimalDelegate : public wheel::WheelDelegate<AnimalData, IAnimalSceneCallback, kAreas> {
public:
    explicit AnimalDelegate(IAnimalSceneCallback* scene) : WheelDelegate(scene) {}

private:
    void readLoginExtras(cocos2d::CCMessage* message) override
    {
        getData().setStartGold(oneplayer::itemDouble(message, 1));
    }
};

} // namespace Animal
