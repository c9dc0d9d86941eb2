#include "game/forging/SortingZone.h"

#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Random.h"
#include "game/flow/StageManager.h"
#include "game/forging/StepNotBuilt.h"

namespace hs {
namespace {

constexpr Vector3 kSpawnOffsets[] = {
    {0.2f, 0.f, 0.2f}, {0.2f, 0.f, -0.2f}, {-0.2f, 0.f, 0.2f}, {-0.2f, 0.f, -0.2f}};

}  // namespace

void SortingZone::InitializeZone() {}

Routine SortingZone::StepRoutine(LevelType /*levelType*/) {
  WarnStepNotBuilt(StepName::Sorting);
  co_return;
}

void SortingZone::OreSpawn(Ore* oreToSpawn, bool isAnswer, int spawnCount, Vector3 spawnPos) {
  StopRoutine(nowAnswerOreSpawnRoutine);
  nowAnswerOreSpawnRoutine = StartRoutine(OreSpawnRoutine(oreToSpawn, isAnswer, spawnCount, spawnPos));
}

Routine SortingZone::OreSpawnRoutine(Ref<Ore> oreToSpawn, bool isAnswer, int spawnCount, Vector3 spawnPos) {
  // Runs on this zone, so `this` is alive at every resume; the template is re-read each time.
  for (int i = 0; i < spawnCount; ++i) {
    const Ore* original = oreToSpawn.Get();
    if (!original) co_return;
    const StageManager* stage = StageManager::Instance();
    Ore* piece = Instantiate(original, stage ? stage->stageEnv.Get() : nullptr);
    const float s = Random::Range(kSpawnScaleMin, kSpawnScaleMax);
    piece->transform()->SetLocalScale(Vector3(s));
    piece->transform()->SetPosition(spawnPos + kSpawnOffsets[i % 4]);
    piece->isAnswer = isAnswer;
    piece->initialScale = Vector3(s);
    piece->gameObject()->SetActive(true);  // catalogue templates are kept inactive
    nowOres.push_back(piece);
    co_await WaitSeconds(kSpawnInterval);
  }
}

}  // namespace hs
