#pragma once
#include "common/GrabTable/GrabResultLayer.h"
#include "NN/INNUISceneCallback.h"

// The Niu Niu result panel: fixed type names, an empty flag for a row that did not win.
class NNUIResultLayer : public GrabResultLayer {
public:
    static NNUIResultLayer* create();
    NNUIResultLayer();
    void setCallback(INNUISceneCallback* sceneCallback) { GrabResultLayer::setCallback(sceneCallback); }
};
