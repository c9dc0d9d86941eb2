#pragma once
// The repeating cycle of level slots and where the player stands in it.
//
//   LevelProgressBar* bar = HudLevelProgressBar();
//   bar->SetLevelProgressPlan(7);                       // with 5 slots: slots 0-1 done, 2 current
//   LevelType type = bar->nowLevelProgressPlan()->levelType;
//
// The slots come from the content's level cycle; the number of slots is the N by which the stored
// progress index is reduced. Marking happens when a mission is chosen (MissionManager); the stage
// reads the current slot's level type. Each slot shows its status through the bar's sprites: its
// image (done, to come, current) and, where it has one, its mark's background (done, to come).

#include <memory>
#include <optional>
#include <vector>

#include "engine/canvas/Image.h"
#include "engine/core/Component.h"
#include "game/items/LevelCycle.h"
#include "game/items/LevelType.h"

namespace hs {

enum class LevelProgressStatus : int32_t { NotCompletedYet = 0, CompletedAlready = 1, NowTarget = 2 };

struct LevelProgressPlan {
  int index = 0;  // the slot's own number, for display
  LevelType levelType = LevelType::StandardStage;
  bool useAfterPopUp_giftBox = false;  // the gift-box pop-up follows this level
  LevelProgressStatus status = LevelProgressStatus::NotCompletedYet;
  Ref<Image> levelImg{};        // may be absent
  Ref<Image> markBackground{};  // may be absent

  void SetStatus(LevelProgressStatus s) { status = s; }
  void VisitRefs(RefVisitor& v) { v(levelImg, markBackground); }
};

class LevelProgressBar final : public ComponentT<LevelProgressBar, LevelCycle> {
 public:
  std::vector<LevelProgressPlan> levelProgressPlans;  // content, in display order
  std::shared_ptr<const Sprite> spr_completedAlready;
  std::shared_ptr<const Sprite> spr_notCompletedAlready;  // slots not completed yet
  std::shared_ptr<const Sprite> spr_nowTarget;
  std::shared_ptr<const Sprite> spr_markCompletedAlready;
  std::shared_ptr<const Sprite> spr_markNotCompletedYet;

  int SlotCount() const override { return static_cast<int>(levelProgressPlans.size()); }
  // Slot `index` of the cycle (wrapping, negatives too); nullptr when there are no slots.
  LevelProgressPlan* GetLevelProgressPlan(int levelProgressBarIndex);
  LevelType SlotLevelType(int index) override;
  // Makes the wrapped slot current: earlier slots completed, later ones not yet.
  void SetLevelProgressPlan(int levelProgressBarIndex) override;
  LevelProgressPlan* nowLevelProgressPlan();

  void VisitRefs(RefVisitor& v) override { v(levelProgressPlans); }

 private:
  // The slot's images take the sprites of its status; absent images are skipped.
  void ShowStatus(const LevelProgressPlan& plan) const;

  std::optional<int> nowIndex_;
};

// The HUD's level-cycle bar: the first one in the active scene, inactive ones included. nullptr
// (and the cycle counts as 0 slots) when the scene has none.
LevelProgressBar* HudLevelProgressBar();

}  // namespace hs
