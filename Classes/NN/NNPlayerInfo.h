#pragma once
#include "NN/GrabTableRecords.h"

// A Niu Niu seat: five cards.
class NNPlayerInfo : public GrabSeatRecord<5> {};
