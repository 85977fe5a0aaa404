#pragma once
#include "NN/GrabTableRecords.h"

class YERoomInfo : public GrabRoomRecord {};
