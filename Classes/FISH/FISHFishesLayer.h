#pragma once
// Every fish of the sea: ids, the registry of living fish, spawning by weighted kinds, the seven
// shoal formations, and removal with or without the death animation.
#include "2d/Layer.h"
#include "math/Vec2.h"

#include <vector>

namespace cocos2d {
class FiniteTimeAction;
}

class FISHFishes;
class FISHDieFishLayer;

class FISHFishesLayer : public cocos2d::Layer {
public:
    static constexpr int kFormations = 7;
    static constexpr float kSpawnInterval = 0.6f;

    static FISHFishesLayer* create();
    bool init() override;

    void startSpawn();
    void stopSpawn();
    void spawnFish(float dt);
    void spawnLineGroup();
    void spawnFanGroup();

    FISHFishes* addFish(int kind);
    FISHFishes* findFish(int id) const;
    // The position of a fish drawn at random; false when there is none.
    bool getRandomFishPos(cocos2d::Vec2& position) const;
    void removeBeCatchedFish(FISHFishes* fish);
    void removeFish(FISHFishes* fish);
    void removeAllFishes();

    // Starts the next formation and returns its duration in seconds.
    float nextShoal();
    float startShoal(int number);
    float shoalTwoRings();
    float shoalEscortedGiant();
    float shoalPartingRows();
    float shoalThreeBands();
    float shoalGiantWaves();
    float shoalWhirlpoolRings();
    float shoalSpiralBursts();
    void emitSpiral();

    const std::vector<FISHFishes*>& getFishes() const { return fishes; }
    int getNextId() const { return nextId; }
    int getShoalIndex() const { return shoalIndex; }
    void setShoalIndex(int index) { shoalIndex = index; }
    FISHDieFishLayer* getDieLayer() const { return dieLayer; }

private:
    void forget(FISHFishes* fish);
    cocos2d::FiniteTimeAction* removalOf(FISHFishes* fish);

    int spiralCount = 0;
    int spiralWave = 0;
    FISHDieFishLayer* dieLayer = nullptr;
    int totalWeight = 0;
    std::vector<FISHFishes*> fishes;
    int nextId = 1;
    int shoalIndex = 0;
};
