#pragma once
// The short praise that pops up after a step: Fantastic, Wow or Great, picked at random, tilted a
// little either way, and gone after 10 seconds.
//
//   ComplimentManager::Instance()->PlayRandomComplimentRandomRot();
//
// The pop-up is a copy of UIManager's complimentTemplate under its complimentSpawnTr; any entrance
// animation comes with the template.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/canvas/Sprite.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"

namespace hs {

enum class ComplimentTypeName : int32_t { Fantastic = 0, Wow = 1, Great = 2, Count };

struct ComplimentPlan {
  ComplimentTypeName complimentName = ComplimentTypeName::Fantastic;
  std::shared_ptr<const Sprite> sprite;
};

class ComplimentManager final : public ComponentT<ComplimentManager> {
 public:
  static ComplimentManager* Instance();

  // Content.
  std::vector<ComplimentPlan> complimentPlans;
  Vector2 randomDegree{0.f};  // range of the tilt, degrees

  // The new pop-up, or nullptr when the drawn name has no plan or the HUD lacks the template.
  GameObject* PlayRandomComplimentRandomRot();
  float RandomDegree() const;
  const ComplimentPlan* GetComplimentPlan(ComplimentTypeName name) const;

 private:
  Routine DestroyLaterRoutine(Ref<GameObject> target, float seconds);
};

}  // namespace hs
