#pragma once
// The blade of a sword set: the piece the player sees change from step to step. Its look is carried
// by its own material instances: heat ("_HeatingPerone"), glow ("_GlowPerone") and, on materials
// flagged "_IsOreColor", the ore's metal colour. It carries the handle socket, the 2,000 surface
// points sampled by the bake, the water detectors the pouring step reads and the lumps the grinder
// knocks off.
//
//   blade->MakeBladeStatus(StepName::Grinding);          // shown from grinding on
//   blade->SetMetalColor(ore->SharedMetalColor());
//   blade->StartRoutine(blade->SetHeatingRoutine(0.f, 1.5f));
//   blade->EquipBladeHandleOnHere(handle, 0.4f);
//
// Frame: the long axis is +x with the base at x = -2.4, width along z, thickness along y with the
// upper face at y > 0. Routines that move the blade run on the blade itself.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/math/Color.h"
#include "engine/math/MathTypes.h"
#include "game/common/StepName.h"

namespace hs {

class BladeAura;
class BladeDirtyObject;
class BladeHandle;
class MeshCollider;
class MeshRenderer;
class ResourceManager;
class WaterDetector;

// What the bake leaves on a blade besides its collider.
struct BladeBakeData {
  std::vector<Vector3> randomPosOnBlade;  // mesh coordinates
  Vector3 handlePointLocalPosition{0.f};
  Vector3 handlePointLocalEuler{0.f};
};

class Blade final : public ComponentT<Blade> {
 public:
  static constexpr int kRandomPointCount = 2000;
  static constexpr Vector3 kHandlePointLocalPosition{-2.3993f, 0.f, 0.f};
  static constexpr Vector3 kHandlePointLocalEuler{90.f, 90.f, 0.f};

  Ref<ResourceManager> resourceManager;  // taken at creation
  Ref<MeshRenderer> meshRend;
  Ref<Transform> bladeHandlePoint;
  std::vector<Vector3> randomPosOnBlade;
  Ref<Transform> waterDetectorParent;
  Ref<Transform> bladeDirtyObjsParent;
  std::vector<Ref<WaterDetector>> waterDetectors;
  std::vector<Ref<BladeDirtyObject>> dirtyObjects;
  Ref<BladeHandle> equippedBladeHandle;

  void Awake() override;

  MeshCollider* ThisCol() const;
  // Shares of detectors reporting water and of lumps knocked off; 0 with none.
  float WaterFilledPerone() const;
  bool IsWaterAllFilled() const { return WaterFilledPerone() >= 0.95f; }
  float DirtyObjectPerone() const;
  bool DirtyObjectsClear() const { return DirtyObjectPerone() >= 0.96f; }

  // Read from the first material; written on every material.
  float MetalHeatingPerone() const;
  void SetMetalHeatingPerone(float value);
  float MetalGlowPerone() const;
  void SetMetalGlowPerone(float value);
  // The first "_IsOreColor" material's main colour (the first material's when none is flagged);
  // written only on the flagged materials.
  Color MetalColor() const;
  void SetMetalColor(const Color& color);

  // Content preparation: renderer, mesh collider, handle point and the surface points.
  void BakeBlade();
  // The same pieces with the points and handle pose a bake stored, for play.
  void LoadBakedBlade(const BladeBakeData& baked);
  BladeBakeData BakedData() const;
  // Area-weighted uniform points on the drawn mesh, in mesh coordinates.
  std::vector<Vector3> GetRandomPointsOnBlade(int pointCount) const;

  // Called by the pouring step (100 and 150); each holder starts inactive.
  void MakeWaterDetectors(int waterDetectorsSpawnCount);
  void MakeDirtyObjects(int dirtyObjectCount);

  void InitializeBlade();  // level start: cold, no glow, handle point reset, hidden
  void MakeBladeStatus(StepName stepName);
  void SetBladeSettings(bool showSword);  // renderer and collider on or off

  Routine SetBladeAndDirtyObjectsHeatingPerone(float totalTime);
  Routine SetHeatingRoutine(float targetF, float totalTime);
  Routine MoveBlade(Vector3 targetPos, float speed);
  // The rotation is always local; isLocalSpace chooses the space of the position only.
  Routine MoveBlade(Vector3 targetPos, Quaternion targetRot, float speed, bool isLocalSpace);

  BladeAura* GetBladeAura() const;  // the first among the children
  void AddBladeAura(const Color& color);

  // Retires the fitted handle (inactive, under the level's leftovers), seats the new one on the
  // handle point over totalTime, then sparks and shakes the camera.
  void EquipBladeHandleOnHere(BladeHandle* bladeHandle, float totalTime);

  void VisitRefs(RefVisitor& v) override {
    v(resourceManager, meshRend, bladeHandlePoint, waterDetectorParent, bladeDirtyObjsParent, waterDetectors,
      dirtyObjects, equippedBladeHandle);
  }

 private:
  void AssemblePieces();
  Transform* NewHolder(Ref<Transform>& holder, const char* name);
  // A random surface point on the upper face (y > 0); gives up after many misses with an error.
  const Vector3* RandomUpperPoint() const;
  Routine EquipCompleteRoutine(float delay);
};

}  // namespace hs
