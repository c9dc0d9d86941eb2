/*
 * Moves or fills the liquid surface each frame according to the mode stored on the bowl above it.
 * Pouring eases the local pose towards one of two targets picked by isPouring, and melting eases
 * the material's fill.
 */
#include "game/model/OreBowlLiquid.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/math/Rotation.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "game/model/OreBowlInfo.h"

namespace hs {

Renderer* OreBowlLiquid::ThisGraphic() const { return GetComponent<Renderer>(); }

OreBowlInfo* OreBowlLiquid::ParentOreBowl() const { return GetComponentInParent<OreBowlInfo>(); }

void OreBowlLiquid::SetLiquidFillPerone(float perone) {
  if (Renderer* graphic = ThisGraphic()) graphic->material()->SetFloat("_FillPerone", perone);
}

void OreBowlLiquid::Update() {
  const OreBowlInfo* bowl = ParentOreBowl();
  if (!bowl) return;
  switch (bowl->nowBowlMode) {
    case OreBowlInfo::BowlMode::InPouringZone: {
      const Transform* target = (isPouring ? bowl->liquidTr_pour : bowl->liquidTr_notPour).Get();
      if (!target) return;
      // The share of the remaining way covered in this frame: 0.06 at 0.02 s. The clamp on the
      // position keeps a frame longer than a third of a second from overshooting.
      const float k = Time::deltaTime() * 3.f;
      Transform* t = transform();
      t->SetLocalPosition(t->localPosition() + (target->localPosition() - t->localPosition()) * Clamp01(k));
      t->SetLocalRotation(Nlerp(t->localRotation(), target->localRotation(), k));
      return;
    }
    case OreBowlInfo::BowlMode::InMeltingZone:
      if (Renderer* graphic = ThisGraphic()) {
        const std::shared_ptr<Material> mat = graphic->material();
        // The current fill is read back from the material, so easing starts from whatever
        // SetLiquidFillPerone last wrote. From 0 towards 0.4 the first values are 0.1 and 0.175.
        mat->SetFloat("_FillPerone", Lerp(mat->GetFloat("_FillPerone"), targetFillPerone, 0.25f));
      }
      return;
    case OreBowlInfo::BowlMode::InSortingZone: return;
  }
}

}  // namespace hs
