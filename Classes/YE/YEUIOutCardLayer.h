#pragma once
#include "common/GrabTable/GrabDealLayer.h"

// The San Gong dealing layer.
class YEUIOutCardLayer : public GrabDealLayer {
public:
    static YEUIOutCardLayer* create();
    YEUIOutCardLayer() : GrabDealLayer(kGrabDealTiming, "Sound/yeyeye/ye_outCard.mp3") {}
};
