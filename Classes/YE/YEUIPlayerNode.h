#pragma once
#include "common/GrabTable/GrabSeatNode.h"

// A San Gong seat.
class YEUIPlayerNode : public GrabSeatNode {
public:
    static YEUIPlayerNode* create();
    YEUIPlayerNode();
};
