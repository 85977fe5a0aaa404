#pragma once
// The Zha Jin Hua result panel: ids, win or lose pictures and amounts; lists after 0.6 s.
#include "common/CardTable/CardTableResultLayer.h"

class JHUIResultLayer : public CardTableResultLayer {
public:
    static JHUIResultLayer* create();
    JHUIResultLayer();
};
