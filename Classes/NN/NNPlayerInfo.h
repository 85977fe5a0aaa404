#pragma once
#include "common/GrabTable/GrabTableRecords.h"

// A Niu Niu seat: five cards.
class NNPlayerInfo : public GrabSeatRecord<5> {};
