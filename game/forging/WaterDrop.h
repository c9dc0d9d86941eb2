#pragma once
// One drop of the molten stream the pouring step spills from the bowl's lip. It falls as a small
// rigid body; its graphic, a soft disc turned to the camera, is what the water-drop camera draws into
// the combine target, where neighbouring discs merge into one liquid surface.
//
//   WaterDrop* drop = Instantiate(zone->waterDropTemplate.Get(), zone->waterDropParent.Get());
//   drop->ThisRb()->AddForce(kick, ForceMode::Impulse);
//   drop->InitializeWaterDrop();
//
// Contacts (delivered after the physics step): the bottom layer destroys the drop at once; the bowl
// never spreads it; the first contact with anything else spreads the graphic over
// waterSpreadTotalTime, after which the drop freezes in place (kinematic). Later contacts do nothing.

#include "engine/animation/AnimationCurve.h"
#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/math/MathTypes.h"

namespace hs {

class Collider;
class LayerManager;
class Rigidbody;

class WaterDrop final : public ComponentT<WaterDrop> {
 public:
  Ref<LayerManager> layerManager;   // taken at creation
  Ref<Transform> waterDropGraphic;  // scaled and turned to the camera
  RoutineHandle lookCameraRoutine;
  AnimationCurve scaleCurve = AnimationCurve::Linear(0.f, 0.f, 1.f, 1.f);
  float waterSpreadTotalTime = 1.f;  // seconds
  bool waterCollisionCompleted = false;
  RoutineHandle nowMoveRoutine, nowScaleRoutine;
  Vector2 graphicScaleForInitialRange{1.f, 1.f};  // min, max
  Vector2 graphicScaleForSpreadRange{1.f, 1.f};

  void Awake() override;
  void OnCollisionEnter(const Collision& collision) override;

  Rigidbody* ThisRb() const;
  Collider* ThisCol() const;

  // A random starting size, then faces the camera for ten seconds.
  void InitializeWaterDrop();
  // Eases the graphic to a uniform scale; the drop turns kinematic when it arrives.
  void SetGraphicScale(float targetScaleF, float totalTime);
  // Carries the drop to targetPos along animCurv, kinematic and without its collider.
  void MoveWaterDrop(Vector3 targetPos, float totalTime, const AnimationCurve& animCurv);

  // Takes the drop out of the physics world, its graphic left where it lies: Bullet removes its one
  // object and builds none. The body reads as kinematic from then on.
  void Retire();
  // In the physics world: a body and collider both switched on.
  bool IsSimulated() const;

  void VisitRefs(RefVisitor& v) override {
    v(layerManager, waterDropGraphic, lookCameraRoutine, nowMoveRoutine, nowScaleRoutine);
  }

 private:
  void StartLookCamera(float finishTime);
  Routine LookCameraRoutine(float finishTime);
  Routine ScaleRoutine(float targetScaleF, float totalTime);
  Routine MoveRoutine(Vector3 targetPos, float totalTime, AnimationCurve animCurv);
};

}  // namespace hs
