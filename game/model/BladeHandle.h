#pragma once
// The component on every handle item: its shine when fitted, and the move that seats it on a
// blade's handle point.
//
//   handle->StartRoutine(handle->MoveBladeHandleRoutine(blade->bladeHandlePoint.Get(), {0, 0, 0},
//                                                        kIdentityRotation, 0.4f));
//
// Frame: the origin is at the guard and the grip runs down -y, so seating it on the handle point
// at the local origin with no rotation puts the grip below the blade's base.

#include <functional>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/math/MathTypes.h"

namespace hs {

class MeshRenderer;

class BladeHandle final : public ComponentT<BladeHandle> {
 public:
  // The first mesh renderer on the object or its children, active or not.
  MeshRenderer* MeshRend() const;
  // "_ShiningPerone" of the renderer's first material instance.
  float ShiningPerone() const;
  void SetShiningPerone(float value);
  // Written only on the renderer's materials that have the property.
  void SetHeatingPerone(float value);
  void SetGlowPerone(float value);

  void BakeBladeHandle();  // content preparation: the handle at the world origin
  // Play leaves a template's model (mesh and renderer) to the first EnsureLoaded, so start-up
  // builds none; whatever copies a handle template calls EnsureLoaded first.
  void DeferModel(std::function<void(BladeHandle&)> build);
  // Builds a deferred model once; nothing to do otherwise. Const like SwordSet::EnsureLoaded:
  // templates are held as const.
  void EnsureLoaded() const;
  bool IsModelDeferred() const { return deferredModel_ != nullptr; }
  void InitializeBladeHandle() { SetShiningPerone(0.f); }

  // Re-parents the handle under targetParentTr keeping its world placement, then eases its local
  // pose to the target over totalTime; a haptic tick when it lands.
  Routine MoveBladeHandleRoutine(Transform* targetParentTr, Vector3 targetLocalPos, Quaternion targetRot,
                                 float totalTime);

 private:
  mutable std::shared_ptr<const std::function<void(BladeHandle&)>> deferredModel_;
};

}  // namespace hs
