#pragma once

// Layouts, their timelines and armatures.
#include "editor/ActionTimeline.h"
#include "editor/Armature.h"
#include "editor/ArmatureDataManager.h"
#include "editor/CSLoader.h"
