/*
 * Gives the San Gong room its own type, with nothing added to GrabRoomRecord.
 */
#pragma once
#include "common/GrabTable/GrabTableRecords.h"

class YERoomInfo : public GrabRoomRecord {};
