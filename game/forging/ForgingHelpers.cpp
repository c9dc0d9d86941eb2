#include "game/forging/ForgingHelpers.h"

#include "game/flow/StageManager.h"

namespace hs {

void SetStepCamera(StageManager* stage, StepName step, int index) {
  if (StepPlan* plan = stage ? stage->GetStepPlan(step) : nullptr) plan->nowCameraIndex = index;
}

void SetTutorial(TutorialMent ment, bool on) {
  if (TutorialManager* tutorials = TutorialManager::Instance()) tutorials->SetActiveTutorial(ment, on);
}

Vector3 GetExtrudeStandardVec(const Vector3& p, const Bounds& b, float m) {
  const Vector3 c = b.center, lo = b.min() - Vector3(m), hi = b.max() + Vector3(m);
  if (p.x > c.x && p.z > c.z) return {hi.x, 0.f, hi.z};
  if (p.x < c.x && p.z > c.z) return {lo.x, 0.f, hi.z};
  if (p.x < c.x && p.z < c.z) return {lo.x, 0.f, lo.z};
  if (p.x > c.x && p.z < c.z) return {hi.x, 0.f, lo.z};
  return Vector3(0.f);
}

Vector3 GetExtrudeDeltaVec(const Vector3& p, const Bounds& b, float m) {
  const Vector3 c = b.center;
  if (p.x == c.x || p.z == c.z) return Vector3(0.f);
  const Vector3 corner = GetExtrudeStandardVec(p, b, m);
  Vector3 d(p.x - corner.x, 0.f, p.z - corner.z);
  // Only the part pointing outwards counts.
  if ((p.x > c.x && d.x < 0.f) || (p.x < c.x && d.x > 0.f)) d.x = 0.f;
  if ((p.z > c.z && d.z < 0.f) || (p.z < c.z && d.z > 0.f)) d.z = 0.f;
  return d;
}

}  // namespace hs
