#pragma once
// The sorting step: ore of the right colour goes into the bowl, the rest away.
// A fresh zone is made under its step plan's spawn point for every level; the stage runs
// StepRoutine on itself (so it outlives the zone's own objects) and waits for it.
//
// The ore list spawns the chosen ore's pieces through OreSpawn after removing the answer pieces of
// an earlier choice from nowOres:
//   zone->OreSpawn(chosenOre, true, 6, spawnPos);   // six pieces, 0.06 s apart

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/math/MathTypes.h"
#include "game/items/LevelType.h"
#include "game/model/Ore.h"

namespace hs {

class SortingZone final : public ComponentT<SortingZone> {
 public:
  static constexpr float kSpawnInterval = 0.06f;  // seconds between pieces
  static constexpr float kSpawnScaleMin = 1.6f;
  static constexpr float kSpawnScaleMax = 2.f;

  std::vector<Ref<Ore>> nowOres;  // every piece of the step, in spawn order
  RoutineHandle nowAnswerOreSpawnRoutine;

  // Once per level, after every zone was re-created.
  void InitializeZone();
  Routine StepRoutine(LevelType levelType);

  // Stops the previous spawn, then spawns `spawnCount` pieces of the template around `spawnPos`.
  void OreSpawn(Ore* oreToSpawn, bool isAnswer, int spawnCount, Vector3 spawnPos);
  // Pieces go round the spawn point at (+x, +z), (+x, -z), (-x, +z), (-x, -z), each at a random
  // scale, one every kSpawnInterval; the first in the call that starts the routine.
  Routine OreSpawnRoutine(Ref<Ore> oreToSpawn, bool isAnswer, int spawnCount, Vector3 spawnPos);

  void VisitRefs(RefVisitor& v) override { v(nowOres, nowAnswerOreSpawnRoutine); }
};

}  // namespace hs
