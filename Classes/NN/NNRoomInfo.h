/*
 * Names the shared grab-table room record for Niu Niu, adding nothing.
 */
#pragma once
#include "common/GrabTable/GrabTableRecords.h"

class NNRoomInfo : public GrabRoomRecord {};
