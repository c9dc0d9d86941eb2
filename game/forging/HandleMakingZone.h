#pragma once
// The handle making step: the cooled blade is stood upright and fitted with a handle. On a standard
// stage the player picks one from the handle list (each pick is fitted at once by the list, the
// previous handle retired) and goes on with Next; on special and bonus stages the sword set's
// paired handle is fitted automatically. Either way the finished-sword performance closes it.
//
//   co_await zone->StepRoutine({.levelType = LevelType::SpecialStage});   // the stage awaits it
//
// A fresh zone is made under its step plan's spawn point for every level; the step routine belongs
// to the zone, which stays until the next level build.

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/math/MathTypes.h"
#include "game/effects/ParticleManager.h"
#include "game/forging/StepZone.h"
#include "game/items/LevelType.h"

namespace hs {

class BladeHandle;
class ResourceManager;
class LevelStage;

class HandleMakingZone final : public ComponentT<HandleMakingZone, StepZone> {
 public:
  static constexpr float kHandleDropBelow = 4.f;  // an auto-fitted handle rises this far into place
  static constexpr float kAutoFitSeconds = 1.f;
  static constexpr float kCoolingSeconds = 1.5f;
  // The blade is stood up, turned to kStandUpDegrees (Euler); speed 1 takes a second.
  static constexpr Vector3 kStandUpDegrees{0.f, 0.f, 90.f};
  static constexpr float kStandUpSpeed = 1.f;
  static constexpr float kClosingSeconds = 1.f;  // the finished sword shown after its last burst

  Ref<ResourceManager> resourceManager;  // taken at creation
  Ref<LevelStage> stageManager;

  void Awake() override;
  // Once per level, after every zone was re-created.
  void InitializeZone() override;
  StepName stepName() const override { return StepName::HandleMaking; }
  Routine StepRoutine(StepContext context) override;
  // Fits a copy of `bladeHandleTemplate` to the working blade, rising from below over a second.
  void EquipAuto(const BladeHandle* bladeHandleTemplate);
  // The gathering burst, the sword's glow-up and the completion burst.
  Routine WhenHandleMakingOverRoutine();

  void VisitRefs(RefVisitor& v) override { v(resourceManager, stageManager); }

 private:
  // The standard stage's choice: the handle list opened until Next.
  Routine ChooseHandleRoutine();
  // Every tool shrinks away; at the step's start the rig is also set down at the zone at once.
  void PutToolsAway(bool placeAtZone);
  void PlayParticleAtBlade(ParticleTypeName particleTypeName);
};

}  // namespace hs
