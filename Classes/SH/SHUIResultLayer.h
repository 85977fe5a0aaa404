#pragma once
// The show-hand result list: ids, win or lose pictures, row numbers and amounts; lists after 0.8 s.
#include "common/CardTable/CardTableResultLayer.h"

class SHUIResultLayer : public CardTableResultLayer {
public:
    static SHUIResultLayer* create();
    SHUIResultLayer();
};
