#include "game/model/OreBowlInfo.h"

#include "engine/core/GameObject.h"
#include "engine/physics/MeshCollider.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "game/anim/StaticMethod.h"
#include "game/common/LayerManager.h"
#include "game/model/OreBowlLiquid.h"

namespace hs {

void OreBowlInfo::InitializeOreBowlInfo() { MakeOreBowlMode(BowlMode::InSortingZone); }

void OreBowlInfo::MakeOreBowlMode(BowlMode mode) {
  nowBowlMode = mode;
  OreBowlLiquid* liquid = oreBowlLiquid.Get();
  GameObject* liquidObject = liquid ? liquid->gameObject() : nullptr;
  const LayerManager* layers = LayerManager::Instance();
  switch (mode) {
    case BowlMode::InSortingZone:
      if (liquidObject) liquidObject->SetActive(false);
      return;
    case BowlMode::InMeltingZone: {
      if (layers) StaticMethod::SetLayerFromMask(gameObject(), layers->waterBowlLayerMask);
      if (!liquid) return;
      liquidObject->SetActive(true);
      liquidObject->SetLayer(0);
      Renderer* graphic = liquid->ThisGraphic();
      if (!graphic) return;
      graphic->SetSharedMaterial(liquid->meltingMat);
      // The shader cuts the surface between these heights, measured from the liquid's origin.
      const Bounds bounds = graphic->bounds();
      const float originY = liquid->transform()->position().y;
      const std::shared_ptr<Material> mat = graphic->material();
      mat->SetFloat("_FillMinLocalPos", bounds.min().y - originY);
      mat->SetFloat("_FillMaxLocalPos", bounds.max().y - originY);
      liquid->targetFillPerone = 0.f;
      liquid->SetLiquidFillPerone(0.f);
      return;
    }
    case BowlMode::InPouringZone:
      if (layers) StaticMethod::SetLayerFromMask(gameObject(), layers->waterBowlLayerMask);
      if (MeshCollider* collider = GetComponent<MeshCollider>()) Destroy(collider);
      if (!liquid) return;
      liquidObject->SetActive(true);
      // Drawn by the main camera as in melting, not on the water-drop layer: that layer is drawn
      // only into the drops' field, which the combine plane thresholds into flat drop-coloured
      // metal, so the glowing surface would turn into a dull patch pasted over the bowl's mouth
      // and rim while it pours.
      liquidObject->SetLayer(0);
      if (Renderer* graphic = liquid->ThisGraphic()) graphic->SetSharedMaterial(liquid->waterFillMat);
      return;
  }
}

}  // namespace hs
