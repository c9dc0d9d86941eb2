#pragma once
// Every step zone's class, for the code that expands HS_STEP_ZONES.

#include "game/forging/BladeCoatingZone.h"
#include "game/forging/CarvingZone.h"
#include "game/forging/GrindingZone.h"
#include "game/forging/HandleMakingZone.h"
#include "game/forging/MeltingZone.h"
#include "game/forging/PinataWieldingZone.h"
#include "game/forging/PouringZone.h"
#include "game/forging/SortingZone.h"
#include "game/forging/StepZone.h"
#include "game/forging/SwordSelectZone.h"
#include "game/forging/WieldingZone.h"
