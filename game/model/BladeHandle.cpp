/*
 * Drives a handle's material values, builds its model on demand and runs the coroutine that seats
 * it on a blade. The setters look the renderer up again on each call and do nothing when there is
 * none. A template given a builder by DeferModel keeps it until EnsureLoaded runs it, which clears
 * the deferral.
 */
#include "game/model/BladeHandle.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/math/Rotation.h"
#include "engine/render/MeshRenderer.h"
#include "engine/services/Platform.h"

namespace hs {
namespace {

void SetWhereDeclared(MeshRenderer* rend, const char* property, float value) {
  if (!rend) return;
  for (const std::shared_ptr<Material>& mat : rend->materials())
    if (mat->HasProperty(property)) mat->SetFloat(property, value);
}

}  // namespace

MeshRenderer* BladeHandle::MeshRend() const { return GetComponentInChildren<MeshRenderer>(true); }

float BladeHandle::ShiningPerone() const {
  MeshRenderer* rend = MeshRend();
  return rend && rend->material() ? rend->material()->GetFloat("_ShiningPerone") : 0.f;
}

void BladeHandle::SetShiningPerone(float value) {
  if (MeshRenderer* rend = MeshRend(); rend && rend->material())
    rend->material()->SetFloat("_ShiningPerone", value);
}

void BladeHandle::SetHeatingPerone(float value) { SetWhereDeclared(MeshRend(), "_HeatingPerone", value); }
void BladeHandle::SetGlowPerone(float value) { SetWhereDeclared(MeshRend(), "_GlowPerone", value); }

void BladeHandle::BakeBladeHandle() { transform()->SetPosition(Vector3(0.f)); }

void BladeHandle::DeferModel(std::function<void(BladeHandle&)> build) {
  deferredModel_ = std::make_shared<const std::function<void(BladeHandle&)>>(std::move(build));
}

void BladeHandle::EnsureLoaded() const {
  if (!deferredModel_) return;
  // The builder is moved out and the member cleared before the call, so a builder that reaches
  // EnsureLoaded again returns at once instead of recursing. The local pointer keeps the function
  // alive while it runs.
  const std::shared_ptr<const std::function<void(BladeHandle&)>> build = std::move(deferredModel_);
  deferredModel_.reset();
  // Building fills the template's model: it is const only to the callers who copy it.
  (*build)(const_cast<BladeHandle&>(*this));
}

Routine BladeHandle::MoveBladeHandleRoutine(Transform* targetParentTr, Vector3 targetLocalPos,
                                            Quaternion targetRot, float totalTime) {
  const Ref<Transform> tr(transform());
  tr->SetParent(targetParentTr, true);
  const Vector3 q0 = tr->localPosition();
  const Quaternion r0 = tr->localRotation();
  float elapsed = 0.f;
  // The reference is asked again after each wait, so the loop ends without a tick if the transform
  // is gone.
  while (Transform* t = tr.Get()) {
    elapsed += Time::deltaTime();
    // A duration of zero or less gives 2, which lands the handle on the first pass without
    // dividing. Otherwise 0.1 s of 0.4 s gives 0.25.
    const float progress = totalTime > 0.f ? elapsed / totalTime : 2.f;
    const float k = std::clamp(progress, 0.f, 1.f);
    t->SetLocalPosition(q0 + (targetLocalPos - q0) * k);
    t->SetLocalRotation(Nlerp(r0, targetRot, k));
    if (progress > 1.f) {
      Haptics::SelectionTick();
      co_return;
    }
    co_await NextFrame();
  }
}

}  // namespace hs
