#pragma once
// The grinding step: the red-hot blade lies under the grinder on the tool rig. A drag steers the
// grinder over the blade (kept within the blade's bounds widened by forgiveBoundaryLength); while
// the finger is down the grinder sinks, tilts, spins and sparks, and every lump under it loses
// grinding life by the frame time until it is knocked off. At 96 % knocked off the grinder lifts
// away and the blade and the loose lumps cool; then the loose lumps settle and the step ends.
//
//   co_await zone->StepRoutine();   // the stage awaits it
//
// A fresh zone is made under its step plan's spawn point for every level; the step routine belongs
// to the zone, which stays until the next level build. Touch is read once per frame in the
// routine, after Update, in the order: clean, pressed, held, released, none.

#include <cstddef>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/math/MathTypes.h"
#include "engine/physics/Layers.h"
#include "game/forging/AnchoredDrag.h"
#include "game/forging/StepZone.h"

namespace hs {

class Blade;
class GameObject;
class ParticleSystem;
class LevelStage;
class ToolsParent;

class GrindingZone final : public ComponentT<GrindingZone, StepZone> {
 public:
  // The blade's move under the grinder, turned to kBladeTurnDegrees (Euler); speed 1 takes a second.
  static constexpr Vector3 kBladeTurnDegrees{0.f, 90.f, 0.f};
  static constexpr float kBladeMoveSpeed = 1.f;
  // The grinder tool's special objects: the spinning disc and the one that holds the sparks.
  static constexpr size_t kDiscSlot = 0;
  static constexpr size_t kSparkSlot = 1;
  static constexpr float kBladeSparkRadius = 0.45f;  // the sparks show over any part of the blade
  static constexpr float kGrindRadius = 0.4f;        // what the disc wears down
  static constexpr float kDiscSpinDegreesPerSecond = 2000.f;
  static constexpr float kTiltFraction = 0.25f;  // of the remaining turn, every frame
  static constexpr float kLiftAwayHeight = 8.f;
  static constexpr float kCoolingSeconds = 1.5f;
  // How far under a loose lump's centre the step's end looks for what it lies on.
  static constexpr float kLumpSupportReach = 0.1f;

  Ref<LevelStage> stageManager;  // taken at creation
  AnchoredDrag drag;
  // Content.
  Vector2 toolsParentHeightRange{0.f, 1.f};  // rig height: x while grinding, y while hovering
  Vector2 toolsParentRotRangeX{0.f, 20.f};   // grinder tilt about x, degrees: x at rest, y grinding
  float forgiveBoundaryLength = 0.5f;        // how far past the blade's bounds the grinder may go

  float HeightMin() const { return toolsParentHeightRange.x; }
  float HeightMax() const { return toolsParentHeightRange.y; }
  Quaternion RotMin() const;
  Quaternion RotMax() const;

  void Awake() override;
  void InitializeZone() override {}
  StepName stepName() const override { return StepName::Grinding; }
  Routine StepRoutine(StepContext context) override;
  // Where the grinder starts, over the blade's middle.
  Vector3 GrinderStart(const Blade& blade) const;

  // The step's last act: no loose lump is simulated past it. One lying on the bench or the mold
  // settles where it is; one on the blade, which stands up next and would leave it hanging in the
  // air, or one still in flight is put away with the crust.
  static void SettleLooseLumps(const Blade& blade);

  void VisitRefs(RefVisitor& v) override { v(stageManager); }

 private:
  struct UnderDisc {
    bool anything = false;  // the blade, a lump or any other collider
    bool blade = false;     // the blade being ground
  };
  // One frame of held grinding: steer, tilt, spin, sparks and wear.
  void Grind(ToolsParent& rig, Blade& blade);
  // Wears down the lumps under the disc and says what lies under it.
  UnderDisc WearLumpsUnder(const Vector3& discPos, const Blade& blade) const;
  // Whether a sphere cast straight down from the disc meets `target`.
  static bool SweepMeets(const Vector3& discPos, float radius, LayerMask layers, const GameObject& target);
  // The layers of the blade and of its lumps, on it or knocked off: all the disc can wear.
  static LayerMask CrustLayers(const Blade& blade);
  static ParticleSystem* Sparks(const ToolsParent& rig);

  LayerMask crustLayers_ = 0;  // taken when the grinder comes down
};

}  // namespace hs
