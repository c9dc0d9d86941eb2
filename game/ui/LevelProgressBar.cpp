/*
 * Tracks the position in a repeating cycle of level slots and repaints all the slots when it is
 * set. The given index is wrapped to a slot first, then each slot gets its status by comparing its
 * place in the list with the current one, and the status picks the sprites.
 */
#include "game/ui/LevelProgressBar.h"

#include "engine/core/Scene.h"
#include "game/common/Singleton.h"

namespace hs {

// The empty check comes first because there is nothing to wrap into without slots. With 5 slots, 7
// leads to slot 2 and -1 to slot 4.
LevelProgressPlan* LevelProgressBar::GetLevelProgressPlan(int levelProgressBarIndex) {
  if (levelProgressPlans.empty()) return nullptr;
  return &levelProgressPlans[static_cast<size_t>(WrapIndex(levelProgressBarIndex, SlotCount()))];
}

void LevelProgressBar::SetLevelProgressPlan(int levelProgressBarIndex) {
  if (levelProgressPlans.empty()) return;
  const int now = WrapIndex(levelProgressBarIndex, SlotCount());
  nowIndex_ = now;
  for (int j = 0; j < SlotCount(); ++j) {
    LevelProgressPlan& plan = levelProgressPlans[static_cast<size_t>(j)];
    plan.SetStatus(j < now    ? LevelProgressStatus::CompletedAlready
                   : j == now ? LevelProgressStatus::NowTarget
                              : LevelProgressStatus::NotCompletedYet);
    ShowStatus(plan);
  }
}

void LevelProgressBar::ShowStatus(const LevelProgressPlan& plan) const {
  Image* level = plan.levelImg.Get();
  Image* mark = plan.markBackground.Get();
  switch (plan.status) {
    case LevelProgressStatus::NotCompletedYet:
      if (level) level->sprite = spr_notCompletedAlready;
      if (mark) mark->sprite = spr_markNotCompletedYet;
      break;
    case LevelProgressStatus::CompletedAlready:
      if (level) level->sprite = spr_completedAlready;
      if (mark) mark->sprite = spr_markCompletedAlready;
      break;
    // Only the level image changes here; the mark keeps the sprite it already had.
    case LevelProgressStatus::NowTarget:
      if (level) level->sprite = spr_nowTarget;
      break;
  }
}

LevelType LevelProgressBar::SlotLevelType(int index) {
  const LevelProgressPlan* plan = GetLevelProgressPlan(index);
  return plan ? plan->levelType : LevelType::StandardStage;
}

LevelProgressPlan* LevelProgressBar::nowLevelProgressPlan() {
  // No slot is current before the first marking, and the range check covers a slot list that has
  // become shorter since.
  if (!nowIndex_ || *nowIndex_ >= SlotCount()) return nullptr;
  return &levelProgressPlans[static_cast<size_t>(*nowIndex_)];
}

LevelProgressBar* HudLevelProgressBar() {
  return FindSingleton<LevelProgressBar>({.includeInactive = true, .missingLine = nullptr});
}

}  // namespace hs
