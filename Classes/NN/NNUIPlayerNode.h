#pragma once
#include "NN/GrabSeatNode.h"

// A Niu Niu seat.
class NNUIPlayerNode : public GrabSeatNode {
public:
    static NNUIPlayerNode* create();
    NNUIPlayerNode();
};
