/*
 * Spawns a praise pop-up from the HUD's template, dresses it with the sprite planned for a
 * randomly drawn name, tilts and enlarges it, and leaves a routine behind to remove it.
 */
#include "game/ui/ComplimentManager.h"

#include "engine/canvas/Image.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Random.h"
#include "game/anim/StaticMethod.h"
#include "game/common/Singleton.h"
#include "game/ui/UIManager.h"

namespace hs {

ComplimentManager* ComplimentManager::Instance() { return FindSingleton<ComplimentManager>(); }

GameObject* ComplimentManager::PlayRandomComplimentRandomRot() {
  const auto name =
      static_cast<ComplimentTypeName>(Random::Range(0, StaticMethod::EnumCount<ComplimentTypeName>()));
  const ComplimentPlan* plan = GetComplimentPlan(name);
  const UIManager* ui = UIManager::Instance();
  // Checked before anything is created, so giving up leaves no half-made pop-up in the scene.
  if (!plan || !ui) return nullptr;
  GameObject* compliment = Instantiate(ui->complimentTemplate.Get(), ui->complimentSpawnTr.Get());
  if (auto* image = compliment->GetComponentInChildren<Image>()) {
    image->sprite = plan->sprite;
    image->SetNativeSize();
  }
  StartRoutine(DestroyLaterRoutine(compliment, 10.f));
  const float tilt = RandomDegree();  // drawn before the sign, so a seed repeats the same pop-up
  const float sign = static_cast<float>(StaticMethod::RandomBoolInt());
  // The sign lets one range serve both directions: a tilt of 10 with a sign of -1 turns the pop-up
  // to -10 degrees.
  compliment->transform()->SetLocalEulerAngles({0.f, 0.f, tilt * sign});
  compliment->transform()->SetLocalScale(Vector3(3.f));
  return compliment;
}

float ComplimentManager::RandomDegree() const { return Random::Range(randomDegree.x, randomDegree.y); }

// The first plan with the name wins. The pointer leads into complimentPlans, so it must not be
// kept across a change to that vector.
const ComplimentPlan* ComplimentManager::GetComplimentPlan(ComplimentTypeName name) const {
  for (const ComplimentPlan& plan : complimentPlans)
    if (plan.complimentName == name) return &plan;
  return nullptr;
}

// The target is held as a Ref because something else may destroy the pop-up during the wait; it is
// then skipped.
Routine ComplimentManager::DestroyLaterRoutine(Ref<GameObject> target, float seconds) {
  co_await WaitSeconds(seconds);
  if (GameObject* o = target.Get()) Destroy(o);
}

}  // namespace hs
