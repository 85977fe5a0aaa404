#pragma once
#include "common/GrabTable/GrabTableRecords.h"

// A San Gong seat: three cards.
class YEPlayerInfo : public GrabSeatRecord<3> {};
