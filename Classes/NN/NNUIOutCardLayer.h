#pragma once
#include "common/GrabTable/GrabDealLayer.h"

// The Niu Niu dealing layer.
class NNUIOutCardLayer : public GrabDealLayer {
public:
    static NNUIOutCardLayer* create();
    NNUIOutCardLayer() : GrabDealLayer(kGrabDealTiming, "Sound/niuniu/nn_outCard.mp3") {}
};
