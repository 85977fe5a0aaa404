#pragma once
#include "common/GrabTable/GrabSeatNode.h"

// A Niu Niu seat.
class NNUIPlayerNode : public GrabSeatNode {
public:
    static NNUIPlayerNode* create();
    NNUIPlayerNode();
};
