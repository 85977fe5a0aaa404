#pragma once
#include "NN/GrabTableRecords.h"

class NNRoomInfo : public GrabRoomRecord {};
