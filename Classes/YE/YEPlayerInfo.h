#pragma once
#include "NN/GrabTableRecords.h"

// A San Gong seat: three cards.
class YEPlayerInfo : public GrabSeatRecord<3> {};
