/*
 * Sets up an ore piece for physics and runs its timed changes: the flight to the bowl, heating and
 * melting. The routines add up frame time and end on the first frame past their total, so a
 * clamped value has reached its target by then. The flight takes the piece out of physics through
 * SetPhysics and hands it back on landing.
 */
#include "game/model/Ore.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/math/Rotation.h"
#include "engine/meshcollider/RendererColliders.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "game/anim/CurveManager.h"
#include "game/anim/StaticMethod.h"
#include "game/common/Accessibility.h"
#include "game/common/LayerManager.h"
#include "game/model/TamsoMetal.h"

namespace hs {

void Ore::Awake() {
  if (const LayerManager* layers = LayerManager::Instance())
    StaticMethod::SetLayerFromMask(gameObject(), layers->oreLayerMask);
  // A piece that already has a collider keeps it and gets no second one.
  if (!GetComponent<Collider>()) AddSphereColliderFromBounds(*gameObject());
  SetDrag(1.f, 1.f);
  if (Rigidbody* rb = ThisRb()) rb->SetCollisionDetectionMode(CollisionDetectionMode::ContinuousDynamic);
}

Renderer* Ore::ThisRend() const { return GetComponent<Renderer>(); }
Rigidbody* Ore::ThisRb() const { return GetComponent<Rigidbody>(); }
Collider* Ore::ThisCol() const { return GetComponent<Collider>(); }

void Ore::SetMetalColor(const Color& color) {
  if (Renderer* rend = ThisRend()) TamsoMetal::SetMetalColor(rend->material(), color);
}

Color Ore::SharedMetalColor() const {
  const Renderer* rend = ThisRend();
  return rend ? TamsoMetal::GetMetalColor(rend->sharedMaterial()) : Color::Clear();
}

void Ore::SetMetalHeatingPerone(float perone) {
  if (Renderer* rend = ThisRend()) TamsoMetal::SetMetalHeatingPerone(rend->material(), perone);
}

// The scale is only recorded here; the transform keeps the one it has.
void Ore::InitializeOre(bool answer, const Vector3& scale) {
  isAnswer = answer;
  initialScale = scale;
  SetPhysics(true);
  SetMetalHeatingPerone(0.f);
  if (Renderer* mark = shapeMark.Get()) mark->gameObject()->SetActive(Accessibility::oreMarks());
  if (ParticleSystem* shine = shineEffect.Get()) {
    shine->gameObject()->SetActive(isAnswer);
    shine->transform()->SetLocalScale(Vector3(0.25f));
    shine->Play();
  }
}

void Ore::SetPhysics(bool on) {
  if (Rigidbody* rb = ThisRb()) rb->SetIsKinematic(!on);
  if (Collider* col = ThisCol()) col->SetIsTrigger(!on);
}

void Ore::SetDrag(float drag, float angularDrag) {
  if (Rigidbody* rb = ThisRb()) {
    rb->SetDrag(drag);
    rb->SetAngularDrag(angularDrag);
  }
}

Routine Ore::MoveOreToBowlRoutine(Vector3 targetPos, Quaternion targetRot, float totalTime, float delayTime) {
  co_await WaitSeconds(delayTime);
  SetPhysics(false);
  // Read after the delay, because a simulated piece may still roll while it waits. The position is
  // in world space, the rotation local.
  const Vector3 p0 = transform()->position();
  const Quaternion r0 = transform()->localRotation();
  const CurveManager* curves = CurveManager::Instance();
  const AnimationCurve height = curves ? curves->oreMoveToBowlHeightCurv : AnimationCurve();
  float elapsed = 0.f;
  while (true) {
    elapsed += Time::deltaTime();
    const float t = elapsed / totalTime;
    // The curve's height is added to the straight path: halfway from y 1 to y 3, a curve value of
    // 0.5 gives y 2.5.
    transform()->SetPosition(p0 + (targetPos - p0) * Clamp01(t) +
                             Vector3(0.f, 1.f, 0.f) * height.Evaluate(t));
    transform()->SetLocalRotation(Nlerp(r0, targetRot, t));
    if (t > 1.f) break;
    co_await NextFrame();
  }
  // Reached only when the flight completes; a routine stopped midway leaves the piece kinematic
  // with a trigger collider.
  SetPhysics(true);
}

Routine Ore::MeltOre(float totalTime) {
  isMelting = true;
  if (Renderer* mark = shapeMark.Get()) mark->gameObject()->SetActive(false);  // nothing left to mark
  const Vector3 s0 = transform()->localScale();
  // A piece of scale 1.8 ends at (1.98, 0.1, 1.98). The height is an absolute local scale, so
  // pieces of different sizes end equally flat.
  const Vector3 target(s0.x * 1.1f, 0.1f, s0.z * 1.1f);
  float elapsed = 0.f;
  while (true) {
    elapsed += Time::deltaTime();
    transform()->SetLocalScale(s0 + (target - s0) * Clamp01(elapsed / totalTime));
    if (elapsed / totalTime > 1.f) break;
    co_await NextFrame();
  }
  Destroy(gameObject());
}

Routine Ore::HeatingOre(float totalTime) {
  float elapsed = 0.f;
  while (true) {
    elapsed += Time::deltaTime();
    // Not clamped: with a total of 0.5 s and frames of 0.2 s it writes 0.4, 0.8 and 1.2, then
    // stops.
    const float perone = elapsed / totalTime;
    SetMetalHeatingPerone(perone);
    if (perone > 1.f) break;
    co_await NextFrame();
  }
}

}  // namespace hs
