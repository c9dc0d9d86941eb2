#include "game/ui/LevelProgressBar.h"

#include "engine/core/Scene.h"

namespace hs {

LevelProgressPlan* LevelProgressBar::GetLevelProgressPlan(int levelProgressBarIndex) {
  if (levelProgressPlans.empty()) return nullptr;
  return &levelProgressPlans[static_cast<size_t>(WrapIndex(levelProgressBarIndex, SlotCount()))];
}

void LevelProgressBar::SetLevelProgressPlan(int levelProgressBarIndex) {
  if (levelProgressPlans.empty()) return;
  const int now = WrapIndex(levelProgressBarIndex, SlotCount());
  nowIndex_ = now;
  for (int j = 0; j < SlotCount(); ++j)
    levelProgressPlans[static_cast<size_t>(j)].SetStatus(j < now    ? LevelProgressStatus::CompletedAlready
                                                         : j == now ? LevelProgressStatus::NowTarget
                                                                    : LevelProgressStatus::NotCompletedYet);
}

LevelProgressPlan* LevelProgressBar::nowLevelProgressPlan() {
  if (!nowIndex_ || *nowIndex_ >= SlotCount()) return nullptr;
  return &levelProgressPlans[static_cast<size_t>(*nowIndex_)];
}

LevelProgressBar* HudLevelProgressBar() {
  static Ref<LevelProgressBar> cache;
  if (LevelProgressBar* live = cache.Get()) return live;
  Scene* scene = Scene::Active();
  cache = scene ? scene->FindObjectOfType<LevelProgressBar>(true) : nullptr;
  return cache.Get();
}

}  // namespace hs
